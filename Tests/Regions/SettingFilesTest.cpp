/*
 * Checks the static readers and writers of the menu's own settings file and the readers of the
 * setup tool's records. All of them work on property lists inside the private root, which the
 * tests rewrite or delete between calls to show that values come from disk each time. The news
 * clear count from the fixture tells whether a write was treated as a change of region.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Define/KXDefine.h"
#include "Setting/KXPWSetupManager.h"
#include "Setting/KXSettingFileManager.h"

#include "Platform/PropertyList.h"

#include <QDir>
#include <QFile>

using SettingFilesTest = RegionFixture;

namespace {

const QString kSetupInfoPath = QStringLiteral("/Library/Preferences/orj.morva.PWT.SetupInfo.plist");
const QString kSendInfoPath = QStringLiteral("/Library/Caches/orj.morva.PWT.sendInfo.plist");

} // namespace

TEST_F(SettingFilesTest, SettingFileIsReadAnewOnEveryQuestion)
{
    EXPECT_EQ(KXSettingFileManager::residenceID(), "asia");
    EXPECT_EQ(KXSettingFileManager::areaID(), "JP");
    EXPECT_EQ(KXSettingFileManager::installVersion(), "2.0.1");
    EXPECT_TRUE(KXSettingFileManager::sendInfoAgree());
    EXPECT_TRUE(KXSettingFileManager::selectRegion());

    // Values of the wrong kind: the number 3 is no text, so the residence reads as null, and the
    // missing AREA does too. For the flags 1 counts as true, but 2 does not.
    platform::PropertyList::writeFile(m_root.path(KXSettingplistPath),
                                      QVariantMap{{"RES", qlonglong(3)}, {"sendAgreeInfo", qlonglong(2)},
                                                  {"SelectRegion", qlonglong(1)}});
    EXPECT_TRUE(KXSettingFileManager::residenceID().isNull());
    EXPECT_TRUE(KXSettingFileManager::areaID().isNull());
    EXPECT_FALSE(KXSettingFileManager::sendInfoAgree());
    EXPECT_TRUE(KXSettingFileManager::selectRegion());

    QFile::remove(m_root.path(KXSettingplistPath));
    EXPECT_TRUE(KXSettingFileManager::installVersion().isNull());
    EXPECT_FALSE(KXSettingFileManager::sendInfoAgree());
    EXPECT_FALSE(KXSettingFileManager::selectRegion());
}

TEST_F(SettingFilesTest, SettingWritersMakeTheFolderKeepOtherKeysAndClearNewsOnChange)
{
    QDir(m_root.path("/Library/Preferences/Morva")).removeRecursively();
    EXPECT_TRUE(KXSettingFileManager::makeSettingDirectory());
    EXPECT_TRUE(QFileInfo(m_root.path(KXSettingFolderPath)).isDir());
    // Asking again for a folder that already exists is a success.
    EXPECT_TRUE(KXSettingFileManager::makeSettingDirectory());

    // The count rises only when the stored value changes: first eu gives 1, eu again stays at 1,
    // DE and then FR give 3. The refused null area neither changes the value nor counts.
    EXPECT_TRUE(KXSettingFileManager::saveResidenceID("eu"));
    EXPECT_EQ(m_newsClears, 1); // no value stored before
    EXPECT_TRUE(KXSettingFileManager::saveResidenceID("eu"));
    EXPECT_EQ(m_newsClears, 1);
    EXPECT_TRUE(KXSettingFileManager::saveAreaID("DE"));
    EXPECT_TRUE(KXSettingFileManager::saveAreaID("FR"));
    EXPECT_EQ(m_newsClears, 3);
    EXPECT_FALSE(KXSettingFileManager::saveAreaID(QString()));
    EXPECT_EQ(KXSettingFileManager::areaID(), "FR");
    EXPECT_EQ(m_newsClears, 3);

    // The rewritten file lacks RES, so the save has to add it while INSTALLVERSION and AREA stay
    // as they are.
    platform::PropertyList::writeFile(m_root.path(KXSettingplistPath),
                                      QVariantMap{{"INSTALLVERSION", "3.0"}, {"AREA", "FR"}});
    EXPECT_TRUE(KXSettingFileManager::saveResidenceID("eu"));
    const QVariantMap stored = platform::PropertyList::readDictionary(m_root.path(KXSettingplistPath));
    EXPECT_EQ(stored, (QVariantMap{{"INSTALLVERSION", "3.0"}, {"AREA", "FR"}, {"RES", "eu"}}));
}

TEST_F(SettingFilesTest, SettingFolderNeedsItsParents)
{
    // Only the last folder is created, never its parents. With those gone the save fails as well,
    // and a failed save clears no news.
    QDir(m_root.path("/Library/Preferences")).removeRecursively();
    EXPECT_FALSE(KXSettingFileManager::makeSettingDirectory());
    EXPECT_FALSE(KXSettingFileManager::saveResidenceID("eu"));
    EXPECT_FALSE(QFileInfo::exists(m_root.path("/Library/Preferences")));
    EXPECT_EQ(m_newsClears, 0);
}

TEST_F(SettingFilesTest, SetupToolRecord)
{
    EXPECT_EQ(KXPWSetupManager::deviceID(), "PX-101");
    EXPECT_EQ(KXPWSetupManager::installTime(), QVariant(631152000.0));
    EXPECT_EQ(KXPWSetupManager::areaID(), "JP");
    EXPECT_EQ(KXPWSetupManager::userReg(), QVariant(qlonglong(0)));
    EXPECT_TRUE(KXPWSetupManager::sendInfoAgree());

    struct Case { QVariantMap record; QString residence; };
    // AREA of exactly JP turns a stored RES into asia, whatever it says. Without RES the answer is
    // null even for JP, and lower case jp leaves eu unchanged.
    const Case cases[] = {
        {{{"AREA", "JP"}, {"RES", "eu"}}, "asia"},
        {{{"AREA", "JP"}}, QString()},
        {{{"AREA", "DE"}, {"RES", "eu"}}, "eu"},
        {{{"RES", "eu"}}, "eu"},
        {{{"AREA", "jp"}, {"RES", "eu"}}, "eu"},
    };
    for (const Case &c : cases) {
        platform::PropertyList::writeFile(m_root.path(kSetupInfoPath), c.record);
        EXPECT_EQ(KXPWSetupManager::residenceID(), c.residence) << c.record.value("AREA").toString().toStdString();
        // An empty and a null QString compare equal, so nullness is checked separately.
        EXPECT_EQ(KXPWSetupManager::residenceID().isNull(), c.residence.isNull());
    }

    // With the setup record gone, texts come back null and the other values as invalid variants.
    // Agreement is kept in its own file, where 2 again does not count as true.
    QFile::remove(m_root.path(kSetupInfoPath));
    platform::PropertyList::writeFile(m_root.path(kSendInfoPath), QVariantMap{{"sendInfoAgree", qlonglong(2)}});
    EXPECT_TRUE(KXPWSetupManager::deviceID().isNull());
    EXPECT_FALSE(KXPWSetupManager::installTime().isValid());
    EXPECT_FALSE(KXPWSetupManager::userReg().isValid());
    EXPECT_FALSE(KXPWSetupManager::sendInfoAgree());
}
