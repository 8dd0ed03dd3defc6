#pragma once

#include "Platform/ViewNode.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// A view that moves its window while it is dragged. The window may go onto a screen placed above
// its own, but never above the top of the visible frame of a screen with nothing above it.
class KXMovableView : public platform::ViewNode
{
public:
    explicit KXMovableView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    bool isDown() const { return m_isDown; }
    QPointF initialLocation() const { return m_initialLocation; }

    void mouseDown(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;
    bool acceptsFirstMouse(const platform::MouseEvent &event) const override;

    // Whether, among two or more screens, one lies above the window's screen and spans the
    // window's horizontal centre (compared in whole points, fractions dropped).
    static bool hasScreenAboveWindow(const QRectF &windowFrame, const QRectF &windowScreenFrame,
                                     const QList<QRectF> &screenFrames);
    // Where a drag moves the window: proposed, with its top held under the top of visibleFrame
    // unless a screen lies above.
    static QPointF constrainedOrigin(const QPointF &proposed, const QRectF &windowFrame, const QRectF &windowScreenFrame,
                                     const QRectF &visibleFrame, const QList<QRectF> &screenFrames);

protected:
    // Moves the window for the current mouse position, as a drag of this view does.
    void moveWindowWithMouse();

private:
    bool m_isDown = false;
    QPointF m_initialLocation;
};
