/*
 * Follows drags over the launcher from the drop views through the controller to the model and the
 * stored shortcut lists. Most tests hand a drop view the enter, update, exit and perform calls a
 * drag session would make, while two start a real drag with mouse events and let the session find
 * the view. openWith() takes the number of shortcuts, the side and the open flag, first for the
 * horizontal strip and then for the vertical one. Button moves and strip openings are animated, so
 * tests wait for them to finish before they compare slots or start another opening.
 */
#include "Tests/Launcher/LauncherFixture.h"

#include "Platform/AnimationEffect.h"
#include "Platform/DragSession.h"
#include "Platform/DraggingInfo.h"
#include "OBLXV2/UI/KXFuncButton.h"
#include "Launcher/KXLauncherCenterAreaDropView.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "Share/Classes/KXShareDefine.h"
#include "Platform/Screens.h"
#include "Platform/ViewNode.h"
#include "Platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

// Drags over the launcher, told to its drop views as the drag session tells them.
class LauncherDragDropTest : public LauncherFixture
{
protected:
    // The drag of item with its mouse over slot index of the drop view (along its axis, in the middle).
    static platform::DraggingInfo overSlot(KXLauncherDropAreaView *view, platform::ViewNode *item, const QString &type,
                                           int index)
    {
        // Slots are 50 points apart, and on sides 2 and 3 the first one starts 40 points in.
        // Adding 25 aims at the middle of a slot: index 1 gives 75 on side 1 and 115 on side 2.
        const qreal start = view->direction() == 2 || view->direction() == 3 ? 40 : 0;
        const qreal along = start + 50 * index + 25;
        const QPointF local = view->axisType() == 1 ? QPointF(along, view->frame().height() / 2)
                                                    : QPointF(view->frame().width() / 2, along);
        platform::DraggingInfo info;
        // Kept as a plain pointer, so the dragged view must outlive the returned info.
        info.source = item;
        info.types = {type};
        // A null target view converts to window coordinates, which is what locationInWindow holds.
        info.locationInWindow = view->convertPointToView(local, nullptr);
        return info;
    }

    // Runs the event loop until none of the buttons is moving, and gives false when that takes
    // more than three seconds. The callers assert on the result, since slots read during a move
    // would mean nothing.
    static bool settleButtons(const QList<KXLauncherButton *> &buttons)
    {
        return WindowTesting::spinUntil([&] {
            for (const KXLauncherButton *button : buttons) {
                if (button->isAnimating())
                    return false;
            }
            return true;
        }, 3000);
    }

    // Gives the slot each button stands in, found by comparing its frame with the model's frame
    // for every index. The match is exact, so a button still on its way, or one lying elsewhere,
    // gives -1. Nine slots are tried, one more than a full strip of eight holds. It works for the
    // horizontal strip only.
    static QList<int> slotsOf(KXLauncherCtrl *controller, const QList<KXLauncherButton *> &buttons)
    {
        QList<int> slotIndexes;
        for (const KXLauncherButton *button : buttons) {
            int found = -1;
            for (int i = 0; i < 9 && found < 0; ++i) {
                if (button->frame() == controller->winModel()->horizonalLauncherButtonFrameAtIndex(i))
                    found = i;
            }
            slotIndexes.append(found);
        }
        return slotIndexes;
    }

    // A function button of the menu window.
    std::unique_ptr<KXFuncButton> menuButton(const QString &appID, const QString &funcID)
    {
        offer(appID, funcID);
        auto button = std::make_unique<KXFuncButton>(QRectF(0, 0, 44, 44));
        button->setAppID(appID);
        button->setFuncID(funcID);
        // Differs from the tip an offered function brings along ("Func 0 tip" and the like), so a
        // test can tell that the new shortcut took its tip from the dragged button.
        button->setButtonToolTip(QStringLiteral("menu tip"));
        button->setIcon(WindowTesting::solid(Qt::blue, 40, 40));
        return button;
    }
};

