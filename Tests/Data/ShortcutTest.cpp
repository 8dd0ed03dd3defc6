/*
 * Checks the vertical and the horizontal shortcut strip kept in the preferences: how stale entries
 * are cleaned out, when a list is written back and how default entries fill the strips. A test
 * stores its lists, then either runs a whole rebuild with updateLocalData() or calls one
 * maintenance step directly, and compares the stored result as text. The direct calls work on the
 * catalogue of an earlier rebuild, so one has to come first. File stamps show whether the
 * preferences were written at all.
 */
#include "Tests/Data/DataFixture.h"

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"

#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>

using namespace platform;

namespace {

// The shortcut work runs on a catalogue rebuilt with no device selected (the default file).
class Shortcuts : public DataFixture
{
protected:
    // The request for the default menu is switched off, because a rebuild that finds it set would
    // replace the lists a test has stored.
    void SetUp() override
    {
        DataFixture::SetUp();
        select(QString(), QString());
        setApplyDefaultMenu(false);
    }
    static void setApplyDefaultMenu(bool apply)
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setBool(KXIsApplyDefaultShortcutPrefKey, apply);
        defaults.synchronize();
    }
    // The direction decides where new entries go. Vertical 4 and horizonal 1 put them at the end,
    // vertical 3 and horizonal 2 in front.
    static void setDirections(qint64 vertical, qint64 horizonal)
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setInteger(KXVerticalToggleDirectionPrefKey, vertical);
        defaults.setInteger(KXHorizonalToggleDirectionPrefKey, horizonal);
        defaults.synchronize();
    }
    static QString range(const char *prefix, int from, int to)
    {
        QStringList entries;
        // Counts down when from is the greater: range("h", 8, 1) starts with APP/h8 and ends with
        // APP/h1, the order that results from putting h1 to h8 in front one by one.
        for (int i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i)
            entries << QStringLiteral("APP/%1%2").arg(prefix).arg(i);
        return entries.join(' ');
    }
    static KXDataManager *dataManager() { return KXDataManager::sharedManager(); }
};

// A file replaced by a new one gets another inode, and one written in place gets another time, so
// the two together catch either way of saving.
struct FileStamp
{
    ino_t inode = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    struct stat info{};
    if (::stat(path.toUtf8().constData(), &info) != 0)
        return {};
    // The seconds are widened before the multiplication, so the product is computed in 64 bits: 2
    // s and 5 ns give 2000000005.
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

} // namespace

TEST_F(Shortcuts, CleaningRewritesTheManualViewerAndDropsVanishedEntries)
{
    // One entry for each outcome: AboutInk is rewritten to ONLINEMANUAL/402, f1 stays, GONE is no
    // known application, and nope is no entry of APP. In the other list Intro becomes 403, while
    // Other has no counterpart and is dropped.
    storeShortcuts(KXVerticalShortcutListPrefKey, shortcuts({"mHW_/AboutInk", "APP/f1", "GONE/1", "APP/nope"}));
    storeShortcuts(KXHorizonalShortcutListPrefKey, shortcuts({"mHW_/Intro", "mHW_/Other"}));
    dataManager()->updateLocalData();
    EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), "ONLINEMANUAL/402 APP/f1");
    EXPECT_EQ(shortcutText(KXHorizonalShortcutListPrefKey), "ONLINEMANUAL/403");

    // A rewrite alone is stored, although the length stays.
    storeShortcuts(KXVerticalShortcutListPrefKey, shortcuts({"APP/f2", "mHW_/AboutInk"}));
    // Called without a rebuild; it uses the catalogue made above.
    dataManager()->maintenanceShortCutPref();
    EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), "APP/f2 ONLINEMANUAL/402");
}

