/*
 * Opens and closes the launcher's two strips and remembers their sides and open states. A toggle
 * flips the model's state immediately, then starts a frame animation whose end handler finishes
 * the job: after opening it fades the buttons in, after closing it hides the background. The
 * animation fields double as the record of what is running, and the click handlers refuse to act
 * while one is set. A start-up timer opens both strips later unless a toggle comes first and
 * cancels it.
 */
#include "Launcher/KXLauncherCtrl.h"

#include "Launcher/KXLauncherCtrlPrivate.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "Launcher/KXLauncherButton.h"
#include "Define/KXDefine.h"
#include "MainWin/KXClearWindow.h"
#include "Launcher/KXLauncherMdl.h"
#include "Platform/Timer.h"
#include "Platform/UserDefaults.h"
#include "Platform/ViewNode.h"

#include <cmath>
#include <utility>

using namespace KXLauncherCtrlPrivate;

// ---- Strip sides and open states ----

void KXLauncherCtrl::loadToggleDirection()
{
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Accepts a stored side only if it belongs to the axis. A vertical value of 1, for instance,
    // is rejected and becomes 4, just as a missing one does.
    const auto side = [&defaults](const QString &key, int first, int second, int fallback) {
        const QVariant value = defaults.objectForKey(key);
        if (!value.isValid())
            return fallback;
        const qint64 direction = defaults.integerForKey(key);
        return direction == first || direction == second ? int(direction) : fallback;
    };
    const int vertical = side(KXVerticalToggleDirectionPrefKey, 3, 4, 4);
    m_winModel->setVerticalToggleDirection(vertical);
    // Both sides are closed before one is opened, so a reload can't leave top and bottom open
    // together; the horizontal pair below follows the same rule.
    m_winModel->setIsOpen(false, 4);
    m_winModel->setIsOpen(false, 3);
    if (defaults.boolForKey(KXVerticalOpenPrefKey))
        m_winModel->setIsOpen(true, vertical);
    const int horizonal = side(KXHorizonalToggleDirectionPrefKey, 1, 2, 2);
    m_winModel->setHorizonalToggleDirection(horizonal);
    m_winModel->setIsOpen(false, 1);
    m_winModel->setIsOpen(false, 2);
    if (defaults.boolForKey(KXHorizonalOpenPrefKey))
        m_winModel->setIsOpen(true, horizonal);
}

void KXLauncherCtrl::saveToggleDirection()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(KXVerticalToggleDirectionPrefKey, m_winModel->verticalToggleDirection());
    // One flag covers both sides of an axis. Which side it refers to comes from the stored
    // direction when loading.
    defaults.setBool(KXVerticalOpenPrefKey, m_winModel->isOpenTop() || m_winModel->isOpenBottom());
    defaults.setInteger(KXHorizonalToggleDirectionPrefKey, m_winModel->horizonalToggleDirection());
    defaults.setBool(KXHorizonalOpenPrefKey, m_winModel->isOpenLeft() || m_winModel->isOpenRight());
    defaults.synchronize();
}

void KXLauncherCtrl::saveLauncherPreference()
{
    saveWindowPosition();
    saveLauncherButton();
    saveToggleDirection();
}

// ---- Start-up open timer and strips ----

void KXLauncherCtrl::startOpenTimer()
{
    // Cancels an earlier timer, so at most one start-up opening is pending.
    stopOpenTimer();
    // All modes: the timer also fires while a start-up dialog runs modally.
    m_startupOpenTimer = platform::Timer::scheduledTimer(
        2.0, false, [](platform::Timer *) {
            // Goes through the shared pointer and checks it, so a timer firing with no shared
            // controller does nothing.
            if (s_sharedController)
                s_sharedController->openButtonAreaAtStartup();
        },
        this, platform::Timer::Mode::AllModes);
}

void KXLauncherCtrl::stopOpenTimer()
{
    if (m_startupOpenTimer)
        m_startupOpenTimer->invalidate();
    m_startupOpenTimer.clear();
}

