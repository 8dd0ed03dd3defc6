/*
 * Loads the demo root and the lists of the built bundle through the real managers and checks that
 * they refer to each other consistently. Residence and area IDs from the settings must exist in
 * the residence list, and the saved choice is then used to load the login list. The remaining
 * checks query the regional lists and the registration data of the demo device.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Define/KXDefine.h"
#include "Region/KXKTPrnPlusListManager.h"
#include "Region/KXLoginListManager.h"
#include "Setting/KXPWSetupManager.h"
#include "Region/KXRZCOListManager.h"
#include "Region/KXResidenceInfoManager.h"
#include "Region/KXRetailPhotoListManager.h"
#include "Setting/KXSettingFileManager.h"
#include "Setting/KXUserRegInfoManager.h"
#include "Region/KXUserSettingManager.h"

#include "Platform/Bundle.h"

using DemoRootTest = RegionFixture;

// The demo root and the lists shipped in the bundle agree with each other.
TEST_F(DemoRootTest, ShippedListsAndDemoFilesFitTogether)
{
    // Both locations are set before any manager is used, so that every file read below comes from
    // the demo data.
    qputenv("VANTO_SYSTEM_ROOT", REGION_DEMO_ROOT);
    platform::Bundle::setMainBundlePath(REGION_BUILT_BUNDLE);

    KXResidenceInfoManager residences;
    residences.readResidenceInfoFromPath(KXResidenceInfoPath);
    ASSERT_EQ(residences.residenceList().size(), 3);
    for (const KXResidenceInfoPtr &residence : residences.residenceList()) {
        EXPECT_FALSE(residence->residenceENName().isEmpty());
        EXPECT_TRUE(residence->isAreaID(KXOthersAreaID)) << residence->residenceID().toStdString();
    }
    for (const auto &[residence, area] : {std::pair(KXSettingFileManager::residenceID(), KXSettingFileManager::areaID()),
                                          std::pair(KXPWSetupManager::residenceID(), KXPWSetupManager::areaID())}) {
        // Fatal, because the next line dereferences the residence that was found.
        ASSERT_TRUE(residences.residenceWithID(residence)) << residence.toStdString();
        EXPECT_TRUE(residences.residenceWithID(residence)->isAreaID(area)) << area.toStdString();
    }

    // Residence and area are saved before updateData(), so the login list is loaded with the demo
    // choice already in place.
    KXUserSettingManager::saveResidenceID(KXSettingFileManager::residenceID());
    KXUserSettingManager::saveAreaID(KXSettingFileManager::areaID());
    KXLoginListManager::shareManager()->updateData();
    // Starts at a value that differs from the expected 2, so the check proves that the call filled
    // it in.
    qint32 loginType = -1;
    EXPECT_TRUE(KXLoginListManager::shareManager()->isAvailableModelType("MFP", &loginType));
    EXPECT_EQ(loginType, 2);
    KXRetailPhotoListManager retail;
    retail.readResidenceInfoFromPath(KXRPFilePath);
    EXPECT_TRUE(retail.isDisplayWithResidenceID("na", "US"));
    EXPECT_TRUE(KXRZCOListManager::isAvailableResidence("na", "US"));
    EXPECT_TRUE(KXKTPrnPlusListManager::isAvailableResidence("na", "US"));
    // The same residence with another area is refused, so the list decides by area and not by
    // residence alone.
    EXPECT_FALSE(KXKTPrnPlusListManager::isAvailableResidence("na", "CA"));

    const std::optional<QVariantMap> model = KXUserRegInfoManager().modelInfo(KXPWSetupManager::deviceID(), 2);
    // Fatal, because the optional is dereferenced next.
    ASSERT_TRUE(model);
    EXPECT_EQ(model->value("KuBLoginGroupNumber"), "2");
    EXPECT_TRUE(KXUserRegInfoManager().modelInfo(KXPWSetupManager::deviceID(), 7));
}
