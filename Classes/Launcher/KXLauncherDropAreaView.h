#pragma once

#include "Platform/ViewNode.h"

#include <QPointer>

class KXLauncherDropAreaViewDelegate;

// The drop target over one launcher strip. It draws nothing; it hands accepted drags of shortcuts
// and menu buttons to its delegate and answers the slot under the mouse.
class KXLauncherDropAreaView : public platform::ViewNode
{
public:
    explicit KXLauncherDropAreaView(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~KXLauncherDropAreaView() override;

    // The launcher controller (not owned); it hears only what its delegate interface offers.
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    int axisType() const { return m_axisType; }
    void setAxisType(int axis) { m_axisType = axis; }
    int direction() const { return m_direction; }
    void setDirection(int direction) { m_direction = direction; }
    bool enter() const { return m_enter; }

    // The 50-point slot under the drag's mouse, limited to the slots wholly inside the view.
    int cursorIndex() const;
    // The rule of cursorIndex: c the mouse along the axis, length the view's extent along it.
    static int slotIndex(qreal c, qreal length, int direction);
    // The first launcher pasteboard type of a drag, null when there is none.
    static QString draggedType(const platform::DraggingInfo &info);

    unsigned draggingEntered(const platform::DraggingInfo &info) override;
    unsigned draggingUpdated(const platform::DraggingInfo &info) override;
    void draggingExited(const platform::DraggingInfo &info) override;
    bool prepareForDragOperation(const platform::DraggingInfo &info) override;
    bool performDragOperation(const platform::DraggingInfo &info) override;

private:
    KXLauncherDropAreaViewDelegate *acceptingDelegate(const platform::DraggingInfo &info);

    QPointer<QObject> m_delegate;
    int m_axisType = 0;
    int m_direction = 0;
    bool m_enter = false;
    QPointF m_mouse;
};
