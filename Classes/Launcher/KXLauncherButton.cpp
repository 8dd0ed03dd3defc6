/*
 * Draws a launcher shortcut whose focus image appears under the pointer and fades out once it
 * leaves, and lets the shortcut be dragged out of its place. Moving a pressed button starts a drag
 * from within the mouse handler; the drag callbacks record the pointer's offset and, if removal
 * was marked meanwhile, ask the delegate to delete the shortcut. That call may destroy the button,
 * so the code after it goes through guarded pointers. The pressed and dragged states also steer
 * the drawing.
 */
#include "Launcher/KXLauncherButton.h"

#include "Launcher/KXLauncherButtonDelegate.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "Share/Classes/KXShareDefine.h"
#include "OBLXV2/UI/KXViewCategory.h"

#include "Platform/Bundle.h"
#include "Platform/MenuItem.h"
#include "Platform/Timer.h"
#include "Platform/Window.h"

#include <QMenu>

namespace {

// The fade's tick: the 32-bit 0.06 the timer was always given, widened.
const double kFadeInterval = double(0.06f);
// From 0 the alpha reaches 1 in five ticks (0.2, 0.4, 0.6, 0.8, 1.0), a fade of about 0.3 seconds.
constexpr float kFadeStep = 0.2f;

} // namespace

KXLauncherButton::KXLauncherButton(const QRectF &frame, QObject *parent)
    : KXFuncButton(frame, parent)
{
    initializeObject();
}

KXLauncherButton::~KXLauncherButton()
{
    // The timer's callback captures this object, so it must not tick again once destruction
    // begins.
    stopTimer();
    removeAllToolTips();
}

void KXLauncherButton::initializeObject()
{
    setIconFrame(QRectF(2, 2, 40, 40));
    // The scale is inverted: 1 hides the focus image and 0 shows it fully, because drawRect uses
    // one minus this value as the opacity.
    m_focusAlpha = 1.0f;
    m_removeButton = false;
    m_focusImage = KXNSImageCategory::skinImageNamed(QStringLiteral("MENU_SELECT_R.png"));
}

void KXLauncherButton::removeButton(bool remove)
{
    // Only a mark: the deletion is requested when the drag ends, and the start of a new drag
    // clears the mark.
    m_removeButton = remove;
}

void KXLauncherButton::setMoveDirection(int direction)
{
    m_moveDirection = direction;
    setNeedsDisplay();
}

void KXLauncherButton::setIsNotify(bool notify)
{
    m_isNotify = notify;
    if (!notify)
        m_notifyImage = QImage();
    else if (m_notifyImage.isNull())
        m_notifyImage = KXNSImageCategory::skinImageNamed(QStringLiteral("LARGEMENU_NEW_N.png"));
}

void KXLauncherButton::registerContextMenu()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    auto *menu = new QMenu;
    // The target is read now, so it has to be set before the menu is registered.
    auto *launch = new platform::MenuItem(bundle.localizedString(QStringLiteral("LOCAL0013")), target(),
                                          QByteArrayLiteral("selectLaunchMenuItem"), 1, menu);
    auto *remove = new platform::MenuItem(bundle.localizedString(QStringLiteral("LOCAL0014")), target(),
                                          QByteArrayLiteral("selectRemoveButtonMenuItem"), 4, menu);
    for (platform::MenuItem *item : {launch, remove}) {
        // Both items share one target; the represented object tells its handler which shortcut was
        // meant.
        item->setRepresentedObject(this);
        menu->addAction(item);
    }
    setMenu(menu);
}

void KXLauncherButton::clearContextMenu()
{
    setMenu(nullptr);
}

void KXLauncherButton::showFocus(bool show)
{
    // A running fade would go on hiding an image that is to be shown, and a second timer beside it
    // would double the speed while m_focusTimer lost track of the first.
    stopTimer();
    if (show) {
        m_focusAlpha = 0.0f;
    } else {
        // The fade goes on from the current alpha. If the image is already hidden, the first tick
        // goes from 1.0 to 1.2, is clamped to 1.0 and stops the timer.
        m_focusTimer = platform::Timer::scheduledTimer(kFadeInterval, true,
                                                       [this](platform::Timer *) { modifyAlpha(); }, this);
    }
    setNeedsDisplay();
}

void KXLauncherButton::deleteFocusImmediately()
{
    // A running fade stops itself at its next tick.
    m_focusAlpha = 1.0f;
    setNeedsDisplay();
}

void KXLauncherButton::modifyAlpha()
{
    m_focusAlpha += kFadeStep;
    if (m_focusAlpha >= 1.0f) {
        m_focusAlpha = 1.0f;
        stopTimer();
    }
    setNeedsDisplay();
}