// Arguments are the mouse position along the strip, the strip's length and its side. A boundary
// belongs to the slot before it, so 50 gives 0 and 51 gives 1. On sides 2 and 3 the 40 points in
// front are taken off first: 100 - 40 = 60, which is slot 1.
TEST_F(LauncherDragDropTest, SlotUnderTheMouseTable)
{
    struct Case
    {
        qreal c;
        qreal length;
        int direction;
        int expected;
    };
    // The length limits the result: on side 2, 200 - 40 leaves room for three whole slots, so 195
    // gives 2. A strip of 30 points has no whole slot and still gives 0. On the long strip, 440
    // gives the last slot of eight, 7, while 460 gives 0.
    const Case cases[] = {
        {10, 200, 1, 0},   {50, 200, 1, 0},   {51, 200, 1, 1},  {199, 200, 1, 3},
        {10, 200, 2, 0},   {100, 200, 2, 1},  {195, 200, 2, 2},  {10, 30, 1, 0},
        {440, 1000, 4, 7}, {460, 1000, 4, 0}, {100, 200, 3, 1},  {160, 200, 4, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXLauncherDropAreaView::slotIndex(c.c, c.length, c.direction), c.expected)
            << c.c << " " << c.length << " " << c.direction;
}

// A menu button would become a ninth shortcut, so entering, updating and dropping are all refused,
// and the box must not grow even for a moment. Moving a shortcut of the same strip leaves the
// count at eight and is accepted.
TEST_F(LauncherDragDropTest, AFullStripRefusesMenuButtonsButTakesItsOwnShortcuts)
{
    KXLauncherCtrl *controller = openWith(8, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    KXLauncherDropAreaView *drop = controller->horizonalDropView();
    const QRectF boxBefore = controller->horizonalBox()->frame();
    auto item = menuButton(QStringLiteral("M"), QStringLiteral("1"));
    EXPECT_EQ(drop->draggingEntered(overSlot(drop, item.get(), KXMenuButtonType, 2)), platform::DragOperationNone);
    EXPECT_EQ(drop->draggingUpdated(overSlot(drop, item.get(), KXMenuButtonType, 2)), platform::DragOperationNone);
    EXPECT_FALSE(drop->performDragOperation(overSlot(drop, item.get(), KXMenuButtonType, 2)));
    EXPECT_FALSE(drop->enter());
    EXPECT_EQ(controller->horizonalBox()->frame(), boxBefore);
    EXPECT_EQ(model->horizonalLauncherButtons().size(), 8);

    KXLauncherButton *own = model->horizonalLauncherButtons().at(1);
    EXPECT_EQ(drop->draggingEntered(overSlot(drop, own, KXLauncherButtonType, 1)), platform::DragOperationGeneric);
    EXPECT_TRUE(drop->enter());
    // For a shortcut of the strip itself the index is its present place in the list.
    EXPECT_EQ(controller->dragButtonIndex(), 1);
}

// The refusal is per axis: while the horizontal strip opens, the vertical one still accepts. Axis
// 3 does not exist and is refused in any state.
TEST_F(LauncherDragDropTest, DragsIntoAStripAreRefusedWhileItAnimates)
{
    KXLauncherCtrl *controller = openWith(2, 1, false, 0, 4, false);
    controller->openButtonAreaWithAxisType(1);
    auto item = menuButton(QStringLiteral("M"), QStringLiteral("1"));
    EXPECT_FALSE(controller->isAbleReceiveDragEventWithAxis(1, item.get()));
    EXPECT_TRUE(controller->isAbleReceiveDragEventWithAxis(2, item.get()));
    EXPECT_FALSE(controller->isAbleReceiveDragEventWithAxis(3, item.get()));
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->runAnimation(); }, 3000));
    EXPECT_TRUE(controller->isAbleReceiveDragEventWithAxis(1, item.get()));
}