void KXLauncherCtrl::openButtonAreaAtStartup()
{
    openButtonAreaWithAxisType(1);
    openButtonAreaWithAxisType(2);
}

void KXLauncherCtrl::openButtonAreaWithAxisType(int axis)
{
    if (axis != KXStripAxisHorizonal && axis != KXStripAxisVertical)
        return;
    const int direction = axis == KXStripAxisHorizonal ? m_winModel->horizonalToggleDirection() : m_winModel->verticalToggleDirection();
    // An already open strip is left alone, since a toggle would close it.
    if (!m_winModel->isOpen(direction))
        toggleButtonArea(direction);
}

void KXLauncherCtrl::toggleButtonArea(int direction)
{
    // Any toggle cancels the start-up opening, so a strip the user has just closed isn't reopened
    // by the timer. This happens even for a direction that is then rejected.
    stopOpenTimer();
    if (direction < 1 || direction > 4)
        return;
    const bool horizonal = direction <= 2;
    platform::ViewNode *box = horizonal ? m_horizonal.box : m_vertical.box;
    platform::ViewNode *buttonBox = horizonal ? m_horizonal.buttonBox : m_vertical.buttonBox;
    platform::ViewNode *dropView = horizonal ? m_horizonal.dropView : m_vertical.dropView;
    platform::ViewNode *background = horizonal ? m_horizonal.backgroundView : m_vertical.backgroundView;
    // Read before the state is flipped below; the rest of the method depends on this earlier
    // value.
    const bool closing = m_winModel->isOpen(direction);
    QRectF from;
    QRectF to;
    if (closing) {
        // The buttons fade out while the box shrinks.
        (horizonal ? m_horizonal.fadeAnimation : m_vertical.fadeAnimation) =
            startViewAnimation([buttonBox](platform::Animator *a) { a->addFadeOut(buttonBox); });
        // The frames come from the model per direction, and the box is put at the open frame first
        // so that the shrinking starts from there.
        from = m_winModel->buttonAreaOpenFrame(direction);
        to = m_winModel->buttonAreaCloseFrame(direction);
        box->setFrame(from);
        m_winModel->setIsOpen(false, direction);
    } else {
        box->setHidden(false);
        from = m_winModel->buttonAreaCloseFrame(direction);
        to = m_winModel->buttonAreaOpenFrame(direction);
        m_winModel->setIsOpen(true, direction);
        // The buttons stay hidden while the box grows; animationDidEnd shows them and starts the
        // fade-in.
        buttonBox->setHidden(true);
        background->setHidden(false);
    }
    // No drops are taken while the box moves. The drop view returns only when an opening has
    // ended.
    dropView->setHidden(true);
    (horizonal ? m_horizonal.toggleAnimation : m_vertical.toggleAnimation) =
        startViewAnimation([box, from, to](platform::Animator *a) { a->addFrame(box, from, to); });
    // On closing, this waits for animationDidEnd, because the background stays visible until the
    // box has shrunk.
    if (!closing)
        updateBackground();
    updateToggleButton();
}

bool KXLauncherCtrl::runAnimation() const
{
    // Covers both axes and the turn, so an animation in one strip also blocks clicks on the other.
    return m_turnAnimation || m_horizonal.toggleAnimation || m_vertical.toggleAnimation || m_horizonal.fadeAnimation
           || m_vertical.fadeAnimation;
}

void KXLauncherCtrl::toggleUnlessOppositeOpen(int direction, int opposite)
{
    // Keeps opposite sides from being open together: with the left strip (2) open, toggleRightArea
    // does nothing. openButtonAreaWithAxisType does not pass through this check.
    if (!m_winModel->isOpen(opposite) && !runAnimation())
        toggleButtonArea(direction);
}

void KXLauncherCtrl::toggleRightArea(QObject *)
{
    toggleUnlessOppositeOpen(1, 2);
}

