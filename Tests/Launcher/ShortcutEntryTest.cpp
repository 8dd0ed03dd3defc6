/*
 * Writes a list of good and malformed shortcut entries to the preferences and checks what the
 * shortcut list reads back from it, entry by entry.
 */
#include "Launcher/KXLauncherShortcutList.h"

#include "Define/KXDefine.h"
#include "Platform/UserDefaults.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QVariantMap>

// A stored entry is read only when both of its IDs are strings; otherwise it is the empty entry.
TEST(ShortcutEntry, BothIDsMustBeStrings)
{
    TestRoot root;
    // A domain of its own keeps the list written here apart from the launcher's preferences.
    platform::UserDefaults::setStandardDomain("ork.test.shortcutEntries");
    const struct
    {
        const char *name;
        QVariant value;
        QString appID;
        QString funcID;
    } cases[] = {
        {"both strings", QVariantMap{{KXShortcutAppIDPrefKey, "mKTE"}, {KXShortcutFuncIDPrefKey, "Single"}}, "mKTE", "Single"},
        {"function ID a number", QVariantMap{{KXShortcutAppIDPrefKey, "mKTE"}, {KXShortcutFuncIDPrefKey, qlonglong(81)}}, {}, {}},
        {"application ID a number", QVariantMap{{KXShortcutAppIDPrefKey, qlonglong(1)}, {KXShortcutFuncIDPrefKey, "81"}}, {}, {}},
        {"function ID missing", QVariantMap{{KXShortcutAppIDPrefKey, "mKTE"}}, {}, {}},
        {"not a dictionary", QVariantList{"mKTE", "Single"}, {}, {}},
    };
    // All cases go into one list in table order, so that index i in the result belongs to
    // cases[i].
    QVariantList stored;
    for (const auto &c : cases)
        stored.append(c.value);
    platform::UserDefaults::standardUserDefaults().setObject("VerticalShortcutList", stored);
    const QList<KXLauncherShortcutList::Entry> entries = KXLauncherShortcutList::storedEntries("VerticalShortcutList");
    // A malformed entry keeps its place as an empty one and is not dropped. The check must stop
    // the test on a mismatch, because the loop indexes both lists.
    ASSERT_EQ(entries.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].appID, cases[i].appID) << cases[i].name;
        EXPECT_EQ(entries[i].funcID, cases[i].funcID) << cases[i].name;
    }
    platform::UserDefaults::setStandardDomain(QString());
}
