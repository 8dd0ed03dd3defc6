/*
 * Checks how the shared install manager merges application lists read one after another. Entries
 * are looked up by key, and a later list replaces the entries it names and leaves the others
 * alone. Unreadable lists change nothing. Keys are made unique because the manager outlives a
 * single test.
 */
#include "Tests/Catalogue/CatalogueFixture.h"

#include "Define/KXDefine.h"
#include "Devices/KXInstallInfoManager.h"
#include "Share/Classes/KXInstalledApp.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

class InstallInfo : public CatalogueFixture
{
};

TEST_F(InstallInfo, EntriesAreAddedOrReplacedNeverRemoved)
{
    KXInstallInfoManager *manager = KXInstallInfoManager::sharedManager();
    ASSERT_EQ(manager, KXInstallInfoManager::sharedManager());
    const QString photo = uniqueKey("Photo");
    const QString scan = uniqueKey("Scan");
    writeAppBundle("/Applications/Morva/Photo 2.app", "2.1.0.5");
    // Photo.app is listed but never created, so its path is known while its version is null. The
    // number 42 as a path checks that a wrongly typed value is treated as absent.
    installApps({{photo, QVariantMap{{"AppName", "Photo"}, {"AppPath", "/Applications/Morva/Photo.app"},
                                     {"judgeAppPath", "/Library/Morva/Check.bundle"}}},
                 {scan, QVariantMap{{"AppName", "Scan"}, {"AppPath", 42}}}});

    ASSERT_TRUE(manager->isInatalledApp(photo));
    EXPECT_EQ(manager->installedAppInfo(photo)->appName(), "Photo");
    EXPECT_EQ(manager->inatalledAppPath(photo), m_root.root() + "/Applications/Morva/Photo.app");
    EXPECT_EQ(manager->inatalledAppCheckModPath(photo), m_root.root() + "/Library/Morva/Check.bundle");
    EXPECT_TRUE(manager->installedAppInfo(photo)->version().isNull()) << "no bundle there";
    EXPECT_TRUE(manager->inatalledAppPath(scan).isNull()) << "a path that is not a string";
    EXPECT_TRUE(manager->inatalledAppCheckModPath(scan).isNull());
    EXPECT_FALSE(manager->isInatalledApp(uniqueKey("Nothing")));
    EXPECT_TRUE(manager->inatalledAppPath(uniqueKey("Nothing")).isNull());

    // This list names only photo and omits judgeAppPath. The null module path afterwards shows
    // that an entry is replaced whole, not merged field by field.
    installApps({{photo, QVariantMap{{"AppName", "Photo 2"}, {"AppPath", "/Applications/Morva/Photo 2.app"}}}});
    EXPECT_EQ(manager->installedAppInfo(photo)->appName(), "Photo 2");
    EXPECT_EQ(manager->installedAppInfo(photo)->version(), "2.1.0");
    EXPECT_TRUE(manager->inatalledAppCheckModPath(photo).isNull());
    EXPECT_TRUE(manager->isInatalledApp(scan)) << "entries are never removed";

    // One file is cut off in mid-XML and the other does not exist. Neither may disturb the entries
    // already held.
    m_root.write("/Library/broken.plist", "<plist><dict>");
    manager->readFromPath("/Library/broken.plist");
    manager->readFromPath("/Library/none.plist");
    EXPECT_EQ(manager->installedAppInfo(photo)->appName(), "Photo 2");
}
