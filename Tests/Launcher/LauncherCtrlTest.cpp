/*
 * Exercises the launcher controller: where its window lands, which strips are open, what its menus
 * allow and which shortcut carries the news mark. The usual path is to write preferences with
 * store(), open the launcher so that it reads them, act on it, then check the model, the window or
 * the preferences written back. Preferences therefore have to be stored before open(), or be
 * reloaded explicitly. Tests that open the launcher more than once close it and flush deferred
 * deletions first, so that one round does not meet the objects of the last. The midpoint and frame
 * string tables call static functions and need no window.
 */
#include "Tests/Launcher/LauncherFixture.h"

#include "Launcher/KXLauncherMainButton.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "Platform/MenuItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Screens.h"
#include "Rss/KXRSSManager.h"

#include <QMenu>

namespace {

QRectF mainVisibleFrame()
{
    return platform::Screens::visibleFrame(platform::Screens::mainScreen());
}

// Placement is checked by the centre, because the window's size comes from the model and not from
// the saved frame.
QPointF windowCenter(KXLauncherCtrl *controller)
{
    return controller->window()->frame().center();
}

// The centre square's place on the screen.
QPointF centerSquareOrigin(KXLauncherCtrl *controller)
{
    // The window's own origin may move when a strip grows, so the box's offset inside the window
    // is added: an origin that moves by -50 must be matched by an offset that grows by 50. The y
    // axis points up here, so topLeft(), the corner with the smallest x and y, is the lower left
    // one on screen.
    return controller->window()->frame().topLeft() + controller->centerBox()->frame().topLeft();
}

// Finds the first item with this tag. Actions that are not platform::MenuItem fail the cast and
// are skipped. The menu keeps the item, and the result is null when no item has the tag, so
// callers must check it before use.
platform::MenuItem *centerItem(KXLauncherCtrl *controller, int tag)
{
    for (QAction *action : controller->centerButtonContextMenu()->actions()) {
        auto *item = dynamic_cast<platform::MenuItem *>(action);
        if (item && item->tag() == tag)
            return item;
    }
    return nullptr;
}

// A news source whose answer the test switches through need. It is handed over as a bare pointer,
// so it has to be unregistered before it goes out of scope.
class NewsManager : public KXRSSManager
{
public:
    bool needNotify() const override { return need; }
    bool need = false;
};

} // namespace

using LauncherPlacementTest = LauncherFixture;

