/*
 * Checks how the launcher's two button strips open, close, turn to the opposite side or shift when
 * the window nears a screen edge. Sides are numbered 1 right, 2 left, 3 bottom and 4 top, and y
 * grows upwards. The tests set up the strips with openWith(), place the window by its turn border,
 * call the controller's handlers directly and spin the event loop until the animation flags drop.
 * The model takes its new state at once while the views follow, so checks come both right after a
 * call and after the wait.
 */
#include "Tests/Launcher/LauncherFixture.h"

#include "MenuWin/KXMenuWinCtrl.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "Platform/Screens.h"
#include "Platform/Window.h"

namespace {

QRectF mainVisibleFrame()
{
    return platform::Screens::visibleFrame(platform::Screens::mainScreen());
}

} // namespace

// Strips opened by stored preferences; a click on the centre opens the menu window.
class LauncherStripAnimationTest : public LauncherFixture
{
protected:
    // The menu window opened by a centre click is not covered by the base class, so it is closed
    // here before the launcher itself goes.
    void TearDown() override
    {
        KXMenuWinCtrl::closeWindow();
        LauncherFixture::TearDown();
    }


    // The window origin that puts the turn border's screen rectangle at the given origin.
    static void placeBorderAt(KXLauncherCtrl *controller, const QPointF &borderOrigin)
    {
        // The border is given in window coordinates, so its offset is subtracted. With a border at
        // (20, 30) in the window and a wanted origin of (100, 100), the window goes to (80, 70).
        // As y grows upwards, topLeft() is the lower left corner on the screen.
        const QRectF border = controller->winModel()->turnDirectionBorderFrame();
        controller->window()->setFrameOrigin(borderOrigin - border.topLeft());
    }

    // The inverse of placeBorderAt(): adds the window origin back to get the border's present
    // screen rectangle.
    static QRectF borderOnScreen(KXLauncherCtrl *controller)
    {
        return controller->winModel()->turnDirectionBorderFrame().translated(controller->window()->frame().topLeft());
    }

    // Waits for the controller's flag and for both boxes. The result is false when the time limit
    // passes first, so callers assert it before they look at final frames.
    static bool settle(KXLauncherCtrl *controller)
    {
        return WindowTesting::spinUntil([&] {
            return !controller->runAnimation() && !controller->horizonalBox()->isAnimating()
                   && !controller->verticalBox()->isAnimating();
        }, 3000);
    }

};

