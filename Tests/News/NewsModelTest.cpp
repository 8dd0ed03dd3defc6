/*
 * Checks how cached feeds, stored dates and feed lists turn into the news a user sees. Single
 * feeds go through readTitles(), which hands one file to a provider without the manager; tests of
 * site choice and order write cache files and let a KXRSSManager of their own read them. The feed
 * list tests call the parser directly on bytes. Cases that differ in one detail are tables of
 * parameters, and their names become part of the test names.
 */
#include "Tests/News/NewsFixture.h"

#include "Define/KXDefine.h"
#include "Region/KXUserSettingManager.h"
#include "Rss/KXRSSListProviderInfo.h"
#include "Rss/KXRSSManager.h"
#include "Rss/KXUpdateRSSInfo.h"

#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using NewsModelTest = NewsFixture;

// Keeps the order of the items, so comparing the result checks the sorting as well as the choice.
QStringList titles(const QList<std::shared_ptr<KXRSSItem>> &items)
{
    QStringList all;
    for (const auto &item : items)
        all << item->title();
    return all;
}

// Items of one feed that survive reading, by title.
QStringList readTitles(const QByteArray &xml)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("feed.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        ADD_FAILURE() << "cannot write the feed";
    // Writes out what QFile still buffers; the provider opens the same path next and could
    // otherwise find it empty or cut short.
    file.close();
    KXRSSProviderInfo provider(QStringLiteral("ETC"));
    // The date comes from the manager, whose clock NewsFixture holds at noon on 20 June 2025, so
    // expiry does not depend on the day the test runs.
    provider.addFeedInfo(path, QStringLiteral("0"), KXRSSManager::currentDate());
    return titles(provider.allItems());
}

// The name ends up in the test's name, so it has to be unique in the table and made of letters and
// digits.
struct ItemCase
{
    const char *name;
    QByteArray itemXml;
    bool kept;
};

class ItemValidityTest : public NewsFixture, public ::testing::WithParamInterface<ItemCase>
{
};

TEST_P(ItemValidityTest, KeepsOnlyValidItems)
{
    // The anchor is a valid item, so the feed still has something to give when the item under test
    // is dropped.
    const QByteArray xml = "<rss xmlns:oblx=\"x\"><channel><title>C</title>" + GetParam().itemXml
        + item("anchor", "Tue, 10 Jun 2025 04:00:00 GMT") + "</channel></rss>";
    EXPECT_EQ(readTitles(xml).contains("x"), GetParam().kept);
}

// The table is built before a fixture object exists, which works because item() is static. The
// date limit is tested on both sides: 23:59:59 on 31 December 2999 is kept, one second later is
// not. A period that cannot be read drops the item just as one that has passed does.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemValidityTest,
    ::testing::Values(
        ItemCase{"Plain", NewsFixture::item("x", "Tue, 10 Jun 2025 04:00:00 GMT"), true},
        ItemCase{"NoTitle", "<item><pubDate>Tue, 10 Jun 2025 04:00:00 GMT</pubDate></item>", false},
        ItemCase{"EmptyTitle", NewsFixture::item("", "Tue, 10 Jun 2025 04:00:00 GMT"), false},
        ItemCase{"NoDate", NewsFixture::item("x", QByteArray()), false},
        ItemCase{"DateSoon", NewsFixture::item("x", "soon"), false},
        ItemCase{"LastMomentBefore3000", NewsFixture::item("x", "Tue, 31 Dec 2999 23:59:59 GMT"), true},
        ItemCase{"At3000", NewsFixture::item("x", "Wed, 01 Jan 3000 00:00:00 GMT"), false},
        ItemCase{"UnreadablePeriod", NewsFixture::item("x", "Tue, 10 Jun 2025 04:00:00 GMT", "<oblx:period>later</oblx:period>"), false},
        ItemCase{"Expired", NewsFixture::item("x", "Tue, 10 Jun 2025 04:00:00 GMT", "<oblx:period>2025-06-19T00:00:00Z</oblx:period>"), false},
        ItemCase{"NotYetExpired", NewsFixture::item("x", "Tue, 10 Jun 2025 04:00:00 GMT", "<oblx:period>2025-06-21T00:00:00Z</oblx:period>"), true}),
    [](const auto &info) { return std::string(info.param.name); });