void KXLauncherCtrl::toggleLeftArea(QObject *)
{
    toggleUnlessOppositeOpen(2, 1);
}

void KXLauncherCtrl::toggleTopArea(QObject *)
{
    toggleUnlessOppositeOpen(4, 3);
}

void KXLauncherCtrl::toggleBottomArea(QObject *)
{
    toggleUnlessOppositeOpen(3, 4);
}

// ---- Strip animations ----

platform::Animator *KXLauncherCtrl::startViewAnimation(const std::function<void(platform::Animator *)> &tracks)
{
    // Default duration and curve; the end comes back through the delegate messages.
    auto *animation = new platform::Animator(this);
    // The tracks are added before the start, and the caller stores the returned pointer, which
    // animationDidEnd later compares to tell which animation ended.
    tracks(animation);
    animation->setEndHandler([this, animation](bool finished) {
        if (finished)
            animationDidEnd(animation);
        else
            animationDidStop(animation);
    });
    animation->start();
    return animation;
}

void KXLauncherCtrl::animationDidEnd(platform::Animator *animation)
{
    if (!animation)
        return;
    if (animation == m_horizonal.fadeAnimation) {
        releaseAnimation(m_horizonal.fadeAnimation);
        // The same field serves fade-in and fade-out. After a fade-out the strip is already marked
        // closed, so the open direction is 0 and the window is fitted only after an opening.
        if (m_winModel->horizonalOpenDirection() != 0 && m_horizonal.toggleBackArea == 0)
            fitWindow();
    } else if (animation == m_vertical.fadeAnimation) {
        releaseAnimation(m_vertical.fadeAnimation);
        if (m_winModel->verticalOpenDirection() != 0 && m_vertical.toggleBackArea == 0)
            fitWindow();
    } else if (animation == m_horizonal.toggleAnimation || animation == m_vertical.toggleAnimation) {
        const bool horizonal = animation == m_horizonal.toggleAnimation;
        platform::ViewNode *buttonBox = horizonal ? m_horizonal.buttonBox : m_vertical.buttonBox;
        // The state was flipped when the toggle began, so a non-zero direction means that an
        // opening has just ended and zero means a closing.
        const int openDirection = horizonal ? m_winModel->horizonalOpenDirection() : m_winModel->verticalOpenDirection();
        if (openDirection != 0) {
            buttonBox->setHidden(false);
            platform::Animator *fade = startViewAnimation([buttonBox](platform::Animator *a) { a->addFadeIn(buttonBox); });
            (horizonal ? m_horizonal.fadeAnimation : m_vertical.fadeAnimation) = fade;
            (horizonal ? m_horizonal.dropView : m_vertical.dropView)->setHidden(false);
        } else {
            (horizonal ? m_horizonal.backgroundView : m_vertical.backgroundView)->setHidden(true);
            updateBackground();
        }
        updateDropArea();
        // Released last: the new fade is already stored, so runAnimation stays true across the
        // handover and a click can't slip in between.
        releaseAnimation(horizonal ? m_horizonal.toggleAnimation : m_vertical.toggleAnimation);
    }
}

void KXLauncherCtrl::animationDidStop(platform::Animator *)
{
}

void KXLauncherCtrl::animationDidStopFinished(platform::Animator *, bool)
{
    // Only a turn started by the screen fit ends the drag state here.
    if (!m_turnAnimation)
        return;
    // Both flags are cleared before the updates below, which therefore run with the turn and the
    // drag already over.
    m_turnAnimation = false;
    m_mainButtonDrag = false;
    showCenterAtRest();
    updateToggleButton();
    updateDropArea();
    deleteButtonFocus();
}

void KXLauncherCtrl::showCenterAtRest()
{
    m_translucentView->setHidden(true);
    m_centerClearView->setHidden(false);
    m_centerBackGround->setImage(m_winModel->centerAreaBackgroundImage());
}
