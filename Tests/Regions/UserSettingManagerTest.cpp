/*
 * Checks the user's stored region when it is absent, saved, cleared or of a wrong type. Values are
 * read back through KXUserSettingManager and through a second UserDefaults, while m_newsClears
 * counts the saves.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Share/Classes/KXShareDefine.h"
#include "Region/KXUserSettingManager.h"

#include "Platform/UserDefaults.h"

using KXUserSettingManagerTest = RegionFixture;

TEST_F(KXUserSettingManagerTest, StoredRegionRoundTripsAndEverySaveClearsTheNews)
{
    EXPECT_TRUE(KXUserSettingManager::residenceID().isNull());
    EXPECT_TRUE(KXUserSettingManager::areaID().isNull());

    KXUserSettingManager::saveResidenceID("asia");
    // An unchanged value counts too: two equal residences and one area give 3 clears.
    KXUserSettingManager::saveResidenceID("asia");
    KXUserSettingManager::saveAreaID("JP");
    EXPECT_EQ(m_newsClears, 3);
    EXPECT_EQ(KXUserSettingManager::residenceID(), "asia");
    EXPECT_EQ(KXUserSettingManager::areaID(), "JP");

    // Synchronised: another reader of the domain sees both keys.
    platform::UserDefaults other(KXVantoMenuPreferenceDomain);
    EXPECT_EQ(other.stringForKey("ResidenceID"), "asia");
    EXPECT_EQ(other.stringForKey("AreaID"), "JP");

    // Saving null makes the area absent again and is the fourth clear.
    KXUserSettingManager::saveAreaID(QString());
    EXPECT_TRUE(KXUserSettingManager::areaID().isNull());
    EXPECT_EQ(m_newsClears, 4);
}

TEST_F(KXUserSettingManagerTest, StoredRegionOfAnotherTypeReadsAsAbsent)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Planted directly: 7 must not be read as "7".
    defaults.setInteger("ResidenceID", 7);
    defaults.setObject("AreaID", QVariantList{"JP"});
    EXPECT_TRUE(KXUserSettingManager::residenceID().isNull());
    EXPECT_TRUE(KXUserSettingManager::areaID().isNull());
}