TEST_F(LauncherDragDropTest, AMenuButtonOverAStripOpensAGapAndLeavingRestoresIt)
{
    KXLauncherCtrl *controller = openWith(3, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    KXLauncherDropAreaView *drop = controller->horizonalDropView();
    const QList<KXLauncherButton *> buttons = model->horizonalLauncherButtons();
    auto item = menuButton(QStringLiteral("M"), QStringLiteral("1"));

    // An update without an earlier entered call is enough to start the drag over the view.
    drop->draggingUpdated(overSlot(drop, item.get(), KXMenuButtonType, 1));
    EXPECT_TRUE(drop->enter());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaAddButtonFrame(1));
    // A button that is not in the strip gets the index one past the last shortcut, here 3.
    EXPECT_EQ(controller->dragButtonIndex(), 3);
    ASSERT_TRUE(settleButtons(buttons));
    // The gap is at slot 1: H0 stays, H1 moves from 1 to 2 and H2 from 2 to 3. A move direction of
    // 1 marks a shift to a higher slot, and 0 a button back in its own place.
    EXPECT_EQ(slotsOf(controller, buttons), (QList<int>{0, 2, 3}));
    EXPECT_EQ(buttons.at(1)->moveDirection(), 1);

    drop->draggingExited(overSlot(drop, item.get(), KXMenuButtonType, 1));
    EXPECT_FALSE(drop->enter());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaOpenFrame(1));
    ASSERT_TRUE(settleButtons(buttons));
    EXPECT_EQ(slotsOf(controller, buttons), (QList<int>{0, 1, 2}));
    EXPECT_EQ(buttons.at(1)->moveDirection(), 0);

    // Dropped at slot 1: added there, stored.
    drop->draggingUpdated(overSlot(drop, item.get(), KXMenuButtonType, 1));
    EXPECT_TRUE(drop->prepareForDragOperation(overSlot(drop, item.get(), KXMenuButtonType, 1)));
    EXPECT_TRUE(drop->performDragOperation(overSlot(drop, item.get(), KXMenuButtonType, 1)));
    EXPECT_EQ(ids(model->horizonalLauncherButtons()),
              (QStringList{QStringLiteral("H0/0"), QStringLiteral("M/1"), QStringLiteral("H1/1"), QStringLiteral("H2/2")}));
    EXPECT_EQ(model->horizonalLauncherButtons().at(1)->buttonToolTip(), QStringLiteral("menu tip"));
    EXPECT_EQ(storedIDs(KXHorizonalShortcutListPrefKey), ids(model->horizonalLauncherButtons()));
}

// The dragged shortcut is part of the strip already, so the box keeps its open size and the others
// just shift around the gap. The order is stored on the drop, not while the mouse moves.
TEST_F(LauncherDragDropTest, MovingTheSecondShortcutPastTheFourthStoresTheNewOrder)
{
    KXLauncherCtrl *controller = openWith(5, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    KXLauncherDropAreaView *drop = controller->horizonalDropView();
    const QList<KXLauncherButton *> buttons = model->horizonalLauncherButtons();
    KXLauncherButton *second = buttons.at(1);

    drop->draggingUpdated(overSlot(drop, second, KXLauncherButtonType, 1));
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaOpenFrame(1));
    drop->draggingUpdated(overSlot(drop, second, KXLauncherButtonType, 3));
    ASSERT_TRUE(settleButtons(buttons));
    // With the gap moved from slot 1 to slot 3, H2 goes from 2 to 1 and H3 from 3 to 2, while H4
    // beyond the gap stays at 4. Direction 2 marks a shift to a lower slot.
    EXPECT_EQ(slotsOf(controller, {buttons.at(0), buttons.at(2), buttons.at(3), buttons.at(4)}), (QList<int>{0, 1, 2, 4}));
    EXPECT_EQ(buttons.at(2)->moveDirection(), 2);

    // Leaving the strip closes the gap and shrinks it by one slot; coming back reopens it.
    drop->draggingExited(overSlot(drop, second, KXLauncherButtonType, 3));
    EXPECT_TRUE(second->removeButton());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaRemoveButtonFrame(1));
    drop->draggingUpdated(overSlot(drop, second, KXLauncherButtonType, 3));
    EXPECT_FALSE(second->removeButton());

    EXPECT_TRUE(drop->performDragOperation(overSlot(drop, second, KXLauncherButtonType, 3)));
    EXPECT_EQ(ids(model->horizonalLauncherButtons()),
              (QStringList{QStringLiteral("H0/0"), QStringLiteral("H2/2"), QStringLiteral("H3/3"), QStringLiteral("H1/1"),
                           QStringLiteral("H4/4")}));
    EXPECT_EQ(second->frame().topLeft(), model->horizonalLauncherButtonFrameAtIndex(3).topLeft());
    EXPECT_EQ(storedIDs(KXHorizonalShortcutListPrefKey), ids(model->horizonalLauncherButtons()));
}

