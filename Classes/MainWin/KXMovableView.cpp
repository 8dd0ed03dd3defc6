/*
 * Moves the window with the mouse by keeping the grab point under the pointer. mouseDown() stores
 * the pointer's offset from the window origin, each drag subtracts that offset from the current
 * pointer position, and constrainedOrigin() limits the result before the window is moved. The
 * offset stays fixed during a drag, so errors do not add up.
 */
#include "MainWin/KXMovableView.h"

#include "Platform/Screens.h"
#include "Platform/Window.h"

KXMovableView::KXMovableView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
}

void KXMovableView::mouseDown(const platform::MouseEvent &event)
{
    m_isDown = true;
    // With y upwards, topLeft() is the window's lower-left corner, the point setFrameOrigin()
    // works with. Pressing at (500, 400) in a window at (300, 250) stores (200, 150); a pointer at
    // (520, 390) then gives the origin (320, 240).
    if (platform::Window *w = window())
        m_initialLocation = event.locationInScreen - w->frame().topLeft();
}

void KXMovableView::mouseDragged(const platform::MouseEvent &)
{
    if (m_isDown)
        moveWindowWithMouse();
}

void KXMovableView::mouseUp(const platform::MouseEvent &)
{
    m_isDown = false;
}

bool KXMovableView::acceptsFirstMouse(const platform::MouseEvent &) const
{
    return true;
}

// Does not test m_isDown, so a subclass calling this must have set the offset through mouseDown()
// first.
void KXMovableView::moveWindowWithMouse()
{
    platform::Window *w = window();
    if (!w)
        return;
    const QRectF windowFrame = w->frame();
    const QPointF mouse = w->convertBaseToScreen(w->mouseLocationOutsideOfEventStream());
    // A window on no screen is held by the main screen.
    QScreen *main = platform::Screens::mainScreen();
    const QRectF screenFrame = w->hasScreen() ? w->screenFrame() : platform::Screens::frame(main);
    const QRectF visibleFrame = w->hasScreen() ? w->screenVisibleFrame() : platform::Screens::visibleFrame(main);
    w->setFrameOrigin(constrainedOrigin(mouse - m_initialLocation, windowFrame, screenFrame, visibleFrame,
                                        platform::Screens::frames()));
}

bool KXMovableView::hasScreenAboveWindow(const QRectF &windowFrame, const QRectF &windowScreenFrame,
                                         const QList<QRectF> &screenFrames)
{
    if (screenFrames.size() < 2)
        return false;
    const int screenTop = int(windowScreenFrame.y() + windowScreenFrame.height());
    const int centre = int(windowFrame.x() + windowFrame.width() / 2);
    for (const QRectF &frame : screenFrames) {
        // The window's own screen is in the list too, but its y lies below its top, so it does not
        // match. With a screen top of 900 and a centre of 700, a screen at y 900 spanning x 0 to
        // 1440 does.
        if (int(frame.y()) >= screenTop && int(frame.x()) <= centre && int(frame.x() + frame.width()) >= centre)
            return true;
    }
    return false;
}

QPointF KXMovableView::constrainedOrigin(const QPointF &proposed, const QRectF &windowFrame, const QRectF &windowScreenFrame,
                                         const QRectF &visibleFrame, const QList<QRectF> &screenFrames)
{
    QPointF origin = proposed;
    if (hasScreenAboveWindow(windowFrame, windowScreenFrame, screenFrames))
        return origin;
    const qreal visibleTop = visibleFrame.y() + visibleFrame.height();
    // Only the top is limited; sideways and downward moves stay free. With a visible top of 875
    // and a height of 300, a proposed y of 600 becomes 575.
    if (origin.y() + windowFrame.height() > visibleTop)
        origin.setY(visibleTop - windowFrame.height());
    return origin;
}