// The answers are 0 for stay, 1 for turn to the opposite side and 2 for shift the window. Only the
// asked side can trigger anything; the opposite edge then decides between 1 and 2, since turning
// is no help when both ends stick out.
TEST_F(LauncherStripAnimationTest, ScreenFitRuleTable)
{
    const QRectF v(0, 0, 1000, 800);
    struct Case
    {
        const char *name;
        int direction;
        bool open;
        QRectF border;
        int expected;
    };
    // With the 1000 by 800 screen, a border from x 800 to 1100 passes the right edge while its
    // left edge is inside, giving 1. From -10 to 1090 both edges are out, giving 2. From 700 to
    // 1000 it only touches the edge, which counts as inside. For the top, 600 + 300 = 900 is past
    // 800, while 500 + 300 is not.
    const Case cases[] = {
        {"inside, right", 1, true, QRectF(100, 100, 300, 300), 0},
        {"inside, top", 4, true, QRectF(100, 100, 300, 300), 0},
        {"right edge on the screen edge", 1, true, QRectF(700, 100, 300, 300), 0},
        {"out on the right only", 1, true, QRectF(800, 100, 300, 300), 1},
        {"out on the right, side closed", 1, false, QRectF(800, 100, 300, 300), 0},
        {"out on both sides, right", 1, true, QRectF(-10, 100, 1100, 300), 2},
        {"out on the left only", 2, true, QRectF(-10, 100, 300, 300), 1},
        {"out on both sides, left", 2, true, QRectF(-10, 100, 1100, 300), 2},
        {"out on the right, asked for the left", 2, true, QRectF(800, 100, 300, 300), 0},
        {"out at the bottom only", 3, true, QRectF(100, -10, 300, 300), 1},
        {"out at both ends, bottom", 3, true, QRectF(100, -10, 300, 900), 2},
        {"out at the top only", 4, true, QRectF(100, 600, 300, 300), 1},
        {"out at both ends, top", 4, true, QRectF(100, -10, 300, 900), 2},
        {"top edge on the screen edge", 4, true, QRectF(100, 500, 300, 300), 0},
        {"no such side", 5, true, QRectF(-10, -10, 2000, 2000), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXLauncherCtrl::screenFitAnswer(c.direction, c.open, c.border, v), c.expected) << c.name;
}

TEST_F(LauncherStripAnimationTest, ToggleActionsAreRefusedWhileTheOppositeSideIsOpenOrAStripAnimates)
{
    KXLauncherCtrl *controller = openWith(2, 1, true, 2, 3, true);
    KXLauncherMdl *model = controller->winModel();
    for (const char *action : {"toggleLeftArea", "toggleTopArea"}) {
        // Left is refused because right is open, and top because bottom is open: an axis has at
        // most one open side.
        controller->performAction(action, nullptr);
        EXPECT_FALSE(controller->runAnimation()) << action;
    }
    EXPECT_TRUE(model->isOpen(1));
    EXPECT_TRUE(model->isOpen(3));

    // Closing: the buttons fade out while the box shrinks; further toggles wait.
    controller->performAction("toggleRightArea", nullptr);
    // The model already counts the side as closed although the box is still shrinking, so isOpen()
    // can't tell whether the animation is over.
    EXPECT_FALSE(model->isOpen(1));
    EXPECT_TRUE(controller->horizonalToggleAnimation());
    EXPECT_TRUE(controller->horizonalFadeAnimation());
    // Bottom is open and would be free to close, but the running horizontal animation blocks it,
    // so side 3 stays open.
    controller->performAction("toggleBottomArea", nullptr);
    EXPECT_TRUE(model->isOpen(3));
    ASSERT_TRUE(settle(controller));
    EXPECT_TRUE(controller->horizonalButtonBox()->isHidden());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaCloseFrame(1));
    EXPECT_FALSE(controller->horizonalToggleAnimation());
    EXPECT_FALSE(controller->horizonalFadeAnimation());

    // Now the bottom strip closes too, and the other axis' closed side may open again.
    controller->performAction("toggleBottomArea", nullptr);
    // The wait is needed before the next toggle, which would be refused while this strip still
    // animates.
    ASSERT_TRUE(settle(controller));
    EXPECT_FALSE(model->isOpen(3));
    controller->performAction("toggleLeftArea", nullptr);
    EXPECT_TRUE(model->isOpen(2));
}

TEST_F(LauncherStripAnimationTest, OpeningGrowsTheBoxThenFadesTheButtonsIn)
{
    KXLauncherCtrl *controller = openWith(3, 2, false, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    // The vertical strip was set up with no buttons, and asking for its axis starts no animation.
    controller->openButtonAreaWithAxisType(3);
    EXPECT_FALSE(controller->runAnimation());

    // Axis 1 opens the horizontal strip on its stored side, which is 2 here.
    controller->openButtonAreaWithAxisType(1);
    EXPECT_TRUE(model->isOpen(2));
    // The buttons stay hidden for the whole growth phase; the fade flag is raised only when the
    // box has reached its full size.
    EXPECT_TRUE(controller->horizonalButtonBox()->isHidden());
    EXPECT_TRUE(controller->horizonalToggleAnimation());
    EXPECT_FALSE(controller->horizonalFadeAnimation());
    EXPECT_FALSE(controller->toggleButton(2)->isHidden());

    // Waits for the growth flag alone. Using settle() here would run through the fade as well and
    // miss the point where one phase hands over to the other.
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->horizonalToggleAnimation(); }, 3000));
    EXPECT_TRUE(controller->horizonalFadeAnimation());
    EXPECT_FALSE(controller->horizonalButtonBox()->isHidden());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaOpenFrame(2));
    ASSERT_TRUE(settle(controller));
    EXPECT_DOUBLE_EQ(controller->horizonalButtonBox()->alphaValue(), 1.0);
    // The button box grew with its strip.
    EXPECT_EQ(controller->horizonalButtonBox()->frame().size(), model->buttonAreaOpenFrame(2).size());

    // Asking again for an open axis does nothing.
    controller->openButtonAreaWithAxisType(1);
    EXPECT_FALSE(controller->runAnimation());
    EXPECT_TRUE(model->isOpen(2));
}