// Follows the calls of such a drag in order: the vertical view is left first, then the horizontal
// one is entered. To the horizontal strip the shortcut is a newcomer, so its box grows by a slot
// as it does for a menu button.
TEST_F(LauncherDragDropTest, AShortcutDraggedFromTheVerticalStripLandsInTheHorizontalOne)
{
    KXLauncherCtrl *controller = openWith(2, 1, true, 3, 4, true);
    KXLauncherMdl *model = controller->winModel();
    KXLauncherDropAreaView *drop = controller->horizonalDropView();
    KXLauncherButton *moved = model->verticalLauncherButtons().at(1);

    controller->verticalDropView()->draggingExited(overSlot(controller->verticalDropView(), moved, KXLauncherButtonType, 1));
    drop->draggingUpdated(overSlot(drop, moved, KXLauncherButtonType, 1));
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaAddButtonFrame(1));
    EXPECT_TRUE(drop->performDragOperation(overSlot(drop, moved, KXLauncherButtonType, 1)));
    EXPECT_EQ(ids(model->horizonalLauncherButtons()),
              (QStringList{QStringLiteral("H0/0"), QStringLiteral("V1/1"), QStringLiteral("H1/1")}));
    EXPECT_EQ(ids(model->verticalLauncherButtons()), (QStringList{QStringLiteral("V0/0"), QStringLiteral("V2/2")}));
    // The button object itself moves to the other strip's box; it is not replaced by a new one.
    // Both boxes end at the open size for their new counts, and both lists are stored.
    EXPECT_EQ(moved->superview(), controller->horizonalButtonBox());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaOpenFrame(1));
    EXPECT_EQ(controller->verticalBox()->frame(), model->buttonAreaOpenFrame(4));
    EXPECT_EQ(storedIDs(KXVerticalShortcutListPrefKey), ids(model->verticalLauncherButtons()));
    EXPECT_EQ(storedIDs(KXHorizonalShortcutListPrefKey), ids(model->horizonalLauncherButtons()));
}

// Calls the removal directly, as at the end of a drag outside the strips. Declining puts the
// button back into its slot without an effect; accepting removes it, stores the list and starts
// one disappearing effect.
TEST_F(LauncherDragDropTest, AShortcutDraggedOutIsRemovedAfterConfirmationOrPutBack)
{
    KXLauncherCtrl *controller = openWith(3, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    m_alertAnswer = 1001;
    KXLauncherButton *button = model->horizonalLauncherButtons().at(1);
    controller->deleteLauncherButton(button, QImage(), QPointF(), QPointF());
    EXPECT_EQ(m_alerts, 1);
    EXPECT_EQ(model->horizonalLauncherButtons().size(), 3);
    EXPECT_EQ(button->frame(), model->horizonalLauncherButtonFrameAtIndex(1));

    EXPECT_EQ(platform::AnimationEffect::runningCount(), 0);

    m_alertAnswer = 1000;
    controller->deleteLauncherButton(button, WindowTesting::solid(Qt::red, 40, 40), QPointF(300, 300), QPointF(10, 10));
    EXPECT_EQ(m_alerts, 2);
    EXPECT_EQ(platform::AnimationEffect::runningCount(), 1);
    // Queued deletions are carried out on every pass, so that the end of the effect does not wait
    // for one that is still pending.
    EXPECT_TRUE(WindowTesting::spinUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return platform::AnimationEffect::runningCount() == 0;
    }, 3000));
    EXPECT_EQ(ids(model->horizonalLauncherButtons()), (QStringList{QStringLiteral("H0/0"), QStringLiteral("H2/2")}));
    EXPECT_EQ(storedIDs(KXHorizonalShortcutListPrefKey), ids(model->horizonalLauncherButtons()));

    // Confirmed once, never asked again.
    controller->deleteLauncherButton(model->horizonalLauncherButtons().at(0), QImage(), QPointF(), QPointF());
    EXPECT_EQ(m_alerts, 2);
    EXPECT_EQ(model->horizonalLauncherButtons().size(), 1);

    // A drop on the centre changes nothing there.
    platform::DraggingInfo info;
    info.types = {KXLauncherButtonType};
    EXPECT_TRUE(controller->centerDropView()->performDragOperation(info));
    EXPECT_EQ(model->horizonalLauncherButtons().size(), 1);
}

