/*
 * Brings the launcher's views and window in line with the model and keeps the window on the
 * screen. A full layout runs a fixed chain of steps, from hiding closed strips to placing each
 * shortcut, and a catalogue rebuild ends in the same chain. Window placement works with the
 * window's mid point, so a saved position survives a change of the window's size. The screen fit
 * compares the strips' border with the main screen and either shifts the window or has an open
 * strip turned to its other side.
 */
#include "Launcher/KXLauncherCtrl.h"

#include "Launcher/KXLauncherCtrlPrivate.h"
#include "Launcher/KXLauncherCenterAreaDropView.h"
#include "Define/KXDefine.h"
#include "MainWin/KXClearWindow.h"
#include "Launcher/KXLauncherMdl.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "Rss/KXRSSManager.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"
#include "Platform/ViewNode.h"

#include <QRegularExpression>
#include <QScreen>

#include <cmath>
#include <utility>

using namespace KXLauncherCtrlPrivate;

// ---- Layout pipeline ----

void KXLauncherCtrl::updateUIWithAnimation(bool animate)
{
    // The shortcuts are placed last: they sit in boxes that updateWindow resizes, and with their
    // autoresizing masks an earlier placement could be shifted again. The animate flag reaches
    // only that last step; the other steps take effect without it.
    updateButtonBox();
    updateToggleButton();
    updateNotify();
    updateBackground();
    updateWindow();
    updateDropArea();
    updateButtonPositionWithAnimation(animate);
}

void KXLauncherCtrl::updateButtonBox()
{
    // An open direction of 0 means that the strip is closed on both sides.
    m_horizonal.buttonBox->setHidden(m_winModel->horizonalOpenDirection() == 0);
    m_vertical.buttonBox->setHidden(m_winModel->verticalOpenDirection() == 0);
}

void KXLauncherCtrl::updateToggleButton()
{
    for (int direction : {4, 3, 1, 2}) {
        KXNormalButton *button = toggleButton(direction);
        button->setHidden(m_winModel->enableToggleButton(direction));
        button->setNeedsDisplay();
        // The image shows what a click will do, so an open side gets the _CLOSE images and a
        // closed one _OPEN. A suffix for the button's state follows, as in _OPEN_N.png for the
        // plain icon.
        const QString base = QString::fromLatin1(kToggleImagePrefix[direction])
                             + (m_winModel->isOpen(direction) ? QStringLiteral("_CLOSE") : QStringLiteral("_OPEN"));
        button->setIcon(KXNSImageCategory::skinImageNamed(base + QStringLiteral("_N.png")));
        button->setAltIcon(KXNSImageCategory::skinImageNamed(base + QStringLiteral("_R.png")));
        button->setPushIcon(KXNSImageCategory::skinImageNamed(base + QStringLiteral("_C.png")));
    }
}

void KXLauncherCtrl::updateNotify()
{
    // A layout pass only sets the mark; when no notice is due, the present state is left alone.
    if (KXRSSManager::isNeedNotify())
        changeRSSNotify(true);
}

void KXLauncherCtrl::updateBackground()
{
    m_centerBackGround->setImage(m_winModel->centerAreaBackgroundImage());
    // The image depends on the number of shortcuts, so it has to be fetched again after each
    // change of a list. The last argument is the axis, 1 horizontal and 2 vertical.
    m_horizonal.backgroundView->setImage(
        m_winModel->buttonAreaBackgroundImageAtButtonCount(int(m_winModel->horizonalLauncherButtons().size()), 1));
    m_vertical.backgroundView->setImage(
        m_winModel->buttonAreaBackgroundImageAtButtonCount(int(m_winModel->verticalLauncherButtons().size()), 2));
}

