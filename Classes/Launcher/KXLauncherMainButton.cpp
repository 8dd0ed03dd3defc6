/*
 * Makes the launcher's centre button drag the whole window. A press stores where in the window it
 * was grabbed, each drag step moves the window to keep that point under the mouse, and the release
 * is passed to the delegate in place of a button action. Dragging and releasing act only while the
 * button is in its pushed state. The position is limited only at the top of the main screen's
 * visible area.
 */
#include "Launcher/KXLauncherMainButton.h"

#include "Launcher/KXLauncherMainButtonDelegate.h"
#include "MainWin/KXMovableView.h"
#include "SystemUtilities/KXNSImageCategory.h"

#include "Platform/Screens.h"
#include "Platform/Window.h"

namespace {

constexpr qreal kCenterSide = 112;

// The bundle's named images live beside the skins in its resources.
QImage namedImage(const char *name)
{
    return KXNSImageCategory::skinImageNamed(QString::fromLatin1(name));
}

} // namespace

KXLauncherMainButton::KXLauncherMainButton(const QRectF &frame, QObject *parent)
    : KXNormalButton(frame, parent)
{
    initializeObject();
}

void KXLauncherMainButton::initializeObject()
{
    setBackground(namedImage("SMALLMENU_BG_ICONBASE_N.png"));
    setAltBackground(namedImage("SMALLMENU_BG_ICONBASE_R.png"));
    setPushBackground(namedImage("SMALLMENU_BG_ICONBASE_N.png"));
    setIcon(namedImage("MENU_VANTOMENU_L_N.png"));
    setIconFrame(QRectF(5, 5, 40, 40));
    m_mouseDownPoint = QPointF(0, 0);
}

void KXLauncherMainButton::mouseDown(const platform::MouseEvent &event)
{
    // In y-up coordinates topLeft is the rectangle's minimum corner, the window's origin. A window
    // at (300, 200) pressed at (340, 260) stores (40, 60); with the mouse at (400, 300) it then
    // moves to (360, 240).
    if (platform::Window *w = window())
        m_mouseDownPoint = event.locationInScreen - w->frame().topLeft();
    KXNormalButton::mouseDown(event);
}

void KXLauncherMainButton::mouseDragged(const platform::MouseEvent &)
{
    platform::Window *w = window();
    if (!push() || !w)
        return;
    setDrag(true);
    const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    const QRectF windowFrame = w->frame();
    // A window that is on no screen is treated as being on the main one.
    const QRectF screenFrame = w->hasScreen() ? w->screenFrame() : platform::Screens::frame(platform::Screens::mainScreen());
    const QPointF mouse = w->convertBaseToScreen(w->mouseLocationOutsideOfEventStream());
    const QPointF origin = constrainedOrigin(mouse - m_mouseDownPoint, windowFrame, screenFrame, visible,
                                             platform::Screens::frames());
    w->setFrameOrigin(origin);
    if (auto *d = dynamic_cast<KXLauncherMainButtonDelegate *>(delegate()))
        d->launcherMainBttonDragged();
}

void KXLauncherMainButton::mouseUp(const platform::MouseEvent &)
{
    // Never the button's action: the controller tells a click from a drag.
    if (!push())
        return;
    // Told before the pushed state is cleared, so the delegate still finds the button pushed and
    // the drag flag as the drag left it.
    if (auto *d = dynamic_cast<KXLauncherMainButtonDelegate *>(delegate()))
        d->launcherMainBttonUp();
    setPush(false);
}

QPointF KXLauncherMainButton::constrainedOrigin(const QPointF &proposed, const QRectF &windowFrame,
                                                const QRectF &windowScreenFrame, const QRectF &visibleFrame,
                                                const QList<QRectF> &screenFrames)
{
    QPointF origin = proposed;
    // With another screen above, the window may move up onto it, so no limit applies.
    if (KXMovableView::hasScreenAboveWindow(windowFrame, windowScreenFrame, screenFrames))
        return origin;
    // The centre square's top: the window's height less the margin above the square.
    const qreal h = windowFrame.height();
    // Only the centre square has to stay visible; the window area above it may pass the top. With
    // h = 512 the margin is 200 and squareTop 312, so a visible top of 800 limits the origin's y
    // to 488.
    const qreal squareTop = h - (h - kCenterSide) / 2;
    const qreal visibleTop = visibleFrame.y() + visibleFrame.height();
    if (origin.y() + squareTop > visibleTop)
        origin.setY(visibleTop - squareTop);
    return origin;
}
