#pragma once

#include "Platform/ViewNode.h"

#include <QPointer>

// The drop target over the launcher's centre square: a drop there changes nothing, and hovering
// over one of its edge zones asks the delegate to open that side's strip.
class KXLauncherCenterAreaDropView : public platform::ViewNode
{
public:
    explicit KXLauncherCenterAreaDropView(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~KXLauncherCenterAreaDropView() override;

    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    void setHorizonalToggleDirection(int direction);
    void setVerticalToggleDirection(int direction);
    QRectF rightToggleFrame() const { return m_rightToggleFrame; }
    QRectF leftToggleFrame() const { return m_leftToggleFrame; }
    QRectF topToggleFrame() const { return m_topToggleFrame; }
    QRectF bottomToggleFrame() const { return m_bottomToggleFrame; }

    unsigned draggingEntered(const platform::DraggingInfo &info) override;
    unsigned draggingUpdated(const platform::DraggingInfo &info) override;
    void draggingExited(const platform::DraggingInfo &info) override;
    bool prepareForDragOperation(const platform::DraggingInfo &info) override;
    bool performDragOperation(const platform::DraggingInfo &info) override;

private:
    QPointer<QObject> m_delegate;
    QRectF m_rightToggleFrame;
    QRectF m_leftToggleFrame;
    QRectF m_topToggleFrame;
    QRectF m_bottomToggleFrame;
    int m_horizonalToggleDirection = 0;
    int m_verticalToggleDirection = 0;
};