void KXLauncherCtrl::updateWindow()
{
    // The centre square stays where it is on the screen.
    const QRectF w = m_window->frame();
    // The old frames of window and centre box must be read before the box is changed below, as
    // their sum is the screen position to keep.
    const QRectF q = m_centerBox->frame();
    const QRectF a = m_winModel->centerAreaFrame();
    QRectF frame = m_winModel->windowFrame();
    // The new origin is the old screen position of the centre less its new offset in the window.
    // With the window at x = 500, the centre at 0 and its new offset 200, the window goes to 300,
    // and 300 + 200 is 500 again.
    frame.moveTo(w.x() + q.x() - a.x(), w.y() + q.y() - a.y());

    m_centerBox->setFrame(a);
    const QRectF h = m_winModel->horizonalAreaFrame();
    m_horizonal.box->setFrame(h);
    for (platform::ViewNode *view : {m_horizonal.buttonBox, m_horizonal.backgroundView})
        view->setFrame(atOrigin(h));
    const QRectF v = m_winModel->verticalAreaFrame();
    m_vertical.box->setFrame(v);
    for (platform::ViewNode *view : {m_vertical.buttonBox, m_vertical.backgroundView})
        view->setFrame(atOrigin(v));

    m_window->setFrame(frame, true, false);
    // Follows the window's new frame, because the bounds of the content view are those of the
    // resized window.
    m_translucentView->setFrame(m_window->contentView()->bounds());
}

void KXLauncherCtrl::updateDropArea()
{
    // The drop view of a closed strip is only hidden and keeps its last frame and direction; both
    // are set again when the strip is open.
    const auto place = [](KXLauncherDropAreaView *drop, int openDirection, const QRectF &frame) {
        drop->setHidden(openDirection == 0);
        if (openDirection != 0) {
            drop->setFrame(frame);
            drop->setDirection(openDirection);
        }
    };
    place(m_horizonal.dropView, m_winModel->horizonalOpenDirection(), m_winModel->horizonalDropAreaFrame());
    place(m_vertical.dropView, m_winModel->verticalOpenDirection(), m_winModel->verticalDropAreaFrame());
    // The centre view gets the toggle sides even while the strips are closed; hitToggleArea
    // accepts just these sides.
    m_centerDropView->setHorizonalToggleDirection(m_winModel->horizonalToggleDirection());
    m_centerDropView->setVerticalToggleDirection(m_winModel->verticalToggleDirection());
}

void KXLauncherCtrl::updateButtonPositionWithAnimation(bool animate)
{
    const auto position = [animate](KXLauncherButton *button, platform::ViewNode *box, const QRectF &slot,
                                    unsigned mask) {
        // A button not yet in a box has no earlier place to travel from, so it is put into its
        // slot directly even when animation is asked for.
        if (!button->superview()) {
            box->addSubview(button);
            button->setFrame(slot);
        } else if (animate) {
            button->animator().setFrame(slot);
        } else {
            button->setFrame(slot);
        }
        // Ends what a drag left behind: the mask set on entering the strip is replaced and the
        // move mark goes back to 0.
        button->setAutoresizingMask(mask);
        button->setMoveDirection(0);
        button->updateTrackingAreas();
    };
    const QList<KXLauncherButton *> horizonal = m_winModel->horizonalLauncherButtons();
    for (int i = 0; i < horizonal.size(); ++i)
        position(horizonal.at(i), m_horizonal.buttonBox, m_winModel->horizonalLauncherButtonFrameAtIndex(i),
                 platform::ViewNode::MaxXMargin);
    const QList<KXLauncherButton *> vertical = m_winModel->verticalLauncherButtons();
    for (int i = 0; i < vertical.size(); ++i)
        position(vertical.at(i), m_vertical.buttonBox, m_winModel->verticalLauncherButtonFrameAtIndex(i),
                 platform::ViewNode::MaxYMargin);
}

// ---- Catalogue rebuild ----

void KXLauncherCtrl::updateLocalData()
{
    // The old buttons must go before the load, or the lists would hold both sets. The new ones are
    // not in a box yet and are added by the layout that follows.
    clear();
    loadLauncherButton();
    updateUIWithAnimation(false);
}

void KXLauncherCtrl::disposeButton(KXLauncherButton *button)
{
    button->clearContextMenu();
    // Takes the button off the strip at once, although the object lives on until the event loop
    // deletes it.
    button->removeFromSuperview();
    // The button may be the sender of the action that removes it.
    button->deleteLater();
}