// Item "a" has empty oblx elements and item "b" filled ones, which shows that the two fallbacks
// differ: an empty link falls back to the plain link, an empty description does not fall back.
TEST_F(NewsModelTest, LinkAndDescriptionPrecedence)
{
    const QByteArray xml = "<rss xmlns:oblx=\"x\"><channel><title>C</title>"
        + item("a", "Tue, 10 Jun 2025 04:00:00 GMT", "<oblx:link></oblx:link><oblx:description></oblx:description>")
        + item("b", "Wed, 11 Jun 2025 04:00:00 GMT",
               "<oblx:link>https://b.example/</oblx:link><oblx:description>&lt;b&gt;B&lt;/b&gt;</oblx:description>"
               "<oblx:linkoption><oblx:param>X=1</oblx:param><oblx:check>7</oblx:check></oblx:linkoption>")
        + "</channel></rss>";
    writeCache("ETC", 0, xml);
    KXRSSManager manager;
    manager.read();
    const auto items = manager.items();
    // "b" is dated 11 June and "a" 10 June, so the order is the reverse of that in the feed.
    ASSERT_EQ(titles(items), QStringList({"b", "a"}));
    EXPECT_EQ(items[0]->link(), "https://b.example/");
    // The markup is escaped in the feed and comes out decoded, tags included.
    EXPECT_EQ(items[0]->rssDescription(), "<b>B</b>");
    ASSERT_TRUE(items[0]->linkOption().has_value());
    EXPECT_EQ(items[0]->linkOption()->param(), "X=1");
    EXPECT_EQ(items[0]->linkOption()->check(), 7);
    EXPECT_EQ(items[1]->link(), "https://example.org/a") << "an empty oblx:link gives way";
    EXPECT_EQ(items[1]->rssDescription(), "") << "an empty oblx:description wins";
    EXPECT_FALSE(items[1]->linkOption().has_value());
}

// A filter's sides against the fixture's user: printer P-1 of category SFP, residence US, area EN.
struct FilterCase
{
    const char *name;
    QByteArray filters; // the <oblx:filter> elements of the item's target
    bool shown;
};

class FilterTest : public NewsFixture, public ::testing::WithParamInterface<FilterCase>
{
};

// The item under test and the anchor differ in the target alone, so a missing "x" is the filter's
// doing.
TEST_P(FilterTest, ShowsItemsMeantForTheUser)
{
    const QByteArray xml = "<rss xmlns:oblx=\"x\"><channel><title>C</title>"
        + item("x", "Tue, 10 Jun 2025 04:00:00 GMT", "<oblx:target>" + GetParam().filters + "</oblx:target>")
        + item("anchor", "Tue, 10 Jun 2025 04:00:00 GMT") + "</channel></rss>";
    EXPECT_EQ(readTitles(xml).contains("x"), GetParam().shown);
}

// Letter case does not matter: p-1 matches printer P-1, and an excluded area en hits area EN. One
// matching device in a list is enough, and so is one passing filter among several, as the last
// case shows with a failing filter before an empty one. The first case has a target element with
// no filter in it.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    ::testing::Values(
        FilterCase{"NoTarget", "", true},
        FilterCase{"EmptyFilter", "<oblx:filter/>", true},
        FilterCase{"Device", "<oblx:filter><oblx:device>X-9</oblx:device><oblx:device>p-1</oblx:device></oblx:filter>", true},
        FilterCase{"OtherDevice", "<oblx:filter><oblx:device>X-9</oblx:device></oblx:filter>", false},
        FilterCase{"ExcludedDevice", "<oblx:filter><oblx:exc_device>P-1</oblx:exc_device></oblx:filter>", false},
        FilterCase{"ExcludedOtherDevice", "<oblx:filter><oblx:exc_device>X-9</oblx:exc_device></oblx:filter>", true},
        FilterCase{"Category", "<oblx:filter><oblx:category>MFP</oblx:category></oblx:filter>", false},
        FilterCase{"ExcludedCategory", "<oblx:filter><oblx:exc_category>SFP</oblx:exc_category></oblx:filter>", false},
        FilterCase{"Area", "<oblx:filter><oblx:area>EN</oblx:area><oblx:region>US</oblx:region></oblx:filter>", true},
        FilterCase{"OtherRegion", "<oblx:filter><oblx:region>JP</oblx:region></oblx:filter>", false},
        FilterCase{"ExcludedArea", "<oblx:filter><oblx:exc_area>en</oblx:exc_area></oblx:filter>", false},
        FilterCase{"MacInCapitals", "<oblx:filter><oblx:os>MAC</oblx:os></oblx:filter>", true},
        FilterCase{"OtherSystems", "<oblx:filter><oblx:os>win</oblx:os></oblx:filter>", false},
        FilterCase{"OneOfTwoPasses", "<oblx:filter><oblx:os>win</oblx:os></oblx:filter><oblx:filter/>", true}),
    [](const auto &info) { return std::string(info.param.name); });