TEST_F(LauncherStripAnimationTest, DraggingWithBothStripsClosedTurnsNothingAndOpensNoMenu)
{
    KXLauncherCtrl *controller = openWith(2, 1, false, 2, 4, false);
    // The drag handler is called without any mouse event. With no open strip there is nothing to
    // turn, so the translucent view stays hidden, but the drag flag is still set.
    controller->launcherMainBttonDragged();
    EXPECT_TRUE(controller->mainButtonDrag());
    EXPECT_TRUE(controller->translucentView()->isHidden());
    // The release looks at the drag flag to tell a drag from a click, then clears it. That is why
    // the second release below, with no drag before it, opens the menu.
    controller->launcherMainBttonUp();
    EXPECT_FALSE(controller->mainButtonDrag());
    EXPECT_FALSE(KXMenuWinCtrl::isShowWindow());
    EXPECT_FALSE(controller->runAnimation());

    // A press and release without a drag is a click.
    controller->launcherMainBttonUp();
    EXPECT_TRUE(KXMenuWinCtrl::isShowWindow());
}

TEST_F(LauncherStripAnimationTest, DraggingPastTheRightEdgeTurnsTheStripLeftKeepingItsOrder)
{
    KXLauncherCtrl *controller = openWith(3, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    const QRectF v = mainVisibleFrame();
    const QRectF border = model->turnDirectionBorderFrame();
    // If the border were as wide as the screen, passing the right edge would push the left edge
    // out too, and the answer would be a shift instead of a turn.
    ASSERT_LT(border.width(), v.width());
    const QStringList order = ids(model->horizonalLauncherButtons());
    // Frames are taken before the turn to show that each button keeps its slot inside the strip;
    // only the box around them moves.
    QList<QRectF> slotFrames;
    for (KXLauncherButton *button : model->horizonalLauncherButtons())
        slotFrames.append(button->frame());

    // Still inside: nothing turns.
    placeBorderAt(controller, QPointF(v.x() + v.width() - border.width(), v.y() + 100));
    controller->launcherMainBttonDragged();
    EXPECT_TRUE(model->isOpen(1));
    EXPECT_FALSE(controller->translucentView()->isHidden());
    EXPECT_TRUE(controller->centerClearView()->isHidden());
    EXPECT_TRUE(controller->toggleButton(1)->isHidden());
    EXPECT_TRUE(controller->toggleButton(2)->isHidden());

    // One point past the edge, its left edge still on the screen: turned.
    placeBorderAt(controller, QPointF(v.x() + v.width() - border.width() + 1, v.y() + 100));
    // The turn happens during the drag and does not wait for the release. It leaves
    // turnAnimation() false, as that flag belongs to turns made by fitWindow().
    controller->launcherMainBttonDragged();
    EXPECT_TRUE(model->isOpen(2));
    EXPECT_FALSE(model->isOpen(1));
    EXPECT_EQ(model->horizonalToggleDirection(), 2);
    EXPECT_FALSE(controller->turnAnimation());

    controller->launcherMainBttonUp();
    EXPECT_TRUE(controller->translucentView()->isHidden());
    EXPECT_FALSE(controller->centerClearView()->isHidden());
    EXPECT_FALSE(controller->toggleButton(2)->isHidden());
    EXPECT_FALSE(controller->mainButtonDrag());
    EXPECT_FALSE(KXMenuWinCtrl::isShowWindow());
    ASSERT_TRUE(settle(controller));
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaOpenFrame(2));
    EXPECT_EQ(ids(model->horizonalLauncherButtons()), order);
    for (int i = 0; i < slotFrames.size(); ++i)
        EXPECT_EQ(model->horizonalLauncherButtons().at(i)->frame(), slotFrames.at(i)) << i;
    // The new side has also reached the preferences, so the next opening starts from it.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKey(KXHorizonalToggleDirectionPrefKey), 2);
}

