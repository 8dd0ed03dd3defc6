/*
 * Covers the small shared helpers: XPath queries on nodes, version and reference strings, bundle
 * versions, menu localisation, skin images and the registered defaults. The string helpers are
 * checked with tables of inputs and results. The bundle tests write small applications into a
 * temporary folder, and the localisation test also makes one of them the main bundle, which is
 * global state and is reset at its end.
 */
#include "Share/Classes/KXBundleUtility.h"
#include "Define/KXDefine.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Share/Classes/KXStringUtility.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

using platform::XmlDocument;

TEST(NodeValues, QueriesFromTheNodeTheyAreGiven)
{
    const XmlDocument doc = XmlDocument::fromData(
        "<category><device id=\"D1\"><revision>3</revision><driver_set><driver name=\"x\"/></driver_set></device></category>",
        XmlDocument::Mode::Catalogue);
    // The queries below start from this device node, not from the document root, so their paths
    // are relative to it.
    const platform::XmlNode device = NodeValues::nodeForXPath(doc.rootElement(), "device");
    ASSERT_FALSE(device.isNull());

    QString error;
    EXPECT_EQ(NodeValues::valueForXPath(device, "revision", &error), "3");
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(NodeValues::valueForXPath(device, "@id"), "D1");
    EXPECT_EQ(NodeValues::valueForXPath(device, "driver_set/driver/@name"), "x");

    // Finding nothing and asking wrongly are told apart by the error text: an absent node gives
    // null with no error, while the unclosed bracket gives null with one.
    error.clear();
    EXPECT_TRUE(NodeValues::valueForXPath(device, "nothing", &error).isNull());
    EXPECT_TRUE(error.isEmpty());

    EXPECT_TRUE(NodeValues::nodeForXPath(device, "driver_set[", &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// Components are compared as numbers, so 1.10 is above 1.9. Missing components count as 0, which
// makes 1.2 equal to 1.2.0, and so does the non-numeric part of "1.a".
TEST(KXStringUtility, CompareVersion)
{
    struct Case { const char *a; const char *b; int result; };
    const Case cases[] = {
        {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"2.0", "10.0", -1}, {"1.0.0", "1", 0},
        {"1.a", "1.0", 0}, {"", "0", 0}, {"1.2.3", "1.2.4", -1}, {"3", "2.99", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KXStringUtility::compareVersion(c.a, c.b), c.result) << c.a << " vs " << c.b;
    EXPECT_EQ(KXStringUtility::compareVersion(QString(), "0.0"), 0);
    EXPECT_EQ(KXStringUtility::compareVersion(QString(), "0.1"), -1);
}

// Accepts digit groups joined by single dots, with any number of groups and leading zeros. Spaces,
// signs, letters and empty groups are refused, and so are empty and null strings.
TEST(KXStringUtility, IsVersionNumberString)
{
    for (const char *good : {"0", "01.2", "1.2.3.4.5", "10"})
        EXPECT_TRUE(KXStringUtility::isVersionNumberString(good)) << good;
    for (const char *bad : {"1.2b", "1..2", "", "1.", ".1", " 1", "1 .2", "-1"})
        EXPECT_FALSE(KXStringUtility::isVersionNumberString(bad)) << bad;
    EXPECT_FALSE(KXStringUtility::isVersionNumberString(QString()));
}

// The string is read by position, not by its letters. Four characters are skipped before the
// reference and five after the dash before the entry, so "ABCD3-12345678X" skips "12345" and gives
// 3 and 678. "ABCD9-123" is too short for an entry and gives 0.
TEST(KXStringUtility, AnalyzeAppRefString)
{
    struct Case { const char *text; int ref; int entry; };
    const Case cases[] = {
        {"REF:12-ENTRY7]", 12, 7}, {"ABCD3-12345678X", 3, 678}, {"", 0, 0}, {"AB", 0, 0},
        {"ABCD9", 9, 0}, {"ABCD9-123", 9, 0}, {"ABCD-", 0, 0},
    };
    for (const Case &c : cases) {
        // Starting from -1 shows that the function writes both results, even for text it cannot
        // read.
        int ref = -1;
        int entry = -1;
        KXStringUtility::analyzeAppRefString(c.text, &ref, &entry);
        EXPECT_EQ(ref, c.ref) << c.text;
        EXPECT_EQ(entry, c.entry) << c.text;
    }
}

class BundleFixture : public ::testing::Test
{
protected:
    // Builds the least that counts as an application here: an Info.plist and a resources folder
    // with en.lproj, into which a test can write its strings.
    QString makeApp(const QString &name, const QVariantMap &info)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path + "/Contents/Resources/en.lproj");
        platform::PropertyList::writeFile(path + "/Contents/Info.plist", info);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(BundleFixture, VersionStringWithAppPath)
{
    struct Case { QVariantMap info; QString version; };
    const Case cases[] = {
        {{{"CFBundleShortVersionString", "2.1.0.5"}, {"CFBundleVersion", "9"}}, "2.1.0"},
        {{{"CFBundleShortVersionString", "2.1"}}, "2.1"},
        {{{"CFBundleShortVersionString", "2.1 beta"}, {"CFBundleVersion", "2100"}}, "2100"},
        {{{"CFBundleShortVersionString", "2.1b"}, {"CFBundleVersion", "2101"}}, "2101"},
        {{{"CFBundleShortVersionString", "x"}}, QString()},
    };
    int i = 0;
    for (const Case &c : cases) {
        // The counter gives each case its own bundle, so no case can read the plist of another.
        const QString path = makeApp(QStringLiteral("App%1.app").arg(i++), c.info);
        EXPECT_EQ(KXBundleUtility::versionStringWithAppPath(path), c.version) << path.toStdString();
    }
    EXPECT_TRUE(KXBundleUtility::versionStringWithAppPath(m_dir.filePath("None.app")).isNull());
}

TEST_F(BundleFixture, LocalizeReachesNestedMenusAndKeepsOtherTitles)
{
    const QString app = makeApp("Main.app", {{"CFBundleExecutable", "Main"}});
    // Only these two keys have a translation. A title without one, whether plain text or the
    // unknown LOCAL9999, has to come through unchanged.
    platform::PropertyList::writeFile(app + "/Contents/Resources/en.lproj/Localizable.strings",
                                      QVariantMap{{"LOCAL0096", "Settings"}, {"FNC_QUIT", "Quit"}});
    platform::Bundle::setMainBundlePath(app);

    QMenu menu;
    QAction *plain = menu.addAction("Plain title");
    QAction *keyed = menu.addAction("LOCAL0096");
    QMenu *sub = menu.addMenu("LOCAL0096");
    QAction *nested = sub->addAction("FNC_QUIT");
    QAction *missing = sub->addAction("LOCAL9999");
    // One call on the top menu has to reach the submenu's own title as well as the actions inside
    // it.
    KXStringUtility::localize(&menu);
    EXPECT_EQ(plain->text(), "Plain title");
    EXPECT_EQ(keyed->text(), "Settings");
    EXPECT_EQ(sub->title(), "Settings");
    EXPECT_EQ(nested->text(), "Quit");
    EXPECT_EQ(missing->text(), "LOCAL9999");

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.save(app + "/Contents/Resources/LARGEMENU_HELP_N.png");
    EXPECT_EQ(KXNSImageCategory::skinImageNamed("LARGEMENU_HELP_N.png").size(), QSize(4, 4));
    EXPECT_TRUE(KXNSImageCategory::skinImageNamed("LARGEMENU_HELP_X.png").isNull());
    // The main bundle path would outlive this test, while the folder it names is deleted together
    // with m_dir.
    platform::Bundle::setMainBundlePath(QString());
}

TEST(KXDefine, AFreshDomainReadsTheRegisteredDefaultsAndNothingElse)
{
    // Declared before the defaults, so it is also destroyed after them and covers their whole
    // lifetime.
    TestRoot root;
    platform::UserDefaults defaults(KXVantoMenuPreferenceDomain);
    defaults.registerDefaults(KXRegisteredDefaults());
    EXPECT_EQ(defaults.integerForKey(KXVerticalToggleDirectionPrefKey), 4);
    EXPECT_EQ(defaults.integerForKey(KXHorizonalToggleDirectionPrefKey), 2);
    EXPECT_TRUE(defaults.boolForKey(KXVerticalOpenPrefKey));
    EXPECT_TRUE(defaults.boolForKey(KXHorizonalOpenPrefKey));
    EXPECT_TRUE(defaults.boolForKey(KXIsApplyDefaultShortcutPrefKey));
    EXPECT_TRUE(defaults.boolForKey(KXIsApplyFirstLaunchSettingPrefKey));
    // Pins the number of registered keys, so adding or removing a default means changing this
    // count. The queue name below is not among them and therefore reads as null.
    EXPECT_EQ(defaults.allKeys().size(), 9);
    EXPECT_TRUE(defaults.stringForKey(KXPrinterQueueNamePrefKey).isNull());
    EXPECT_EQ(KXLaunchExhiboOption, KXLaunchUpdaterOption);
}