TEST_F(Shortcuts, AnUnchangedListIsNotWritten)
{
    QVariantList list = shortcuts({"APP/f1", "APP/h3"});
    // The extra key marks the entry: if cleaning built entries anew instead of keeping them, the
    // key would be lost.
    QVariantMap withExtra = list.first().toMap();
    withExtra.insert("Extra", qlonglong(7));
    list.first() = withExtra;
    storeShortcuts(KXVerticalShortcutListPrefKey, list);
    dataManager()->updateLocalData();
    ASSERT_EQ(storedShortcuts(KXVerticalShortcutListPrefKey), list) << "entries are kept as they were stored";

    const QString file = UserDefaults::preferencesFilePath(KXVantoMenuPreferenceDomain);
    // Taken after the rebuild, which may itself write to this file.
    const FileStamp before = stampOf(file);
    dataManager()->maintenanceShortCutDic(list, KXVerticalShortcutListPrefKey);
    EXPECT_EQ(stampOf(file), before);
}

TEST_F(Shortcuts, TheDefaultShortcutsFillEightOfEachStripFromTheMaster)
{
    const struct
    {
        const char *name;
        qint64 verticalDirection, horizonalDirection;
        QString vertical, horizonal;
    } cases[] = {
        {"new entries at the end of the vertical strip, in front on the horizontal", 4, 2, range("f", 1, 8), range("h", 8, 1)},
        {"the other sides", 3, 1, range("f", 8, 1), range("h", 1, 8)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // APP/x1 is not in the expected text, so the default menu replaces a strip and does not
        // add to it.
        storeShortcuts(KXVerticalShortcutListPrefKey, shortcuts({"APP/x1"}));
        setDirections(c.verticalDirection, c.horizonalDirection);
        // Set again for each row, since the rebuild clears the request once it has been carried
        // out.
        setApplyDefaultMenu(true);
        dataManager()->updateLocalData();
        EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), c.vertical);
        EXPECT_EQ(shortcutText(KXHorizonalShortcutListPrefKey), c.horizonal);
        EXPECT_FALSE(UserDefaults(KXVantoMenuPreferenceDomain).boolForKey(KXIsApplyDefaultShortcutPrefKey));
    }

    // Without the request the lists stay as they are.
    storeShortcuts(KXVerticalShortcutListPrefKey, shortcuts({"APP/x1"}));
    dataManager()->updateLocalData();
    EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), "APP/x1");
}

TEST_F(Shortcuts, AddingDefaultsNeverRepeatsAnEntryNorGrowsAStripPastEight)
{
    // Makes the catalogue from which addDefaultShortCut() takes its candidates.
    dataManager()->updateLocalData();
    // Candidates in category order: h1..h10 (order 0), nope, f1..f10 (order 1), x1 (order 2).
    storeShortcuts(KXVerticalShortcutListPrefKey, shortcuts({"APP/f2"}));
    storeShortcuts(KXHorizonalShortcutListPrefKey, shortcuts({"APP/f1", "APP/h1"}));
    // The vertical strip holds f2 and has room for seven: h1 is skipped because the other strip
    // has it, and h2 to h8 fill it. The horizontal strip has room for six: h9 and h10, then f3 to
    // f6, as nope, f1 and f2 are passed over. Each goes in front, so the last one added, f6, comes
    // first.
    dataManager()->addDefaultShortCut();
    EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), "APP/f2 " + range("h", 2, 8));
    // The horizontal pass goes on where the full vertical strip stopped, new entries in front.
    EXPECT_EQ(shortcutText(KXHorizonalShortcutListPrefKey), range("f", 6, 3) + " APP/h10 APP/h9 APP/f1 APP/h1");

    // Full strips stay untouched.
    const QString file = UserDefaults::preferencesFilePath(KXVantoMenuPreferenceDomain);
    const FileStamp before = stampOf(file);
    dataManager()->addDefaultShortCut();
    EXPECT_EQ(stampOf(file), before);

    storeShortcuts(KXVerticalShortcutListPrefKey, {});
    storeShortcuts(KXHorizonalShortcutListPrefKey, {});
    // Both strips now add at the end. From empty, h1 to h8 fill the vertical one, and h9, h10 and
    // f1 to f6 make up the eight of the horizontal one.
    setDirections(4, 1);
    dataManager()->addDefaultShortCut();
    EXPECT_EQ(shortcutText(KXVerticalShortcutListPrefKey), range("h", 1, 8));
    EXPECT_EQ(shortcutText(KXHorizonalShortcutListPrefKey), "APP/h9 APP/h10 " + range("f", 1, 6));
}