// The filter is empty and sets no condition, so what changes the result from step to step is the
// user's settings. Each step builds on the one before, and their order matters.
TEST_F(NewsModelTest, FilterSidesNeedTheUsersSettings)
{
    const QByteArray xml = "<rss xmlns:oblx=\"x\"><channel><title>C</title>"
        + item("x", "Tue, 10 Jun 2025 04:00:00 GMT", "<oblx:target><oblx:filter/></oblx:target>")
        + item("anchor", "Tue, 10 Jun 2025 04:00:00 GMT") + "</channel></rss>";
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(KXIsRssPrinterPrefKey, false);
    EXPECT_FALSE(readTitles(xml).contains("x")) << "neither device side is on";
    defaults.setBool(KXIsRssScannerPrefKey, true);
    defaults.setObject(KXScannerDeviceIDPrefKey, QStringLiteral("S-1"));
    EXPECT_FALSE(readTitles(xml).contains("x")) << "the scanner has no category";
    defaults.setObject(KXScannerTypePrefKey, QStringLiteral("SFS"));
    // With the scanner's ID and type both stored the item appears, although the printer is still
    // off. This also gives the area check below its meaning, since nothing but the area changes
    // after it.
    EXPECT_TRUE(readTitles(xml).contains("x"));
    KXUserSettingManager::saveAreaID(QString());
    EXPECT_FALSE(readTitles(xml).contains("x")) << "no area";
}