TEST_F(LauncherStripAnimationTest, AStripWiderThanTheScreenIsShiftedNotTurned)
{
    KXLauncherCtrl *controller = openWith(8, 1, true, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    const QRectF v = mainVisibleFrame();
    const QRectF border = model->turnDirectionBorderFrame();
    if (border.width() <= v.width())
        GTEST_SKIP() << "the screen is wider than a full strip";

    // The left edge is 10 off the screen and the right edge lies beyond the other side. For a
    // screen of 1000 and a border of 1200 that is -10 to 1190, which calls for a shift.
    placeBorderAt(controller, QPointF(v.x() - 10, v.y() + 100));
    controller->launcherMainBttonDragged();
    EXPECT_TRUE(model->isOpen(1));
    controller->launcherMainBttonUp();
    EXPECT_TRUE(model->isOpen(1));
    EXPECT_FALSE(controller->turnAnimation());
    // After the release the window moves until the border's right edge meets the screen's, so that
    // the end of the open side is visible. In the example the border goes from -10 to -200.
    const qreal right = v.x() + v.width();
    EXPECT_TRUE(WindowTesting::spinUntil([&] {
        const QRectF b = borderOnScreen(controller);
        return qFuzzyCompare(b.x() + b.width(), right);
    }, 3000));
    EXPECT_TRUE(model->isOpen(1));
}

TEST_F(LauncherStripAnimationTest, AVerticalShiftComesFirstAndAHorizontalTurnWaitsForTheNextFit)
{
    KXLauncherCtrl *controller = openWith(2, 1, true, 8, 4, true);
    KXLauncherMdl *model = controller->winModel();
    const QRectF v = mainVisibleFrame();
    const QRectF border = model->turnDirectionBorderFrame();
    if (border.height() <= v.height())
        GTEST_SKIP() << "the screen is taller than a full strip";

    // Out on the right by 10 and out at the bottom by 10, so both axes need a correction at the
    // same time.
    placeBorderAt(controller, QPointF(v.x() + v.width() - border.width() + 10, v.y() - 10));
    const qreal x = controller->window()->frame().x();
    // One fit makes one correction, and the vertical one wins. With a screen height of 800 and a
    // border of 900, the border moves from -10 to -100, which puts its top edge at 800.
    controller->fitWindow();
    EXPECT_FALSE(controller->turnAnimation());
    const qreal top = v.y() + v.height();
    ASSERT_TRUE(WindowTesting::spinUntil([&] {
        const QRectF b = borderOnScreen(controller);
        return qFuzzyCompare(b.y() + b.height(), top);
    }, 3000));
    // The x position is untouched, so the strip still sticks out on the right and the second fit
    // has something to do.
    EXPECT_DOUBLE_EQ(controller->window()->frame().x(), x);
    EXPECT_TRUE(model->isOpen(1));

    // The next fit turns the strip, shown as a drag until the turn ends.
    controller->fitWindow();
    EXPECT_TRUE(controller->turnAnimation());
    EXPECT_TRUE(controller->runAnimation());
    EXPECT_TRUE(model->isOpen(2));
    EXPECT_FALSE(controller->translucentView()->isHidden());
    // The drag look is taken away by the end of the turn itself, as no release comes here to do
    // it.
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->turnAnimation(); }, 3000));
    EXPECT_FALSE(controller->mainButtonDrag());
    EXPECT_TRUE(controller->translucentView()->isHidden());
    EXPECT_FALSE(controller->centerClearView()->isHidden());
    EXPECT_TRUE(model->isOpen(4));
}

TEST_F(LauncherStripAnimationTest, AStripOpenedAtStartUpTurnsOnceItsButtonsHaveFadedIn)
{
    KXLauncherCtrl *controller = openWith(3, 1, false, 0, 4, false);
    KXLauncherMdl *model = controller->winModel();
    const QRectF v = mainVisibleFrame();
    // Opens the side in the model only, to measure the border as it will be once the strip is
    // open, then puts the state back before the real opening.
    model->setIsOpen(true, 1);
    const QRectF border = model->turnDirectionBorderFrame();
    model->setIsOpen(false, 1);
    placeBorderAt(controller, QPointF(v.x() + v.width() - border.width() + 20, v.y() + 100));

    controller->openButtonAreaAtStartup();
    EXPECT_TRUE(model->isOpen(1));
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->horizonalToggleAnimation(); }, 3000));
    // The box is fully grown and already past the edge by 20, yet the turn holds off until the
    // fade has ended, so the two animations don't overlap.
    EXPECT_TRUE(model->isOpen(1));
    ASSERT_TRUE(WindowTesting::spinUntil([&] { return !controller->horizonalFadeAnimation(); }, 3000));
    EXPECT_TRUE(model->isOpen(2));
    EXPECT_TRUE(controller->turnAnimation());
    ASSERT_TRUE(settle(controller));
    EXPECT_FALSE(controller->mainButtonDrag());
    EXPECT_TRUE(controller->translucentView()->isHidden());
    EXPECT_EQ(controller->horizonalBox()->frame(), model->buttonAreaOpenFrame(2));
}
