#include "Launcher/KXLauncherMainButton.h"
#include "MainWin/KXMovableView.h"
#include "Tests/Windows/WindowTesting.h"

#include "Platform/Screens.h"
#include "Platform/Window.h"

#include <gtest/gtest.h>

#include <QScreen>

// Runs on two offscreen screens of different heights, one above the other (fixtures/
// stacked-screens.json): "Lower", primary, 1280 x 800, and "Upper", 1024 x 400, whose bottom edge
// is Lower's top edge, 100 points in from its left. In y-up points: Lower (0, 0, 1280, 800),
// Upper (100, 800, 1024, 400).
using namespace WindowTesting;
using platform::Screens;
using platform::Window;

TEST(StackedScreens, WindowFramesRoundTripOnBothScreens)
{
    ASSERT_EQ(Screens::frames(), (QList<QRectF>{QRectF(0, 0, 1280, 800), QRectF(100, 800, 1024, 400)}));
    struct Case
    {
        QRectF frame;
        QRect qt;
        const char *screen;
    };
    const Case cases[] = {
        {{200, 100, 300, 200}, {200, 900, 300, 200}, "Lower"},
        {{300, 900, 200, 100}, {300, 200, 200, 100}, "Upper"},
        {{150, 750, 100, 200}, {150, 250, 100, 200}, "Upper"},
    };
    for (const Case &c : cases) {
        Window window(c.frame, Window::Borderless, Window::Buffered, false);
        window.show();
        EXPECT_EQ(window.geometry(), c.qt) << c.screen;
        EXPECT_EQ(window.frame(), c.frame) << c.screen;
        EXPECT_EQ(window.screenFrame(), Screens::frame(Screens::screens().value(QString(c.screen) == "Lower" ? 0 : 1)))
            << c.screen;
        // The pointer comes back to the content point it was put on.
        placeCursor(window, {12, 34});
        EXPECT_EQ(window.mouseLocationOutsideOfEventStream(), QPointF(12, 34)) << c.screen;
    }
}

TEST(StackedScreens, MovableViewGoesOntoTheScreenAbove)
{
    Window window(QRectF(400, 500, 300, 200), Window::Borderless, Window::Buffered, false);
    auto *view = new KXMovableView(QRectF(0, 0, 300, 200));
    window.contentView()->addSubview(view);
    window.show();
    press(window, {50, 50});
    EXPECT_TRUE(view->isDown());
    EXPECT_EQ(view->initialLocation(), QPointF(50, 50));
    // 400 points up and 20 to the left: the top passes Lower's top, and Upper spans the centre.
    drag(window, {30, 450});
    EXPECT_EQ(window.frame().topLeft(), QPointF(380, 900));
    release(window, {30, 450});
    EXPECT_FALSE(view->isDown());
}

TEST(StackedScreens, MovableViewStopsUnderTheTopWithNothingAbove)
{
    // Centre x 75: Upper starts at 100, so nothing lies above.
    Window window(QRectF(0, 500, 150, 200), Window::Borderless, Window::Buffered, false);
    auto *view = new KXMovableView(QRectF(0, 0, 150, 200));
    window.contentView()->addSubview(view);
    window.show();
    press(window, {50, 50});
    drag(window, {70, 450});
    EXPECT_EQ(window.frame().topLeft(), QPointF(20, 600));
    // Sideways it moves freely, even off the screen.
    drag(window, {-100, 50});
    EXPECT_EQ(window.frame().topLeft(), QPointF(-130, 600));
    release(window, {-100, 50});
}

TEST(StackedScreens, LauncherCentreFollowsOntoTheScreenAbove)
{
    Window window(QRectF(400, 400, 292, 292), Window::Borderless, Window::Buffered, false);
    auto *button = new KXLauncherMainButton(QRectF(121, 121, 50, 50));
    window.contentView()->addSubview(button);
    window.show();
    press(window, {146, 146});
    drag(window, {146, 746});
    EXPECT_EQ(window.frame().topLeft(), QPointF(400, 1000));
    release(window, {146, 146});
}

TEST(StackedScreens, ScreenAboveTestComparesWholePoints)
{
    const QRectF lower(0, 0, 1280, 800);
    const QList<QRectF> frames{lower, QRectF(100, 800, 1024, 400)};
    // Centre 99.9 drops to 99: left of Upper.
    EXPECT_FALSE(KXMovableView::hasScreenAboveWindow(QRectF(49.9, 0, 100, 100), lower, frames));
    EXPECT_TRUE(KXMovableView::hasScreenAboveWindow(QRectF(50, 0, 100, 100), lower, frames));
    // Upper's bottom 800.5 reads as 800, level with the top of a screen ending at 800.9.
    EXPECT_TRUE(KXMovableView::hasScreenAboveWindow(QRectF(500, 0, 100, 100), QRectF(0, 0, 1280, 800.9),
                                                    {lower, QRectF(100, 800.5, 1024, 400)}));
    // A single screen never has one above.
    EXPECT_FALSE(KXMovableView::hasScreenAboveWindow(QRectF(500, 0, 100, 100), lower, {QRectF(100, 800, 1024, 400)}));
}