// Holding a drag over an edge zone of the centre opens the strip on that side for the length of
// the drag. The controller notes the side it opened, with 0 for none, and closes it again when the
// mouse is released.
TEST_F(LauncherDragDropTest, HoveringOverTheCentreEdgeOpensTheStripUntilTheDragEnds)
{
    KXLauncherCtrl *controller = openWith(2, 1, false, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    KXLauncherCenterAreaDropView *centre = controller->centerDropView();
    // The right zone covers x from 85 to 112 and y from 13 to 85, so the point (100, 50) used
    // below lies in it and (10, 50) does not.
    EXPECT_EQ(centre->rightToggleFrame(), QRectF(85, 13, 27, 72));
    EXPECT_EQ(centre->topToggleFrame(), QRectF(27, 85, 72, 27));
    platform::DraggingInfo info;
    info.types = {KXMenuButtonType};

    // The left zone is not the strip's side: nothing.
    WindowTesting::placeCursor(*controller->window(), centre->convertPointToView(QPointF(10, 50), nullptr));
    centre->draggingUpdated(info);
    EXPECT_FALSE(model->isOpen(2));
    EXPECT_EQ(controller->toggleBackHorizonalArea(), 0);

    WindowTesting::placeCursor(*controller->window(), centre->convertPointToView(QPointF(100, 50), nullptr));
    EXPECT_EQ(centre->draggingUpdated(info), platform::DragOperationGeneric);
    EXPECT_TRUE(model->isOpen(1));
    EXPECT_EQ(controller->toggleBackHorizonalArea(), 1);
    // The opening must be over before the release, since a strip does not start to move while
    // another animation runs.
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->runAnimation(); }, 3000));

    controller->launcherButtonMouseUp();
    EXPECT_EQ(controller->toggleBackHorizonalArea(), 0);
    EXPECT_FALSE(model->isOpen(1));
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->runAnimation(); }, 3000));
    // The box is hidden at the end of the closing animation, hence the wait before this check.
    EXPECT_TRUE(controller->horizonalButtonBox()->isHidden());
}

// The vertical strip's animation makes the controller refuse to open side 1, yet the side is noted
// all the same. On release the strip must be looked at and not simply toggled: toggling a closed
// strip would open it just as the drag ends. The note is cleared either way.
TEST_F(LauncherDragDropTest, ASideRecordedWhileItsOpeningWasRefusedIsNotOpenedAtTheEnd)
{
    KXLauncherCtrl *controller = openWith(2, 1, false, 2, 4, false);
    KXLauncherMdl *model = controller->winModel();
    controller->openButtonAreaWithAxisType(2);
    ASSERT_TRUE(controller->runAnimation());
    controller->hitToggleArea(1);
    EXPECT_FALSE(model->isOpen(1));
    EXPECT_EQ(controller->toggleBackHorizonalArea(), 1);
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->runAnimation(); }, 3000));
    controller->launcherButtonMouseUp();
    EXPECT_FALSE(model->isOpen(1));
    EXPECT_FALSE(controller->runAnimation());
    EXPECT_EQ(controller->toggleBackHorizonalArea(), 0);
}

TEST_F(LauncherDragDropTest, ARealDragOverTheShortcutsReachesTheDropViewAndMovesTheShortcut)
{
    KXLauncherCtrl *controller = openWith(3, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    platform::Window *window = controller->window();
    KXLauncherButton *first = model->horizonalLauncherButtons().at(0);
    const QPointF pressAt = first->convertPointToView(first->bounds().center(), nullptr);
    // Over the third shortcut, which lies in front of the drop view.
    KXLauncherButton *third = model->horizonalLauncherButtons().at(2);
    const QPointF target = window->convertBaseToScreen(third->convertPointToView(third->bounds().center(), nullptr));

    // Moved and released at once: with no skin images, the gap left under the mouse paints
    // nothing, and the window lets the mouse through where it paints nothing.
    QTimer::singleShot(50, [target] {
        if (platform::DragSession *drag = platform::DragSession::current()) {
            drag->mouseMoved(target);
            drag->mouseReleased(target);
        }
    });
    WindowTesting::press(*window, pressAt);
    // The press alone starts nothing; moving 10 points with the button down turns it into a drag.
    WindowTesting::drag(*window, pressAt + QPointF(10, 0));
    EXPECT_FALSE(platform::DragSession::current());
    // Dropped on the third slot, H0 leaves the front and the other two close up: H1, H2, H0.
    EXPECT_EQ(ids(model->horizonalLauncherButtons()),
              (QStringList{QStringLiteral("H1/1"), QStringLiteral("H2/2"), QStringLiteral("H0/0")}));
    EXPECT_EQ(storedIDs(KXHorizonalShortcutListPrefKey), ids(model->horizonalLauncherButtons()));
    // The drop landed in the strip, so the drag must not end in the removal question.
    EXPECT_EQ(m_alerts, 0);
    EXPECT_FALSE(first->drag());
}

// Opening a strip that would stick out of the screen must not turn it to the other side while a
// drag hovers, or the drop area would move away from the mouse.
TEST_F(LauncherDragDropTest, AStripOpenedByHoveringIsNotFittedToTheScreen)
{
    KXLauncherCtrl *controller = openWith(3, 1, false, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    const QRectF v = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    // Sets the flag for a moment to learn the border the window has with the strip open, then
    // restores it before anything is shown.
    model->setIsOpen(true, 1);
    const QRectF border = model->turnDirectionBorderFrame();
    model->setIsOpen(false, 1);
    // Puts the right edge of that border 20 points beyond the visible frame. With a visible frame
    // from 0 to 1000 and a border 300 wide, the border starts at 720 and ends at 1020. Subtracting
    // border.topLeft() turns the border's place into the window's origin.
    controller->window()->setFrameOrigin(QPointF(v.x() + v.width() - border.width() + 20, v.y() + 100) - border.topLeft());

    controller->hitToggleArea(1);
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->runAnimation(); }, 3000));
    EXPECT_TRUE(model->isOpen(1));
    EXPECT_FALSE(controller->turnAnimation());
    controller->launcherButtonMouseUp();
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->runAnimation(); }, 3000));
    EXPECT_FALSE(model->isOpen(1));
    EXPECT_FALSE(model->isOpen(2));
}

