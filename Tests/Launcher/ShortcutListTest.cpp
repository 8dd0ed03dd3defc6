/*
 * Checks how shortcuts get into the launcher strips and out again, and that buttons and stored
 * lists stay in step. Tests prepare the stored lists and the catalogue, open the window, then add,
 * remove or rebuild and compare ids() with storedIDs(). A strip holds at most eight shortcuts, and
 * one shortcut may sit in only one of the two strips.
 */
#include "Tests/Launcher/LauncherFixture.h"

#include "Launcher/KXLauncherShortcutList.h"
#include "Platform/MenuItem.h"
#include "Platform/NotificationCenter.h"

#include <QMenu>

namespace {

// Finds the entry by its action string, so the visible text may change freely. Plain QAction
// objects fail the cast and are passed over; without a match the result is null.
platform::MenuItem *removeItem(KXLauncherButton *button)
{
    for (QAction *action : button->menu()->actions()) {
        auto *item = dynamic_cast<platform::MenuItem *>(action);
        if (item && item->action() == "selectRemoveButtonMenuItem")
            return item;
    }
    return nullptr;
}

} // namespace

using ShortcutListTest = LauncherFixture;

TEST_F(ShortcutListTest, LoadingTakesTheFirstEightAndSkipsWhatTheCatalogueLacks)
{
    auto vertical = offerMany(10, QStringLiteral("V"));
    // V1 stays in the stored list but is gone from the catalogue, so it uses up one of the eight
    // places and yields no button.
    m_catalogue.remove(QStringLiteral("V1/1"));
    QVariantList stored = entries(vertical);
    stored.insert(2, QStringLiteral("not an entry"));
    store(KXVerticalShortcutListPrefKey, stored);
    // An entry with an empty function ID gives no button either.
    store(KXHorizonalShortcutListPrefKey, entries({{QStringLiteral("H"), QString()}}));
    KXLauncherCtrl *controller = open();
    // Eleven entries: the first eight are considered (V0, V1, the garbage, V2..V6), two of them skipped.
    EXPECT_EQ(ids(controller->winModel()->verticalLauncherButtons()),
              (QStringList{"V0/0", "V2/2", "V3/3", "V4/4", "V5/5", "V6/6"}));
    EXPECT_TRUE(controller->winModel()->horizonalLauncherButtons().isEmpty());
    // The preferences keep the skipped entries until the next save drops them.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().arrayForKey(KXVerticalShortcutListPrefKey).size(), 11);
    // Saving writes what the strips hold, so the two skipped entries go, and so do V7 to V9, which
    // were never loaded.
    controller->saveLauncherPreference();
    EXPECT_EQ(storedIDs(KXVerticalShortcutListPrefKey), (QStringList{"V0/0", "V2/2", "V3/3", "V4/4", "V5/5", "V6/6"}));
    EXPECT_TRUE(storedIDs(KXHorizonalShortcutListPrefKey).isEmpty());
}

