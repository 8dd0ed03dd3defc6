#include "SystemUtilities/KXSystemUtility.h"
#include "Platform/Screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Runs on two offscreen screens: "Left" 1440x900 at (0, 0), primary, and "Right" 1280x1024 at
// (1440, 100) in Qt coordinates (see fixtures/two-screens.json).
using platform::Screens;

TEST(Screens, ListsThePrimaryScreenFirstWithFramesInYUpPoints)
{
    const QList<QScreen *> screens = Screens::screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens.first(), QGuiApplication::primaryScreen());
    EXPECT_EQ(screens.first()->name(), "Left");
    EXPECT_EQ(Screens::frame(screens[0]), QRectF(0, 0, 1440, 900));
    // Its top (Qt y 100) lies 100 points below the primary's top, so its bottom is 224 below 0.
    EXPECT_EQ(Screens::frame(screens[1]), QRectF(1440, -224, 1280, 1024));
    EXPECT_EQ(Screens::frames(), (QList<QRectF>{QRectF(0, 0, 1440, 900), QRectF(1440, -224, 1280, 1024)}));
    EXPECT_TRUE(Screens::frame(nullptr).isNull());
}

TEST(Screens, AdapterFlipsAtThePrimaryScreensLowerEdgeBothWays)
{
    struct Case
    {
        QRectF qt;
        QRectF up;
    };
    const Case cases[] = {
        {{0, 0, 1440, 900}, {0, 0, 1440, 900}},
        {{100, 100, 200, 50}, {100, 750, 200, 50}},
        {{0, 880, 10, 20}, {0, 0, 10, 20}},
        {{1500, 1000, 100, 100}, {1500, -200, 100, 100}},
        {{-50, -30, 40, 30}, {-50, 900, 40, 30}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Screens::fromQt(c.qt), c.up) << c.qt.x() << "," << c.qt.y();
        EXPECT_EQ(Screens::toQt(c.up), c.qt) << c.up.x() << "," << c.up.y();
    }
    EXPECT_EQ(Screens::fromQt(QPointF(10, 0)), QPointF(10, 900));
    EXPECT_EQ(Screens::fromQt(QPointF(10, 900)), QPointF(10, 0));
    EXPECT_EQ(Screens::toQt(QPointF(2000, -100)), QPointF(2000, 1000));
}

TEST(Screens, MainScreenIsTheActiveWindowsScreenElseThePrimary)
{
    EXPECT_EQ(Screens::mainScreen(), QGuiApplication::primaryScreen());

    QScreen *right = Screens::screens().at(1);
    QWidget window;
    window.setGeometry(1600, 300, 200, 200);
    window.show();
    window.activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (QGuiApplication::focusWindow() != window.windowHandle() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
    EXPECT_EQ(Screens::mainScreen(), right);

    window.close();
    window.hide();
}

TEST(Screens, FitFrameIntoScreenKeepsFramesOnAnyScreenAndMovesOthersOntoTheGivenOrMain)
{
    QScreen *right = Screens::screens().at(1);
    // 100 x 100 on the right screen: kept whatever screen is given.
    const QRectF onRight(2000, 0, 100, 100);
    EXPECT_EQ(KXSystemUtility::fitFrameIntoScreen(onRight, nullptr), onRight);
    // Lost below both screens: onto the main (primary) screen, or onto the given one.
    const QRectF lost(1500, -3000, 100, 100);
    EXPECT_EQ(KXSystemUtility::fitFrameIntoScreen(lost, nullptr), QRectF(1340, 0, 100, 100));
    EXPECT_EQ(KXSystemUtility::fitFrameIntoScreen(lost, right), QRectF(1500, -224, 100, 100));
}