TEST_F(NewsModelTest, ReadShowsOnlyTheFourSitesNewestFirst)
{
    writeCache("FXP", 0, feed({{"fxp0", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    writeCache("FXP", 1, feed({{"fxp1", "Tue, 03 Jun 2025 00:00:00 GMT"}}));
    // Sites 0 to 3 are dated 4 to 7 June, so etc3 would head the list if site 3 were read. The
    // expected list begins with etc2 instead.
    for (int site = 0; site <= 3; ++site)
        writeCache("ETC", site, feed({{"etc" + QByteArray::number(site), "Wed, 0" + QByteArray::number(4 + site) + " Jun 2025 00:00:00 GMT"}}));
    // A file that is not XML, for a site outside the four, must not disturb the reading of the
    // others.
    writeCache("ETC", 9, "not xml at all");
    KXRSSManager manager;
    manager.read();
    EXPECT_EQ(titles(manager.items()), QStringList({"etc2", "etc1", "etc0", "fxp0"}));
    ASSERT_TRUE(manager.siteInfoWithProvider("ETC", "1"));
    EXPECT_EQ(manager.siteInfoWithProvider("ETC", "1")->channel()->title(), "Channel");
    // A cache file alone does not create a site: FXP 1 has one and is still unknown to the
    // manager.
    EXPECT_FALSE(manager.siteInfoWithProvider("FXP", "1"));
}

// The four files fail in different ways: a date that cannot be read on the sole item, a document
// cut off inside a tag, no channel element, and a valid item in a channel whose title is empty.
TEST_F(NewsModelTest, BadCachedFeedsContributeNothing)
{
    writeCache("ETC", 0, "<rss><channel><title>C</title><item><title>t</title><pubDate>soon</pubDate></item></channel></rss>");
    writeCache("ETC", 1, "<rss><channel><title>truncated</title><item><title>t</ti");
    writeCache("ETC", 2, "<rss><nochannel/></rss>");
    writeCache("FXP", 0, feed({{"untitled", "Tue, 10 Jun 2025 04:00:00 GMT"}}, ""));
    KXRSSManager manager;
    manager.read();
    EXPECT_TRUE(manager.items().isEmpty());
    // The site is known although its feed gave nothing; what is missing is the channel, so callers
    // have to check both.
    ASSERT_TRUE(manager.siteInfoWithProvider("ETC", "0"));
    EXPECT_FALSE(manager.siteInfoWithProvider("ETC", "0")->channel());
    // Has to cope with sites that have no channel, and must not store a date for them.
    manager.updateRssInfoPubDate();
    EXPECT_FALSE(KXUpdateRSSInfo::pubDateWithProviderType("ETC", "0").isValid());
}

TEST_F(NewsModelTest, StoredDatesOnlyMoveForward)
{
    const QDateTime june10(QDate(2025, 6, 10), QTime(4, 0), Qt::UTC);
    KXUpdateRSSInfo::updatePubDateWithProviderType("ETC", "1", june10);
    // One day earlier is ignored, while one second later, further down, is taken.
    KXUpdateRSSInfo::updatePubDateWithProviderType("ETC", "1", june10.addDays(-1));
    EXPECT_EQ(KXUpdateRSSInfo::pubDateWithProviderType("ETC", "1"), june10);
    KXUpdateRSSInfo::updatePubDateWithProviderType("ETC", "1", june10.addSecs(1));
    EXPECT_EQ(KXUpdateRSSInfo::pubDateWithProviderType("ETC", "1"), june10.addSecs(1));
    // An empty kind, an empty site or an invalid date changes nothing: the stored value stays at
    // 04:00:01 on 10 June.
    KXUpdateRSSInfo::updatePubDateWithProviderType("", "1", june10.addDays(5));
    KXUpdateRSSInfo::updatePubDateWithProviderType("ETC", "", june10.addDays(5));
    KXUpdateRSSInfo::updatePubDateWithProviderType("ETC", "1", QDateTime());
    EXPECT_EQ(KXUpdateRSSInfo::pubDateWithProviderType("ETC", "1"), june10.addSecs(1));
    // Dates are kept per kind and site, so those stored for ETC 1 do not show up under FXP 1.
    EXPECT_FALSE(KXUpdateRSSInfo::pubDateWithProviderType("FXP", "1").isValid());

    // The window's opening marks what it shows as seen.
    writeCache("ETC", 1, feed({{"new", "Fri, 13 Jun 2025 00:00:00 GMT"}, {"old", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    KXRSSManager manager;
    manager.read();
    // Stores the date of the newest item, 13 June. It is later than the 10 June already stored, so
    // the rule that dates move forward lets it through.
    manager.updateRssInfoPubDate();
    EXPECT_EQ(KXUpdateRSSInfo::pubDateWithProviderType("ETC", "1"), QDateTime(QDate(2025, 6, 13), QTime(0, 0), Qt::UTC));
}

TEST_F(NewsModelTest, ACorruptStateFileReadsAsEmptyAndIsReplacedOnWrite)
{
    const QString path = KXUpdateRSSInfo::filePath();
    QDir().mkpath(QFileInfo(path).path());
    // The first text is cut off in the middle of a key; the second is complete, but its top level
    // is an array where a dictionary is needed. Opening for writing empties the file, so the
    // second round starts from bad content again and not from what the first round stored.
    for (const QByteArray &bytes : {QByteArray("<?xml version=\"1.0\"?><plist><dict><key>A"), QByteArray("<plist><array/></plist>")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_FALSE(KXUpdateRSSInfo::rssInfoAllData().has_value());
        EXPECT_FALSE(KXUpdateRSSInfo::valueForPrefKey(KXUpdateIconDispPrefKey).isValid());
        KXUpdateRSSInfo::setValue(true, KXUpdateIconDispPrefKey);
        // Exactly the one new key is present: the write starts from an empty dictionary and takes
        // nothing over from the bad file.
        EXPECT_EQ(KXUpdateRSSInfo::rssInfoAllData().value_or(QVariantMap()), QVariantMap({{KXUpdateIconDispPrefKey, true}}));
    }
}

struct ListCase
{
    const char *name;
    QByteArray sites; // the site_set's content
    const char *language;
    QStringList expected; // "num=dst" of the sites taken
};

// Needs no NewsFixture, since the parser is given the document and the language as arguments.
class FeedListTest : public ::testing::TestWithParam<ListCase>
{
};

// Takes the languages as a comma-separated list: "fr,en" gives one address with two lang elements.
QByteArray url(const QByteArray &langs, const QByteArray &dst)
{
    QByteArray xml = "<url><lang_set>";
    for (const QByteArray &lang : langs.split(','))
        xml += "<lang>" + lang + "</lang>";
    return xml + "</lang_set><dst>" + dst + "</dst></url>";
}

TEST_P(FeedListTest, ChoosesEachSitesAddress)
{
    const QByteArray xml = "<rss_inf><type>ETC</type><revision>1</revision><site_set>" + GetParam().sites + "</site_set></rss_inf>";
    const auto list = KXRSSListProviderInfo::parseData(xml, QString::fromUtf8(GetParam().language));
    ASSERT_TRUE(list.has_value());
    QStringList taken;
    // A site without a usable address is missing from the list altogether, so the comparison
    // covers which sites are taken, their order and their addresses.
    for (const KXRSSListSiteInfo &site : list->siteInfos)
        taken << site.siteId + "=" + site.siteUrl;
    EXPECT_EQ(taken, GetParam().expected);
}

// In the first case "en" fits both e1 and e2, and the first of them wins even though a default
// stands before it. With no fitting language the last default counts, so d2 beats d1. "EN" does
// not fit "en", and without a default the site is left out. A site without a number is skipped,
// but the one after it is still taken.
INSTANTIATE_TEST_SUITE_P(
    Lists, FeedListTest,
    ::testing::Values(
        ListCase{"ExactLanguageBeatsEarlierDefault",
                 "<site num=\"0\"><url_set>" + url("default", "d") + url("fr,en", "e1") + url("en", "e2") + "</url_set></site>",
                 "en", {"0=e1"}},
        ListCase{"NoMatchTakesLastDefault",
                 "<site num=\"1\"><url_set>" + url("default", "d1") + url("fr", "f") + url("de,default", "d2") + "</url_set></site>",
                 "en", {"1=d2"}},
        ListCase{"LanguageIsExact", "<site num=\"2\"><url_set>" + url("EN", "e") + "</url_set></site>", "en", {}},
        ListCase{"NoNumber", "<site><url_set>" + url("default", "d") + "</url_set></site>"
                                 "<site num=\"3\"><url_set>" + url("default", "d3") + "</url_set></site>",
                 "en", {"3=d3"}},
        ListCase{"NoAddress", "<site num=\"4\"><url_set>" + url("fr", "f") + "</url_set></site>", "en", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FeedListDocumentTest, ListsOfUnknownKindsOrShapesAreDropped)
{
    const QByteArray sites = "<site_set><site num=\"0\"><url_set><url><lang_set><lang>default</lang></lang_set>"
                             "<dst>http://a/</dst></url></url_set></site></site_set>";
    // The kind has to match to the letter: lower case, a trailing space, an unknown name and a
    // missing type element each drop the whole list, although its sites are well formed.
    for (const QByteArray &type : {QByteArray("<type>../x</type>"), QByteArray("<type>etc</type>"), QByteArray("<type>ETC </type>"),
                                   QByteArray()})
        EXPECT_FALSE(KXRSSListProviderInfo::parseData("<rss_inf>" + type + sites + "</rss_inf>", "en")) << type.constData();
    // A different root element or a document that ends early gives no list either, rather than a
    // partial one.
    EXPECT_FALSE(KXRSSListProviderInfo::parseData("<other><type>ETC</type></other>", "en"));
    EXPECT_FALSE(KXRSSListProviderInfo::parseData("<rss_inf><type>ETC</type", "en"));
    // The address is an entity that refers to a local file. The document must still parse as a
    // list, but that file's text, recognised by the word "root", must not reach an address. The
    // loop accepts the site being dropped as well as kept with some other address.
    const QByteArray entity = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><rss_inf><type>FXP</type><site_set>"
                              "<site num=\"0\"><url_set><url><lang_set><lang>default</lang></lang_set><dst>&e;</dst></url>"
                              "</url_set></site></site_set></rss_inf>";
    const auto list = KXRSSListProviderInfo::parseData(entity, "en");
    ASSERT_TRUE(list.has_value());
    for (const KXRSSListSiteInfo &site : list->siteInfos)
        EXPECT_FALSE(site.siteUrl.contains("root")) << "external entities are never loaded";
}

} // namespace