TEST_F(ShortcutListTest, AddedShortcutIsStoredAtOnceAndSurvivesARebuild)
{
    // The full vertical strip leaves the horizontal one as the only place for the new shortcut.
    store(KXVerticalShortcutListPrefKey, entries(offerMany(8, QStringLiteral("V"))));
    store(KXHorizonalShortcutListPrefKey, entries(offerMany(2, QStringLiteral("H"))));
    struct Case
    {
        int horizonalDirection;
        QStringList expected;
    };
    // On side 1 the new shortcut goes to the end of the list, on side 2 to the front.
    const Case cases[] = {
        {1, {"H0/0", "H1/1", "NEW/1"}},
        {2, {"NEW/1", "H0/0", "H1/1"}},
    };
    offer(QStringLiteral("NEW"), QStringLiteral("1"));
    for (const Case &c : cases) {
        // Stored afresh for each case, because the case before has left NEW in the list.
        store(KXHorizonalShortcutListPrefKey, entries({{"H0", "0"}, {"H1", "1"}}));
        store(KXHorizonalToggleDirectionPrefKey, c.horizonalDirection);
        store(KXHorizonalOpenPrefKey, false);
        KXLauncherCtrl *controller = open();
        ASSERT_TRUE(KXLauncherCtrl::isAbleAddButtonWithAppID(QStringLiteral("NEW"), QStringLiteral("1")));
        controller->addLauncherButton(*controller->buttonInfoWithAppID(QStringLiteral("NEW"), QStringLiteral("1")));
        EXPECT_EQ(ids(controller->winModel()->horizonalLauncherButtons()), c.expected);
        // Stored at once, and the strip opened.
        EXPECT_EQ(storedIDs(KXHorizonalShortcutListPrefKey), c.expected);
        EXPECT_TRUE(controller->winModel()->isOpen(c.horizonalDirection));
        // There is still room for more, so the refusal comes from the shortcut being there
        // already.
        EXPECT_FALSE(KXLauncherCtrl::isAbleAddButtonWithAppID(QStringLiteral("NEW"), QStringLiteral("1")));

        // The notification makes the launcher rebuild its buttons; the new one must come back in
        // the same place.
        platform::NotificationCenter::defaultCenter().postNotification(KXLocalDataDidUpdateNotification);
        EXPECT_EQ(ids(controller->winModel()->horizonalLauncherButtons()), c.expected);
        // The old controller has to be gone before the next case, so that open() builds one from
        // the changed preferences.
        KXLauncherCtrl::closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShortcutListTest, RemovalAsksOncePerKindAndIsStoredAtOnce)
{
    store(KXVerticalShortcutListPrefKey, entries(offerMany(3, QStringLiteral("V"))));
    KXLauncherCtrl *controller = open();
    KXLauncherMdl *model = controller->winModel();

    // A refusal keeps the button and is not remembered, so the next attempt asks again.
    m_alertAnswer = 1001;
    removeItem(model->verticalLauncherButtons().at(0))->trigger();
    EXPECT_EQ(m_alerts, 1);
    EXPECT_EQ(model->verticalLauncherButtons().size(), 3);
    removeItem(model->verticalLauncherButtons().at(0))->trigger();
    EXPECT_EQ(m_alerts, 2);

    // Once confirmed, the question is not put again for menu removals: the next trigger removes V1
    // while the count stays at 3.
    m_alertAnswer = 1000;
    removeItem(model->verticalLauncherButtons().at(0))->trigger();
    EXPECT_EQ(m_alerts, 3);
    EXPECT_EQ(ids(model->verticalLauncherButtons()), (QStringList{"V1/1", "V2/2"}));
    EXPECT_EQ(storedIDs(KXVerticalShortcutListPrefKey), (QStringList{"V1/1", "V2/2"}));
    removeItem(model->verticalLauncherButtons().at(0))->trigger();
    EXPECT_EQ(m_alerts, 3);
    EXPECT_EQ(storedIDs(KXVerticalShortcutListPrefKey), (QStringList{"V2/2"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A removal by dragging out asks on its own.
    EXPECT_TRUE(controller->showRemoveShortCutMessage(0));
    EXPECT_EQ(m_alerts, 4);
    EXPECT_TRUE(controller->showRemoveShortCutMessage(0));
    EXPECT_EQ(m_alerts, 4);
    EXPECT_TRUE(controller->showRemoveShortCutMessage(7));

    // Rebuilt from the catalogue, the removed shortcuts stay away.
    platform::NotificationCenter::defaultCenter().postNotification(KXLocalDataDidUpdateNotification);
    EXPECT_EQ(ids(model->verticalLauncherButtons()), QStringList{"V2/2"});
}

// The window is never opened here, so the static check has no buttons to look at and must read the
// preferences.
TEST_F(ShortcutListTest, CanAddFromTheStoredListsWhileTheWindowIsClosed)
{
    const QString a = QStringLiteral("A");
    const QString f = QStringLiteral("1");
    EXPECT_FALSE(KXLauncherCtrl::isAbleAddButtonWithAppID(QString(), f));
    // A missing list allows anything.
    EXPECT_TRUE(KXLauncherCtrl::isAbleAddButtonWithAppID(a, f));
    QList<std::pair<QString, QString>> eight;
    for (int i = 0; i < 8; ++i)
        eight.append({QStringLiteral("X%1").arg(i), QStringLiteral("1")});
    store(KXVerticalShortcutListPrefKey, entries(eight));
    store(KXHorizonalShortcutListPrefKey, entries({{a, f}}));
    // The vertical list is full but the horizontal one has room, so A/1 is refused only as a
    // duplicate, while B/1 may be added.
    EXPECT_FALSE(KXLauncherCtrl::isAbleAddButtonWithAppID(a, f));
    EXPECT_TRUE(KXLauncherCtrl::isAbleAddButtonWithAppID(QStringLiteral("B"), f));
    QList<std::pair<QString, QString>> horizonal = eight;
    // Changing the function ID makes A/2 a different shortcut from A/1. Now both lists hold eight,
    // and B/1 is refused for lack of room.
    horizonal[0] = {a, QStringLiteral("2")};
    store(KXHorizonalShortcutListPrefKey, entries(horizonal));
    EXPECT_FALSE(KXLauncherCtrl::isAbleAddButtonWithAppID(QStringLiteral("B"), f));
    EXPECT_TRUE(KXLauncherShortcutList::hasRoom(7));
    EXPECT_FALSE(KXLauncherShortcutList::hasRoom(8));
}

TEST_F(ShortcutListTest, BothStripsFullAddsNothing)
{
    store(KXVerticalShortcutListPrefKey, entries(offerMany(8, QStringLiteral("V"))));
    store(KXHorizonalShortcutListPrefKey, entries(offerMany(8, QStringLiteral("H"))));
    offer(QStringLiteral("NEW"), QStringLiteral("1"));
    KXLauncherCtrl *controller = open();
    // The call does not check beforehand whether adding is possible; with 8 and 8 it has to leave
    // both strips as they are.
    controller->addLauncherButton(*controller->buttonInfoWithAppID(QStringLiteral("NEW"), QStringLiteral("1")));
    EXPECT_FALSE(controller->isExistWithAppID(QStringLiteral("NEW"), QStringLiteral("1")));
    EXPECT_EQ(controller->winModel()->verticalLauncherButtons().size(), 8);
    EXPECT_EQ(controller->winModel()->horizonalLauncherButtons().size(), 8);
}

TEST_F(ShortcutListTest, DescriptionWithoutAReadableIconHoldsOnlyTheIDs)
{
    offer(QStringLiteral("A"), QStringLiteral("1"));
    KXLauncherCtrl *controller = open();
    std::optional<QVariantMap> info = controller->buttonInfoWithAppID(QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->value(QStringLiteral("toolTip")).toString(), QStringLiteral("Func 1 tip"));
    EXPECT_FALSE(info->value(QStringLiteral("icon")).value<QImage>().isNull());
    // Overwrites the icon under the same path. The second call sees the change, so the picture is
    // read anew for each description.
    m_root.write(KXIconPath + QStringLiteral("a.png"), "not a picture");
    info = controller->buttonInfoWithAppID(QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(info);
    // The tooltip is left out together with the icon. QVariantMap sorts its keys, so the order
    // compared here is fixed.
    EXPECT_EQ(info->keys(), (QStringList{"appID", "funcID"}));
    // An empty function ID and a function the catalogue does not know both give no description at
    // all, unlike a missing picture.
    EXPECT_FALSE(controller->buttonInfoWithAppID(QStringLiteral("A"), QString()));
    EXPECT_FALSE(controller->buttonInfoWithAppID(QStringLiteral("B"), QStringLiteral("1")));
}