void KXLauncherCtrl::clear()
{
    for (QList<KXLauncherButton *> *list : {&m_winModel->verticalLauncherButtons(), &m_winModel->horizonalLauncherButtons()}) {
        for (KXLauncherButton *button : std::as_const(*list))
            disposeButton(button);
        // The deletion is only deferred, so the lists must drop their pointers now, before these
        // dangle.
        list->clear();
    }
}

// ---- Placement ----

QPointF KXLauncherCtrl::midPointIntoScreen(const QRectF &rect, const QList<QRectF> &visibleFrames,
                                           const QRectF &windowScreen)
{
    // Only the mid point is tested, so a window whose edges reach over the screen is left where it
    // is. A rectangle at (100, 100) of 200 by 80 has its mid point at (200, 140).
    const QPointF m(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    for (const QRectF &frame : visibleFrames) {
        if (pointInRect(m, frame))
            return m;
    }
    // On none of the screens, as after a monitor was unplugged: each coordinate is pulled into the
    // window's screen on its own.
    return QPointF(pulledIn(m.x(), windowScreen.x(), windowScreen.width()),
                   pulledIn(m.y(), windowScreen.y(), windowScreen.height()));
}

QPointF KXLauncherCtrl::midPointIntoScreenWithWindowRect(const QRectF &rect) const
{
    QList<QRectF> visibleFrames;
    for (QScreen *screen : platform::Screens::screens())
        visibleFrames.append(platform::Screens::visibleFrame(screen));
    // A window that is on no screen has no visible frame to be pulled into, so the main screen
    // stands in.
    const QRectF windowScreen = m_window->hasScreen() ? m_window->screenVisibleFrame()
                                                      : platform::Screens::visibleFrame(platform::Screens::mainScreen());
    return midPointIntoScreen(rect, visibleFrames, windowScreen);
}

void KXLauncherCtrl::moveWindowAtMidPoint(const QPointF &point)
{
    const QRectF frame = m_window->frame();
    // Uses the window's present size, not a saved one. For a window of 300 by 100 and the point
    // (500, 400) the origin is (350, 350).
    m_window->setFrameOrigin(QPointF(point.x() - frame.width() / 2.0, point.y() - frame.height() / 2.0));
}

void KXLauncherCtrl::moveWindowAtChangeScreen()
{
    moveWindowAtMidPoint(midPointIntoScreenWithWindowRect(m_window->frame()));
}

std::optional<QRectF> KXLauncherCtrl::rectFromSavedFrameString(const QString &text)
{
    // Matches signed decimals with an optional exponent and skips whatever lies between them, so
    // spaces, commas and braces all serve as separators.
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    QList<double> values;
    // Stops after four numbers: "10 20 300 400 0 0 1440 900" gives the rectangle at (10, 20) of
    // 300 by 400, and the rest is ignored.
    for (auto it = number.globalMatch(text); it.hasNext() && values.size() < 4;) {
        bool ok = false;
        const double value = it.next().captured().toDouble(&ok);
        // A number too large for a double, such as 1e999, rejects the whole text, so no infinite
        // coordinate reaches the placement.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        values.append(value);
    }
    if (values.size() < 4)
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

void KXLauncherCtrl::loadWindowPosition()
{
    const QVariant saved = platform::UserDefaults::standardUserDefaults().objectForKey(KXResidentWindowFramePrefKey);
    if (saved.typeId() == QMetaType::QString) {
        // A frame that is not one (garbage text) is placed as when none was saved.
        if (const std::optional<QRectF> rect = rectFromSavedFrameString(saved.toString())) {
            moveWindowAtMidPoint(midPointIntoScreenWithWindowRect(*rect));
            return;
        }
    }
    const QRectF v = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    // The default centre lies 50 in from the right edge and 50 up from the bottom, as y grows
    // upwards here. A visible frame of 1440 by 900 at the origin gives (1390, 50).
    moveWindowAtMidPoint(QPointF(v.x() + v.width() - 50, v.y() + 50));
}

void KXLauncherCtrl::saveWindowPosition()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXResidentWindowFramePrefKey, m_window->stringWithSavedFrame());
    defaults.synchronize();
}

