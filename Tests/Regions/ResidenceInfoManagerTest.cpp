/*
 * Checks how the residence list is read from its XML file and how lookups and the displayed pair
 * are chosen from it. Most tests read the fixture list through one helper, while others first
 * replace or remove the file in the private root, or change the bundle's language string, before
 * reading. The order of residences in the file matters throughout, because ambiguous or unknown
 * IDs are settled by the first match.
 */
#include "Tests/Regions/RegionFixture.h"

#include "Define/KXDefine.h"
#include "Region/KXResidenceInfoManager.h"

#include "Platform/PropertyList.h"

#include <QFile>

using KXResidenceInfoManagerTest = RegionFixture;

namespace {

// The fixture list: asia (JP, SG, Others), eu (DE, SG, Others), na (US, CA) through an XInclude.
KXResidenceInfoManager fixtureManager()
{
    KXResidenceInfoManager manager;
    manager.readResidenceInfoFromPath(KXResidenceInfoPath);
    return manager;
}

} // namespace

// Residences carry a name in the interface language beside the English one. The third residence
// comes from an included file, so its presence also shows that XInclude is followed.
TEST_F(KXResidenceInfoManagerTest, ReadsResidencesAndAreasWithBothNames)
{
    const KXResidenceInfoManager manager = fixtureManager();
    EXPECT_EQ(manager.format(), "1");
    EXPECT_EQ(manager.version(), "1.02");
    const QList<KXResidenceInfoPtr> residences = manager.residenceList();
    ASSERT_EQ(residences.size(), 3);
    EXPECT_EQ(residences.at(0)->residenceID(), "asia");
    EXPECT_EQ(residences.at(0)->residenceName(), QString::fromUtf8("アジア")); // interface language "JA"
    EXPECT_EQ(residences.at(0)->residenceENName(), "Asia");
    EXPECT_EQ(residences.at(0)->residenceDisplayName(), QString::fromUtf8("アジア"));
    EXPECT_EQ(residences.at(2)->residenceID(), "na");
    ASSERT_EQ(residences.at(2)->areaList().size(), 2);
    EXPECT_EQ(residences.at(2)->areaList().at(1)->areaENName(), "Canada");
    EXPECT_EQ(residences.at(2)->areaList().at(1)->residenceAreaDisplayName(), QString::fromUtf8("カナダ"));

    // Lookup by name compares the interface language name only, so "Europe" finds nothing here.
    // Lookups hand back the same shared object that the list holds, not an equal copy.
    EXPECT_EQ(manager.residenceWithName(QString::fromUtf8("ヨーロッパ")), residences.at(1));
    EXPECT_EQ(manager.residenceWithName("Europe"), nullptr);
    EXPECT_EQ(manager.residenceWithID("eu"), residences.at(1));
    EXPECT_EQ(manager.residenceWithID(QString()), nullptr);
    // SG exists in asia and in eu; the search runs in list order and returns the area of asia.
    EXPECT_EQ(manager.residenceAreaInfoWithAreaID("SG"), residences.at(0)->areaList().at(1));
    EXPECT_TRUE(residences.at(1)->isAreaID("DE"));
    EXPECT_FALSE(residences.at(1)->isAreaID("JP"));
    EXPECT_FALSE(residences.at(1)->isAreaID(QString()));
    EXPECT_EQ(residences.at(1)->residenceAreaInfoWithAreaID(""), nullptr);
}

// The area is searched first in the named residence, then in the others. A known residence is kept
// even when the area comes from elsewhere: eu with JP shows eu and 日本. An unknown residence gives
// way to the first one having the area, and with neither known the first residence and its
// "Others" are shown.
TEST_F(KXResidenceInfoManagerTest, DisplayPair)
{
    struct Case { QString residence; QString area; QString shownResidence; QString shownAreaName; };
    const Case cases[] = {
        {"asia", "JP", "asia", "日本"},
        {"eu", "JP", "eu", "日本"},                 // an area of another residence, as found
        {"xx", "DE", "eu", "ドイツ"},                // the first residence that has the area
        {"xx", "SG", "asia", "シンガポール"},
        {"xx", "yy", "asia", "その他"},              // the first residence and its "Others"
        {QString(), QString(), "asia", "その他"},
        {"eu", "yy", "eu", "その他の国"},            // the residence's own "Others"
        {"na", QString(), "na", QString()},        // no "Others" there
    };
    const KXResidenceInfoManager manager = fixtureManager();
    for (const Case &c : cases) {
        KXResidenceInfoPtr residence;
        // Starts with a stale area to prove that the output is overwritten even when no area is
        // found, as for na, where it must come back null.
        KXResidenceAreaInfoPtr area = std::make_shared<KXResidenceAreaInfo>("stale", "stale", "stale");
        manager.getDisplayResidenceInfo(&residence, &area, c.residence, c.area);
        ASSERT_TRUE(residence) << c.residence.toStdString() << "/" << c.area.toStdString();
        EXPECT_EQ(residence->residenceID(), c.shownResidence) << c.residence.toStdString() << "/" << c.area.toStdString();
        // A null area is turned into a null string so that it can be compared with the expected
        // name.
        EXPECT_EQ(area ? area->areaName() : QString(), c.shownAreaName)
            << c.residence.toStdString() << "/" << c.area.toStdString();
    }
}