// The removal question asked after a real drag out of the strip, answered as a user would.
TEST_F(LauncherDragDropTest, TheRemovalQuestionAfterADragOutTakesTheMouseAndEscape)
{
    // Takes away the runner that answers for the user, so that a real message box appears and has
    // to be closed through events.
    KXLauncherCtrl::setRemoveAlertRunner({});
    struct Case
    {
        bool click;       // else Escape
        int remaining;
    };
    // Escape comes first, since an accepted removal stops later questions; in this order the rows
    // do not depend on whether that answer outlives a launcher.
    for (const Case &c : {Case{false, 3}, Case{true, 2}}) {
        KXLauncherCtrl *controller = openWith(3, 1, true, 0, 4, false);
        KXLauncherMdl *model = controller->winModel();
        platform::Window *window = controller->window();
        KXLauncherButton *second = model->horizonalLauncherButtons().at(1);
        const QPointF pressAt = second->convertPointToView(second->bounds().center(), nullptr);
        // Well outside the window in both directions, so the release counts as dragging the
        // shortcut out.
        const QPointF away = window->convertBaseToScreen(QPointF(-300, -300));
        bool asked = false;
        bool answered = false;
        QTimer::singleShot(50, [away] {
            if (platform::DragSession *drag = platform::DragSession::current()) {
                drag->mouseMoved(away);
                drag->mouseReleased(away);
            }
        });
        // Answers the question through events; gives up (and closes it) after a few seconds.
        QTimer poll;
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // 150 ticks of 20 ms are three seconds. After that the box is closed from here,
            // because the drag call below cannot return while it is open and the test would hang.
            if (++ticks > 150 && box) {
                box->reject();
                return;
            }
            // The poll keeps firing while the box closes, so answered makes sure the events are
            // sent once.
            if (!box || answered)
                return;
            asked = true;
            answered = true;
            if (c.click) {
                // Starts with the first button, then prefers one with the accept role, since the
                // order of buttons in a message box depends on the platform.
                QAbstractButton *ok = box->buttons().value(0);
                for (QAbstractButton *b : box->buttons()) {
                    if (box->buttonRole(b) == QMessageBox::AcceptRole)
                        ok = b;
                }
                const QPointF centre = QRectF(ok->rect()).center();
                QMouseEvent press(QEvent::MouseButtonPress, centre, ok->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                // On release the list of buttons still held is empty, while the button that caused
                // the event is the left one.
                QMouseEvent release(QEvent::MouseButtonRelease, centre, ok->mapToGlobal(centre), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(ok, &press);
                QApplication::sendEvent(ok, &release);
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
            }
            // Still open: the events did not reach it.
            QTimer::singleShot(500, box, [box, &answered] {
                answered = false;
                box->reject();
            });
        });
        // Has to run before the press: the drag and the message box each hold the flow in their
        // own event loop, and this timer is what gets the test out of them.
        poll.start(20);
        WindowTesting::press(*window, pressAt);
        WindowTesting::drag(*window, pressAt + QPointF(10, 0));
        poll.stop();
        EXPECT_TRUE(asked) << c.click;
        EXPECT_TRUE(answered) << c.click;
        // Escape keeps all three shortcuts, and the click on the accepting button leaves two.
        EXPECT_EQ(model->horizonalLauncherButtons().size(), c.remaining) << c.click;
        KXLauncherCtrl::closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