// ---- Screen fit ----

KXScreenFitAnswer KXLauncherCtrl::screenFitAnswer(int direction, bool open, const QRectF &b, const QRectF &v)
{
    // Screen coordinates with y growing upwards, so the top edge is y plus height. An edge that
    // just touches the visible frame still fits.
    const qreal bRight = b.x() + b.width();
    const qreal bTop = b.y() + b.height();
    const qreal vRight = v.x() + v.width();
    const qreal vTop = v.y() + v.height();
    switch (direction) {
    case KXToggleDirectionRight:
        if (!open || bRight <= vRight)
            return KXScreenFitNothing;
        // Turning is the answer only if the opposite edge is inside. With a visible range of 0 to
        // 1440, a border from 1200 to 1500 turns; one from -100 to 1500 sticks out on both sides,
        // so the window moves instead.
        return b.x() >= v.x() ? KXScreenFitTurn : KXScreenFitMoveWindow;
    case KXToggleDirectionLeft:
        if (!open || v.x() <= b.x())
            return KXScreenFitNothing;
        return bRight <= vRight ? KXScreenFitTurn : KXScreenFitMoveWindow;
    case KXToggleDirectionBottom:
        if (!open || v.y() <= b.y())
            return KXScreenFitNothing;
        return bTop <= vTop ? KXScreenFitTurn : KXScreenFitMoveWindow;
    case KXToggleDirectionTop:
        if (!open || bTop <= vTop)
            return KXScreenFitNothing;
        return b.y() >= v.y() ? KXScreenFitTurn : KXScreenFitMoveWindow;
    default:
        return KXScreenFitNothing;
    }
}

KXScreenFitAnswer KXLauncherCtrl::fitScreenAction(int direction) const
{
    // The model gives the border relative to the window, so the window's origin is added to
    // compare it with the screen.
    const QRectF border = m_winModel->turnDirectionBorderFrame().translated(m_window->frame().topLeft());
    const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    return screenFitAnswer(direction, m_winModel->isOpen(direction), border, visible);
}

void KXLauncherCtrl::fitWindow()
{
    QRectF w = m_window->frame();
    const QRectF v = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    const QRectF b = m_winModel->turnDirectionBorderFrame();
    bool turn = false;
    bool horizonalShift = false;
    bool verticalShift = false;
    // Returns true only when the window frame was shifted. A needed turn is noted in the shared
    // flag instead, as it must not be mixed with a shift.
    const auto fit = [&](int direction, const std::function<void()> &shift) {
        switch (fitScreenAction(direction)) {
        case KXScreenFitTurn:
            turn = true;
            return false;
        case KXScreenFitMoveWindow:
            shift();
            return true;
        case KXScreenFitNothing:
            return false;
        }
        return false;
    };
    // The shift lines the border's outer edge up with the screen's: with the screen's right edge
    // at 1440 and a border from 0 to 300 in the window, x becomes 1140. The setters move the
    // rectangle and keep its size.
    if (m_winModel->isOpenRight())
        horizonalShift = fit(KXToggleDirectionRight, [&] { w.moveLeft(v.x() + v.width() - (b.x() + b.width())); });
    else if (m_winModel->isOpenLeft())
        horizonalShift = fit(KXToggleDirectionLeft, [&] { w.moveLeft(v.x() - b.x()); });
    // The axes can be judged one after the other, because a horizontal shift changes no vertical
    // edge.
    if (m_winModel->isOpenTop())
        verticalShift = fit(KXToggleDirectionTop, [&] { w.moveTop(v.y() + v.height() - (b.y() + b.height())); });
    else if (m_winModel->isOpenBottom())
        verticalShift = fit(KXToggleDirectionBottom, [&] { w.moveTop(v.y() - b.y()); });

    if (!horizonalShift && !verticalShift) {
        if (turn) {
            // Set before the call, so that launcherMainBttonDragged already finds the turn marked
            // as running.
            m_turnAnimation = true;
            launcherMainBttonDragged();
        }
        return;
    }
    // A shift moves the window only; a turn still needed waits for the next fit.
    m_window->setFrame(w, true, true);
}