void KXLauncherButton::stopTimer()
{
    // Does nothing when no fade runs, so callers need no check. Clearing the pointer alone would
    // leave the repeating timer ticking.
    if (platform::Timer *timer = m_focusTimer.data())
        timer->invalidate();
    m_focusTimer = nullptr;
}

void KXLauncherButton::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    // Drawn first so that the icon lies over it, and left out while the button is pressed. An
    // alpha of 0.6 gives an opacity of 0.4.
    if (!push())
        platform::ViewNode::drawImage(painter, m_focusImage, QRectF(QPointF(0, 0), QSizeF(m_focusImage.size())),
                                      1.0 - m_focusAlpha);
    // While dragged, the place stays empty: the image travels with the mouse.
    if (drag())
        return;
    KXFuncButton::drawRect(painter, dirtyRect);
    if (m_isNotify && !m_notifyImage.isNull())
        platform::ViewNode::drawImage(painter, m_notifyImage, QRectF(2, 22, 30, 20));
}

void KXLauncherButton::drawText(QPainter &, const QRectF &)
{
    // Shortcuts show no caption.
}

void KXLauncherButton::mouseUp(const platform::MouseEvent &event)
{
    // The end of a drag clears the pressed state, so a release arriving after it is not passed on
    // as a click.
    if (push())
        KXFuncButton::mouseUp(event);
}

void KXLauncherButton::mouseDragged(const platform::MouseEvent &event)
{
    if (!push())
        return;
    // Taken before the drag state is set, since from then on drawRect leaves the icon out.
    const QImage image = dragImage();
    QPointF at = iconFrame().topLeft();
    // Measures from the opposite edge in a flipped view: with a height of 44, the icon's y of 2
    // becomes 42.
    if (isFlipped())
        at.setY(bounds().height() - at.y());
    // Must be set before the drag starts, because draggedImageBeganAt subtracts from it.
    m_startPoint = event.locationInScreen;
    setDrag(true);
    m_removeButton = false;
    showFocus(false);
    display();

    // The drag's end may remove this shortcut; its owner still hears that the drag ended.
    const QPointer<KXLauncherButton> self(this);
    const QPointer<QObject> owner(delegate());
    platform::ViewNode::dragImage(image, at, event, {KXLauncherButtonType}, false);
    if (self)
        display();
    // An unset or destroyed owner makes the cast null, and nothing is called.
    if (auto *d = dynamic_cast<KXLauncherButtonDelegate *>(owner.data()))
        d->launcherButtonMouseUp();
}

void KXLauncherButton::mouseEntered(const platform::MouseEvent &event)
{
    // No highlight appears behind a modal dialog. Leaving is not held back in the same way, so an
    // image shown before the dialog opened can still fade.
    if (platform::Window::applicationHasModalWindow())
        return;
    KXFuncButton::mouseEntered(event);
    showFocus(true);
    display();
}

void KXLauncherButton::mouseExited(const platform::MouseEvent &event)
{
    KXFuncButton::mouseExited(event);
    showFocus(false);
    display();
}

void KXLauncherButton::updateTrackingAreas()
{
    KXFuncButton::updateTrackingAreas();
    if (!buttonToolTip().isEmpty()) {
        // Removed before adding, so that repeated updates do not pile up areas and the one left
        // matches the current bounds.
        removeAllToolTips();
        addToolTipRect(bounds());
    }
}

QString KXLauncherButton::stringForToolTip(const QPointF &point) const
{
    if (KXViewCategory::mouseInRect(point, bounds(), isFlipped()) && enter())
        return buttonToolTip();
    return QString();
}

unsigned KXLauncherButton::draggingSourceOperationMask(bool) const
{
    // No drop target is offered an operation; whether the shortcut goes is decided by
    // m_removeButton alone.
    return platform::DragOperationNone;
}

void KXLauncherButton::draggedImageBeganAt(const QImage &, const QPointF &screenPoint)
{
    // A press point of (500, 300) and an image starting at (480, 290) give an offset of (20, 10),
    // which the delegate receives with the drop point.
    m_offset = m_startPoint - screenPoint;
}

void KXLauncherButton::draggedImageEndedAt(const QImage &image, const QPointF &screenPoint, unsigned)
{
    const QPointer<KXLauncherButton> self(this);
    if (m_removeButton) {
        if (auto *d = dynamic_cast<KXLauncherButtonDelegate *>(delegate()))
            d->deleteLauncherButton(this, image, screenPoint, m_offset);
    }
    // The delegate may have destroyed this button, so no member may be touched before this check.
    if (!self)
        return;
    setDrag(false);
    setPush(false);
}
