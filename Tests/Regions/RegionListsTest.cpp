#include "Tests/Regions/RegionFixture.h"

#include "Define/KXDefine.h"
#include "Region/KXKTPrnPlusListManager.h"
#include "Region/KXLoginListManager.h"
#include "Region/KXRZCOListManager.h"
#include "Region/KXRetailPhotoListManager.h"
#include "Region/KXUserSettingManager.h"

#include <QFile>

using RegionListsTest = RegionFixture;

namespace {

struct LoginCase
{
    const char *residence;
    const char *area;
    const char *model;
    bool available;
    qint32 loginType;
};

} // namespace

// The fixture list: DEFAULT (IJ 1), asia (DEFAULT: IJ 4; JP: IJ 2, LP 3, IJ 9; SG: LP " 6 "), DEFAULT (IJ 5).
TEST_F(RegionListsTest, LoginListChoosesTheStoredIDOrTheLastDefaultBeforeIt)
{
    KXLoginListManager *manager = KXLoginListManager::shareManager();
    manager->updateData();
    ASSERT_EQ(manager->residenceInfoList().size(), 3);

    const LoginCase cases[] = {
        {"asia", "JP", "IJ", true, 2},  // listed after a DEFAULT residence, first IJ of the area
        {"asia", "JP", "LP", true, 3},
        {"asia", "SG", "LP", true, 6},  // the text read as an integer
        {"asia", "SG", "IJ", false, -1},
        {"asia", "DE", "IJ", true, 4},  // area DEFAULT of the stored residence
        {"eu", "DE", "IJ", true, 5},    // the later DEFAULT residence replaces the earlier
        {"eu", "DE", "SC", true, 0},    // no digits read as 0
        {"eu", "DE", "LP", false, -1},
        {"asia", "", "IJ", false, -1},
        {"", "JP", "IJ", false, -1},
        {"asia", "JP", "", false, -1},
    };
    for (const LoginCase &c : cases) {
        KXUserSettingManager::saveResidenceID(c.residence);
        KXUserSettingManager::saveAreaID(c.area);
        qint32 loginType = 77;
        EXPECT_EQ(manager->isAvailableModelType(c.model, &loginType), c.available)
            << c.residence << "/" << c.area << "/" << c.model;
        EXPECT_EQ(loginType, c.loginType) << c.residence << "/" << c.area << "/" << c.model;
    }
    EXPECT_TRUE(manager->isAvailableModelType("IJ", nullptr));
}

TEST_F(RegionListsTest, LoginListIsReadOnceUntilUpdated)
{
    KXLoginListManager *manager = KXLoginListManager::shareManager();
    manager->updateData();
    KXUserSettingManager::saveResidenceID("asia");
    KXUserSettingManager::saveAreaID("JP");

    writeResource("LoginList", "<login_inf><residence_set>");
    EXPECT_TRUE(manager->isAvailableModelType("IJ", nullptr));
    manager->updateData();
    qint32 loginType = 0;
    EXPECT_FALSE(manager->isAvailableModelType("IJ", &loginType));
    EXPECT_EQ(loginType, -1);
    EXPECT_TRUE(manager->residenceInfoList().isEmpty());
}

namespace {

struct AvailabilityCase
{
    const char *residence;
    const char *area;
    bool retail;
    bool service; // the cloud and photo-print lists (same fixture)
};

} // namespace

// Retail: asia (JP, SG), eu (DEFAULT), DEFAULT (DEFAULT), na (no areas).
// Services: asia (SG), asia (JP), eu (DEFAULT), DEFAULT (DEFAULT), na included by XInclude.
TEST_F(RegionListsTest, AvailabilityOverTheThreeLists)
{
    KXRetailPhotoListManager retail;
    retail.readResidenceInfoFromPath(KXRPFilePath);
    ASSERT_EQ(retail.residenceList().size(), 4);

    const AvailabilityCase cases[] = {
        {"asia", "JP", true, true},   // the services try every residence of that ID
        {"asia", "SG", true, true},
        {"asia", "DE", false, false},
        {"eu", "FR", true, true},     // area DEFAULT: any area of that residence
        {"eu", "", false, false},
        {"ap", "JP", false, false},   // DEFAULT is never taken for the residence
        {"DEFAULT", "JP", true, true},
        {"na", "US", false, false},   // no areas; the services never follow the XInclude
        {"ASIA", "JP", false, false}, // exact comparison
        {"", "JP", false, false},
    };
    for (const AvailabilityCase &c : cases) {
        EXPECT_EQ(retail.isDisplayWithResidenceID(c.residence, c.area), c.retail) << c.residence << "/" << c.area;
        EXPECT_EQ(KXRZCOListManager::isAvailableResidence(c.residence, c.area), c.service)
            << c.residence << "/" << c.area;
        EXPECT_EQ(KXKTPrnPlusListManager::isAvailableResidence(c.residence, c.area), c.service)
            << c.residence << "/" << c.area;
    }
    EXPECT_FALSE(retail.isDisplayWithResidenceID(QString(), "JP"));
    EXPECT_FALSE(retail.isDisplayWithResidenceID("asia", QString()));
    EXPECT_EQ(KXRZCOListManager::residenceModels().size(), 4);
}

TEST_F(RegionListsTest, TheServiceListsAreReadOnEveryQuestion)
{
    EXPECT_FALSE(KXRZCOListManager::isAvailableResidence("na", "CA"));
    writeResource("RZCOList", "<rtl_inf><residence_set><residence id=\"na\"><area_set><area id=\"CA\"/>"
                              "</area_set></residence></residence_set></rtl_inf>");
    EXPECT_TRUE(KXRZCOListManager::isAvailableResidence("na", "CA"));
    EXPECT_FALSE(KXKTPrnPlusListManager::isAvailableResidence("na", "CA"));
}

TEST_F(RegionListsTest, MissingMalformedOrNonUtf8ListsAnswerNo)
{
    KXUserSettingManager::saveResidenceID("asia");
    KXUserSettingManager::saveAreaID("JP");
    const QByteArray bad[] = {
        QByteArray(),                                               // missing
        "<rtl_inf><residence_set><residence id=\"asia\">",          // truncated
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rtl_inf><residence_set><residence id=\"asia\xff\">"
        "<area_set><area id=\"JP\"/></area_set></residence></residence_set></rtl_inf>", // not UTF-8
        "<rtl_inf><residence_set><residence id=\"asia\"><area_set>"
        "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"nowhere\"/>"
        "</area_set></residence></residence_set></rtl_inf>",          // failing XInclude
    };
    for (const QByteArray &bytes : bad) {
        for (const char *name : {"RZCOList", "KTPrnPlusList", "LoginList"}) {
            const QString path = writeResource(name, bytes);
            if (bytes.isNull())
                QFile::remove(path);
        }
        const QString retailPath = m_root.write(KXRPFilePath, bytes);
        if (bytes.isNull())
            QFile::remove(retailPath);

        KXRetailPhotoListManager retail;
        retail.readResidenceInfoFromPath(KXRPFilePath);
        KXLoginListManager::shareManager()->updateData();
        EXPECT_FALSE(retail.isDisplayWithResidenceID("asia", "JP"));
        EXPECT_TRUE(retail.residenceList().isEmpty());
        EXPECT_FALSE(KXRZCOListManager::isAvailableResidence("asia", "JP"));
        EXPECT_FALSE(KXKTPrnPlusListManager::isAvailableResidence("asia", "JP"));
        EXPECT_FALSE(KXLoginListManager::shareManager()->isAvailableModelType("IJ", nullptr));
    }
}