// The midpoint of the rectangle decides, not its edges. A midpoint on one of the listed screens is
// kept; otherwise each coordinate that lies outside the third argument's screen is pulled to 50
// points inside the edge it passed, and the other coordinate is left alone.
TEST_F(LauncherPlacementTest, MidPointRuleTable)
{
    const QRectF screen(0, 0, 1000, 800);
    const QRectF second(1000, 0, 500, 800);
    struct Case
    {
        const char *name;
        QRectF rect;
        QList<QRectF> screens;
        QPointF expected;
    };
    // Off the left edge, the midpoint is (-500 + 100, 300 + 100) = (-400, 400), and x becomes 50
    // while y stays 400. The two rows with x = 1100 share the midpoint (1200, 400): it is kept
    // while the second screen, 1000 to 1500, is listed, and becomes 1000 - 50 = 950 once that
    // screen is missing.
    const Case cases[] = {
        {"inside", QRectF(400, 300, 200, 200), {screen}, QPointF(500, 400)},
        {"off the left edge", QRectF(-500, 300, 200, 200), {screen}, QPointF(50, 400)},
        {"off the right edge", QRectF(1200, 300, 200, 200), {screen}, QPointF(950, 400)},
        {"off the bottom edge", QRectF(400, -900, 200, 200), {screen}, QPointF(500, 50)},
        {"off the top edge", QRectF(400, 1000, 200, 200), {screen}, QPointF(500, 750)},
        {"off a corner", QRectF(-900, -900, 200, 200), {screen}, QPointF(50, 50)},
        // The right edge is not part of the screen, but is not beyond it either: the point stays.
        {"exactly on the right edge", QRectF(900, 300, 200, 200), {screen}, QPointF(1000, 400)},
        {"on another screen", QRectF(1100, 300, 200, 200), {screen, second}, QPointF(1200, 400)},
        {"on a screen that went away", QRectF(1100, 300, 200, 200), {screen}, QPointF(950, 400)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXLauncherCtrl::midPointIntoScreen(c.rect, c.screens, screen), c.expected) << c.name;
}

// Two spellings are accepted: plain numbers, where the first four are x, y, width and height and
// the rest are ignored, and the braced form. Fewer than four numbers, text that is not a number
// and a value too large for a double, such as 1e999, all give no rectangle instead of a partial
// one.
TEST_F(LauncherPlacementTest, SavedFrameStringsTable)
{
    struct Case
    {
        const char *text;
        std::optional<QRectF> expected;
    };
    const Case cases[] = {
        {"10 20 300 400 0 0 1024 768 ", QRectF(10, 20, 300, 400)},
        {"{{-5.5, 7}, {100, 50}}", QRectF(-5.5, 7, 100, 50)},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"1 2 3", std::nullopt},
        {"1e999 2 3 4", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXLauncherCtrl::rectFromSavedFrameString(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(LauncherPlacementTest, NoSavedFrameAndGarbageAreBothPlacedNearTheBottomRight)
{
    const QRectF v = mainVisibleFrame();
    const QPointF expected(v.x() + v.width() - 50, v.y() + 50);
    // Three ways of having no usable frame: nothing stored, a string that does not parse, and a
    // value that is not a string. All of them must end at the same default place.
    for (const QVariant &saved : {QVariant(), QVariant(QStringLiteral("not a frame")), QVariant(42)}) {
        store(KXResidentWindowFramePrefKey, saved);
        KXLauncherCtrl *controller = open();
        EXPECT_EQ(windowCenter(controller), expected) << saved.toString().toStdString();
        KXLauncherCtrl::closeWindow();
        // Deletions queued with deleteLater wait for an event loop, and this loop does not return
        // to one between rounds, so they are carried out by hand before the next launcher opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LauncherPlacementTest, SavedFramePlacesByItsMidpointOnlyAndIsWrittenOnClose)
{
    const QRectF v = mainVisibleFrame();
    const QPointF mid(v.x() + 300, v.y() + 250);
    // A 10 by 10 frame that starts 5 points before mid has its centre exactly at mid: 300 - 5 + 10
    // / 2 = 300. Its tiny size must not reach the window, which is why the size is compared with
    // the model's afterwards.
    store(KXResidentWindowFramePrefKey, QStringLiteral("%1 %2 10 10 0 0 800 600").arg(mid.x() - 5).arg(mid.y() - 5));
    KXLauncherCtrl *controller = open();
    EXPECT_EQ(windowCenter(controller), mid);
    EXPECT_EQ(controller->window()->frame().size(), controller->winModel()->windowFrame().size());

    // Off every screen: pulled to 50 points inside the visible frame.
    store(KXResidentWindowFramePrefKey, QStringLiteral("-9000 -9000 100 100"));
    // Reads the preference again while the window is open. The stored midpoint is (-8950, -8950),
    // off every screen, so both coordinates are clamped.
    controller->loadWindowPosition();
    EXPECT_EQ(windowCenter(controller), QPointF(v.x() + 50, v.y() + 50));

    KXLauncherCtrl::closeWindow();
    const std::optional<QRectF> saved = KXLauncherCtrl::rectFromSavedFrameString(
        platform::UserDefaults::standardUserDefaults().stringForKey(KXResidentWindowFramePrefKey));
    // Stops here when nothing readable was written, since the next line dereferences the optional.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->center(), QPointF(v.x() + 50, v.y() + 50));
}

using LauncherStripStateTest = LauncherFixture;

// The vertical side may be 3 or 4 and falls back to 4; the horizontal side may be 1 or 2 and falls
// back to 2. The open flags apply to the side that results, not to the stored value, so a stored 7
// with its flag set opens side 4. A number stored as text, such as "3", still counts.
TEST_F(LauncherStripStateTest, LoadToggleDirectionSanitises)
{
    struct Case
    {
        QVariant vertical, horizonal, verticalOpen, horizonalOpen;
        int expectedVertical, expectedHorizonal;
        QList<int> open;
    };
    const Case cases[] = {
        {7, QVariant(), true, true, 4, 2, {4, 2}},
        {3, 1, true, false, 3, 1, {3}},
        {4, 2, false, true, 4, 2, {2}},
        {-3, 5, false, false, 4, 2, {}},
        {QStringLiteral("3"), QStringLiteral("x"), true, true, 3, 2, {3, 2}},
    };
    for (const Case &c : cases) {
        store(KXVerticalToggleDirectionPrefKey, c.vertical);
        store(KXHorizonalToggleDirectionPrefKey, c.horizonal);
        store(KXVerticalOpenPrefKey, c.verticalOpen);
        store(KXHorizonalOpenPrefKey, c.horizonalOpen);
        KXLauncherCtrl *controller = open();
        KXLauncherMdl *model = controller->winModel();
        EXPECT_EQ(model->verticalToggleDirection(), c.expectedVertical) << c.vertical.toString().toStdString();
        EXPECT_EQ(model->horizonalToggleDirection(), c.expectedHorizonal) << c.horizonal.toString().toStdString();
        for (int direction = 1; direction <= 4; ++direction)
            EXPECT_EQ(model->isOpen(direction), c.open.contains(direction)) << direction;
        // Only the current side's toggle button of each axis shows.
        for (int direction = 1; direction <= 4; ++direction) {
            const bool current = direction == c.expectedVertical || direction == c.expectedHorizonal;
            EXPECT_EQ(controller->toggleButton(direction)->isHidden(), !current) << direction;
        }
        KXLauncherCtrl::closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing stores the sanitised sides back.
        EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKey(KXVerticalToggleDirectionPrefKey),
                  c.expectedVertical);
    }
}

// Both strips start closed, so any open one seen later was opened by the timer.
TEST_F(LauncherStripStateTest, StartupTimerOpensBothStripsAfterTwoSecondsUnlessTheUserActs)
{
    store(KXVerticalOpenPrefKey, false);
    store(KXHorizonalOpenPrefKey, false);
    store(KXHorizonalShortcutListPrefKey, entries(offerMany(2, QStringLiteral("H"))));
    KXLauncherCtrl *controller = open();
    KXLauncherMdl *model = controller->winModel();
    const QSizeF closedSize = controller->window()->frame().size();
    KXLauncherCtrl::startOpenTimerAtStartup();
    EXPECT_TRUE(controller->isOpenTimerRunning());
    // Stops short of the two seconds; the strips must still be closed at this point.
    WindowTesting::spinFor(1500);
    EXPECT_FALSE(model->isOpen(2));
    // Waits for the animation as well as the flags, because the model already reports a strip as
    // open while it is still moving, and the box and window are checked next.
    EXPECT_TRUE(WindowTesting::spinUntil([&] { return model->isOpen(2) && model->isOpen(4) && !controller->runAnimation(); }, 3000));
    EXPECT_FALSE(controller->horizonalButtonBox()->isHidden());
    EXPECT_GT(controller->window()->frame().width(), closedSize.width() - 1);

    // Opening the centre menu stops the timer.
    KXLauncherCtrl::closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    store(KXVerticalOpenPrefKey, false);
    store(KXHorizonalOpenPrefKey, false);
    controller = open();
    KXLauncherCtrl::startOpenTimerAtStartup();
    // Validating the items stands in for the menu being opened, and it is this step that cancels
    // the timer.
    platform::MenuItem::validateItems(controller->centerButtonContextMenu());
    EXPECT_FALSE(controller->isOpenTimerRunning());
    // Longer than the two second delay, so a timer that was still running would have opened the
    // strip by now.
    WindowTesting::spinFor(2300);
    EXPECT_FALSE(controller->winModel()->isOpen(2));
}

// With three shortcuts in each strip there is room in both, and the new shortcut goes to the
// vertical one, so only the height changes. Each shortcut added or removed changes the window by
// 100 points along its strip's axis, and the centre square must keep its place on the screen
// throughout.
TEST_F(LauncherStripStateTest, UpdateWindowKeepsTheCentreSquareStill)
{
    store(KXVerticalShortcutListPrefKey, entries(offerMany(3, QStringLiteral("V"))));
    store(KXHorizonalShortcutListPrefKey, entries(offerMany(3, QStringLiteral("H"))));
    KXLauncherCtrl *controller = open();
    const QPointF before = centerSquareOrigin(controller);
    const QRectF frameBefore = controller->window()->frame();

    offer(QStringLiteral("NEW"), QStringLiteral("1"));
    controller->addLauncherButton(*controller->buttonInfoWithAppID(QStringLiteral("NEW"), QStringLiteral("1")));
    EXPECT_EQ(centerSquareOrigin(controller), before);
    EXPECT_EQ(controller->window()->frame().height(), frameBefore.height() + 100);
    EXPECT_EQ(controller->window()->frame().width(), frameBefore.width());

    controller->deleteLauncherButtonWithAppID(QStringLiteral("H0"), QStringLiteral("0"));
    EXPECT_EQ(centerSquareOrigin(controller), before);
    EXPECT_EQ(controller->window()->frame().width(), frameBefore.width() - 100);
}

using LauncherMenuTest = LauncherFixture;

// Item 710 stands for the organiser's shortcut and is checked when that shortcut is present. It is
// enabled when there is room to add the shortcut or when it is there to be removed, and disabled
// during an animation. Item 720 has no shortcut in any row, so it depends on room and animation
// alone.
TEST_F(LauncherMenuTest, CentreMenuShortcutItemsValidationTable)
{
    struct Case
    {
        const char *name;
        bool organiserShortcut;
        bool full;
        bool animating;
        bool enabled710, checked710, enabled720;
    };
    const Case cases[] = {
        {"room, none present", false, false, false, true, false, true},
        {"room, organiser present", true, false, false, true, true, true},
        {"both strips full, none present", false, true, false, false, false, false},
        {"both strips full, organiser present", true, true, false, true, true, false},
        {"animating", true, false, true, false, true, false},
    };
    offer(KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN);
    for (const Case &c : cases) {
        // A strip is full at eight shortcuts. The horizontal list is made one short, so that the
        // eighth place can go either to the organiser or to H7: 7 + 1 = 8 in both full rows.
        // Otherwise the strips hold two shortcuts and one or two.
        auto vertical = offerMany(c.full ? 8 : 2, QStringLiteral("V"));
        auto horizonal = offerMany(c.full ? 7 : 1, QStringLiteral("H"));
        if (c.organiserShortcut) {
            horizonal.append({KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN});
        } else if (c.full) {
            offer(QStringLiteral("H7"), QStringLiteral("7"));
            horizonal.append({QStringLiteral("H7"), QStringLiteral("7")});
        }
        store(KXVerticalShortcutListPrefKey, entries(vertical));
        store(KXHorizonalShortcutListPrefKey, entries(horizonal));
        KXLauncherCtrl *controller = open();
        // Must be set before the menu is validated, since validation reads it. It is cleared again
        // before the window closes.
        controller->setTurnAnimation(c.animating);
        platform::MenuItem::validateItems(controller->centerButtonContextMenu());
        platform::MenuItem *item710 = centerItem(controller, 710);
        platform::MenuItem *item720 = centerItem(controller, 720);
        ASSERT_TRUE(item710 && item720);
        EXPECT_EQ(item710->isEnabled(), c.enabled710) << c.name;
        EXPECT_EQ(item710->isChecked(), c.checked710) << c.name;
        EXPECT_EQ(item720->isEnabled(), c.enabled720) << c.name;
        EXPECT_FALSE(item720->isChecked()) << c.name;
        // Every other item stays enabled, as does a shortcut's context menu.
        for (QAction *action : controller->centerButtonContextMenu()->actions()) {
            auto *item = dynamic_cast<platform::MenuItem *>(action);
            if (item && item->tag() != 710 && item->tag() != 720) {
                EXPECT_TRUE(item->isEnabled()) << c.name;
            }
        }
        QMenu *shortcutMenu = controller->winModel()->verticalLauncherButtons().first()->menu();
        platform::MenuItem::validateItems(shortcutMenu);
        for (QAction *action : shortcutMenu->actions())
            EXPECT_TRUE(action->isEnabled()) << c.name;
        controller->setTurnAnimation(false);
        KXLauncherCtrl::closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One action both adds and removes. The first call adds the shortcut to the vertical strip, opens
// that strip and stores the list; later calls find it present and ask first. An answer of 1001
// keeps it and 1000 removes it. The alert count shows that adding asked nothing.
TEST_F(LauncherMenuTest, OrganiserItemAddsThenRemovesAfterConfirmation)
{
    offer(KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN);
    store(KXVerticalShortcutListPrefKey, QVariantList());
    store(KXHorizonalShortcutListPrefKey, QVariantList());
    KXLauncherCtrl *controller = open();
    controller->performAction("addLaunchMainApplicationIcon", nullptr);
    EXPECT_EQ(storedIDs(KXVerticalShortcutListPrefKey), QStringList{QStringLiteral("LAUNCHFRN/221")});
    EXPECT_TRUE(controller->winModel()->isOpen(4));

    m_alertAnswer = 1001;
    controller->performAction("addLaunchMainApplicationIcon", nullptr);
    EXPECT_EQ(m_alerts, 1);
    EXPECT_TRUE(controller->isExistWithAppID(KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN));
    m_alertAnswer = 1000;
    controller->performAction("addLaunchMainApplicationIcon", nullptr);
    EXPECT_EQ(m_alerts, 2);
    EXPECT_FALSE(controller->isExistWithAppID(KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN));
    EXPECT_TRUE(storedIDs(KXVerticalShortcutListPrefKey).isEmpty());

    // Lumora's item with no Lumora function in the catalogue adds nothing.
    controller->performAction("addLaunchExhiboIcon", nullptr);
    EXPECT_TRUE(controller->winModel()->verticalLauncherButtons().isEmpty());
}

TEST_F(LauncherMenuTest, ClickingTheCentreAndAShortcutGoesToTheirOwners)
{
    const auto list = offerMany(1, QStringLiteral("H"));
    store(KXHorizonalShortcutListPrefKey, entries(list));
    store(KXHorizonalOpenPrefKey, true);
    KXLauncherCtrl *controller = open();
    KXLauncherButton *button = controller->winModel()->horizonalLauncherButtons().first();
    // The button has to sit in a view before its centre can be converted to window coordinates for
    // the click.
    ASSERT_TRUE(button->superview());
    EXPECT_EQ(button->buttonToolTip(), QStringLiteral("Func 0 tip"));
    const QPointF point = button->convertPointToView(button->bounds().center(), nullptr);
    // Press and release at the same point make a click and not a drag. The recorded launch holds
    // the application ID, the function ID and the type of the button it came from.
    WindowTesting::press(*controller->window(), point);
    WindowTesting::release(*controller->window(), point);
    ASSERT_EQ(m_launches.launches.size(), 1);
    EXPECT_EQ(m_launches.launches.first(),
              (QStringList{QStringLiteral("H0"), QStringLiteral("0"), QStringLiteral("KXLauncherButtonType")}));

    // The shortcut's context menu start item does the same.
    QMenu *menu = button->menu();
    ASSERT_TRUE(menu);
    menu->actions().first()->trigger();
    EXPECT_EQ(m_launches.launches.size(), 2);

    controller->performAction("showHelp", nullptr);
    EXPECT_EQ(m_launches.helpCount, 1);
}

// The mark needs both IDs to match: RSS/82 comes first in the horizontal strip but shares only the
// application ID, so RSS/81 behind it is marked. The vertical strip holds RSS/81 too and stays
// unmarked, because the horizontal strip is searched first and one shortcut is enough.
TEST_F(LauncherMenuTest, NewsMarkGoesToTheFirstNewsShortcutHorizontalFirst)
{
    offer(KXSelfFunctionAppIDRSS, KXSelfFunctionFuncIDRSS);
    offer(QStringLiteral("RSS"), QStringLiteral("82"));
    store(KXVerticalShortcutListPrefKey, entries({{QStringLiteral("RSS"), QStringLiteral("81")}}));
    store(KXHorizonalShortcutListPrefKey,
          entries({{QStringLiteral("RSS"), QStringLiteral("82")}, {QStringLiteral("RSS"), QStringLiteral("81")}}));
    KXLauncherCtrl *controller = open();
    KXLauncherMdl *model = controller->winModel();
    KXLauncherCtrl::addRSSNotify();
    EXPECT_FALSE(model->horizonalLauncherButtons().at(0)->isNotify());
    EXPECT_TRUE(model->horizonalLauncherButtons().at(1)->isNotify());
    EXPECT_FALSE(model->verticalLauncherButtons().at(0)->isNotify());
    KXLauncherCtrl::deleteRSSNotify();
    EXPECT_FALSE(model->horizonalLauncherButtons().at(1)->isNotify());

    // Pending news marks the shortcut again at every layout, and a layout never clears it.
    NewsManager news;
    news.need = true;
    KXRSSManager::setShared(&news);
    // Lays out without animation, so the result can be checked at once.
    controller->updateUIWithAnimation(false);
    EXPECT_TRUE(model->horizonalLauncherButtons().at(1)->isNotify());
    news.need = false;
    controller->updateUIWithAnimation(false);
    EXPECT_TRUE(model->horizonalLauncherButtons().at(1)->isNotify());
    // news is a local object; without this the shared pointer would outlive it.
    KXRSSManager::setShared(nullptr);
}