TEST_F(KXResidenceInfoManagerTest, EmptyListShowsNothing)
{
    QFile::remove(m_root.path(KXResidenceInfoPath));
    const KXResidenceInfoManager manager = fixtureManager();
    EXPECT_TRUE(manager.residenceList().isEmpty());
    // Both outputs hold objects beforehand; with no residences to choose from they must be reset
    // to null, not left as they were.
    KXResidenceInfoPtr residence = std::make_shared<KXResidenceInfo>("x", "x", "x", QList<KXResidenceAreaInfoPtr>());
    KXResidenceAreaInfoPtr area = std::make_shared<KXResidenceAreaInfo>("x", "x", "x");
    manager.getDisplayResidenceInfo(&residence, &area, "asia", "JP");
    EXPECT_EQ(residence, nullptr);
    EXPECT_EQ(area, nullptr);
    // Null output pointers are accepted, and this call only has to return.
    manager.getDisplayResidenceInfo(nullptr, nullptr, "asia", "JP");
}

TEST_F(KXResidenceInfoManagerTest, RereadingReplacesTheListAndBadFilesEmptyIt)
{
    KXResidenceInfoManager manager = fixtureManager();
    ASSERT_EQ(manager.residenceList().size(), 3);
    // The first file is cut off; the second is well formed but has a byte that is not valid UTF-8.
    // Its format of 2 must not be kept either, because a failed read clears the whole earlier
    // result.
    for (const QByteArray &bytes : {QByteArray("<residence_inf><residence_set>"),
                                    QByteArray("<residence_inf><format>2</format><residence_set><residence id=\"\xc3\"/>"
                                               "</residence_set></residence_inf>")}) {
        m_root.write(KXResidenceInfoPath, bytes);
        manager.readResidenceInfoFromPath(KXResidenceInfoPath);
        EXPECT_TRUE(manager.residenceList().isEmpty());
        EXPECT_TRUE(manager.format().isEmpty());
    }
    m_root.write(KXResidenceInfoPath, "<residence_inf><residence_set><residence id=\"r\"><name_set>"
                                      "<name lang=\"EN\">R</name></name_set></residence></residence_set></residence_inf>");
    manager.readResidenceInfoFromPath(KXResidenceInfoPath);
    ASSERT_EQ(manager.residenceList().size(), 1);
    // With no name in the interface language the name stays null and does not fall back to the
    // English one. The missing area set gives an empty list.
    EXPECT_TRUE(manager.residenceList().first()->residenceName().isNull());
    EXPECT_EQ(manager.residenceList().first()->residenceENName(), "R");
    EXPECT_TRUE(manager.residenceList().first()->areaList().isEmpty());
}

TEST_F(KXResidenceInfoManagerTest, LanguageCodeCannotChangeTheQuery)
{
    // Placed between the quotes of a condition on lang, this value would read @lang='JA' or
    // @lang='EN' and match both names.
    platform::PropertyList::writeFile(bundlePath() + "/Contents/Resources/ja.lproj/Localizable.strings",
                                      QVariantMap{{"LANGUAGE_STRING", "JA' or @lang='EN"}});
    // Spliced into the query, this code would pick the English names.
    const KXResidenceInfoManager manager = fixtureManager();
    ASSERT_EQ(manager.residenceList().size(), 3);
    // A code that is not a plain language tag yields no local name at all, while the English names
    // and the list itself are still read.
    for (const KXResidenceInfoPtr &residence : manager.residenceList())
        EXPECT_TRUE(residence->residenceName().isNull()) << residence->residenceName().toStdString();
    EXPECT_EQ(manager.residenceList().first()->residenceENName(), "Asia");
}
