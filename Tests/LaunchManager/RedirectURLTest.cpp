/*
 * Checks the web addresses built from the redirect bases, a context of language, system, region
 * and device, and the escaping of each value. The fixture supplies the bases through a temporary
 * main bundle, and the tests compare encoded bytes, so the order of the parameters counts as well.
 * Further tests cover missing bases, an environment variable that replaces the server, and the two
 * escaping functions on their own. The bundle path and that variable are state of the whole
 * process, which is why the fixture resets both.
 */
#include "Share/Classes/KXRedirectURL.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// A main bundle whose "Redirect" table holds the two bases.
class RedirectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable takes precedence over the bundle's bases, so one set outside the test would
        // change the expected addresses.
        qunsetenv("VANTO_REDIRECT_ORIGIN");
        writeBases("https://rd.example.test/r.cgi", "https://rd2.example.test/rd2.cgi");
    }
    void TearDown() override
    {
        // The override test leaves its last value set; without this it would reach the tests that
        // run later in the same process.
        qunsetenv("VANTO_REDIRECT_ORIGIN");
        platform::Bundle::setMainBundlePath(QString());
    }

    // String tables are read once per path: each set of bases gets a bundle of its own.
    QString bundlePath() const { return m_dir.filePath(QStringLiteral("Main%1.app").arg(m_bundles)); }
    // A null base leaves its entry out of the table, which is how a test gets a bundle without
    // bases. Calling this again moves the main bundle to a new folder.
    void writeBases(const QString &redirect, const QString &rd2)
    {
        // The counter is part of bundlePath(), so it must change before the folder is made;
        // otherwise a table already read under the old path would still be used.
        ++m_bundles;
        QVariantMap table;
        if (!redirect.isNull())
            table.insert("REDIRECT_URL", redirect);
        if (!rd2.isNull())
            table.insert("RD2_URL", rd2);
        const QString folder = bundlePath() + "/Contents/Resources/en.lproj";
        QDir().mkpath(folder);
        // A failed ASSERT leaves only this helper, not the test that called it, and the main
        // bundle path then stays unchanged.
        ASSERT_TRUE(platform::PropertyList::writeFile(folder + "/Redirect.strings", table));
        platform::Bundle::setMainBundlePath(bundlePath());
    }

    QTemporaryDir m_dir;
    int m_bundles = 0;
};

// Compares the form that is sent: toString() would decode some escapes for display and hide a
// difference.
QByteArray encoded(const QUrl &url)
{
    return url.toEncoded();
}

} // namespace

// Every page with plain values, byte for byte, and with a value holding a space, "&" and
// non-ASCII text, which stays inside its own value.
TEST_F(RedirectFixture, GoldenAddresses)
{
    const KXRedirectContext plain{"EN", "10.8.2", "R01", "A02", "MFP", "RZ-MX520"};
    KXRedirectContext awkward = plain;
    // Unescaped, the "&" would start a new parameter and the "#" would cut off the rest as a
    // fragment. The é is two bytes in UTF-8 and so becomes %C3%A9.
    awkward.deviceID = QString::fromUtf8("RZ MX&520 é=?#");
    awkward.residenceID = QStringLiteral("R&A=1");
    const QByteArray dev = "RZ%20MX%26520%20%C3%A9%3D%3F%23";
    const QByteArray res = "R%26A%3D1";

    struct Case { const char *name; QUrl url; QByteArray expected; };
    // A null base makes the login use the redirect base, while a given one replaces it. The extra
    // text of the premium page is attached as it is, so "ID=7&X=y" adds two parameters rather than
    // one escaped value. The slash in a fixed CTN value is escaped like any other: CNT/Top.html
    // becomes CNT%2FTop.html.
    const Case cases[] = {
        {"login", KXRedirectURL::loginServiceURL(QString(), plain),
         "https://rd.example.test/r.cgi?FNC=VM_ALOGIN&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=RZ-MX520"},
        {"login other base", KXRedirectURL::loginServiceURL("https://kub.example.test/k", plain),
         "https://kub.example.test/k?FNC=VM_ALOGIN&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=RZ-MX520"},
        {"top page", KXRedirectURL::loginTopPageURL(awkward),
         "https://rd.example.test/r.cgi?FNC=VM_MLOGIN&LNG=EN&OSV=M10.8.2&RES=" + res + "&ARA=A02&CAT=MFP&DEV=" + dev},
        {"premium", KXRedirectURL::premiumNewsURL(plain, QString()),
         "https://rd.example.test/r.cgi?FNC=VM_RSS_FXP&LNG=EN&RES=R01&ARA=A02&OSV=M10.8.2&CAT=MFP&DEV=RZ-MX520&MVK_SEP=0"},
        {"premium param", KXRedirectURL::premiumNewsURL(awkward, "ID=7&X=y"),
         "https://rd.example.test/r.cgi?FNC=VM_RSS_FXP&LNG=EN&RES=" + res + "&ARA=A02&OSV=M10.8.2&CAT=MFP&DEV=" + dev
             + "&MVK_SEP=0&ID=7&X=y"},
        {"info", KXRedirectURL::onlineInfoURL(plain),
         "https://rd.example.test/r.cgi?FNC=VM_INFO&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=RZ-MX520"},
        {"foldex", KXRedirectURL::foldexURL(awkward),
         "https://rd.example.test/r.cgi?FNC=VM_FOLDX&LNG=EN&OSV=M10.8.2&RES=" + res + "&ARA=A02&CAT=MFP&DEV=" + dev},
        {"template", KXRedirectURL::bizTemplateURL(plain),
         "https://rd.example.test/r.cgi?FNC=VM_BIZTMP&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=RZ-MX520"},
        {"retail", KXRedirectURL::retailPhotoSiteURL(awkward),
         "https://rd.example.test/r.cgi?FNC=VM_RP&LNG=EN&OSV=M10.8.2&RES=" + res + "&ARA=A02"},
        {"cloud", KXRedirectURL::cloudURL(awkward),
         "https://rd.example.test/r.cgi?FNC=VM_CLOUD&RES=" + res + "&ARA=A02&DEV=" + dev},
        {"print plus", KXRedirectURL::ktPrnPlusURL(plain),
         "https://rd.example.test/r.cgi?FNC=VM_KTPP&RES=R01&ARA=A02&DEV=RZ-MX520"},
        {"install", KXRedirectURL::installFernlyURL(plain),
         "https://rd.example.test/r.cgi?FNC=VM_INSTALL_FRN&RES=R01&ARA=A02&LNG=EN&OSV=M10.8.2"},
        {"manual", KXRedirectURL::webManualURL("RZ-MX520", "EN"),
         "https://rd2.example.test/rd2.cgi?FNC=VM&OSV=M&DEV=RZ-MX520&LNG=EN&CTN=CNT%2FTop.html"},
        {"manual awkward", KXRedirectURL::webManualURL(awkward.deviceID, "EN"),
         "https://rd2.example.test/rd2.cgi?FNC=VM&OSV=M&DEV=" + dev + "&LNG=EN&CTN=CNT%2FTop.html"},
        {"ink", KXRedirectURL::webInkInfoURL(awkward.deviceID, "EN", "E&1"),
         "https://rd2.example.test/rd2.cgi?FNC=VM_INK&DEV=" + dev + "&LNG=EN&HRI=E%261"},
        {"coalition", KXRedirectURL::webCoalitionURL("RZ-MX520", "EN"),
         "https://rd2.example.test/rd2.cgi?FNC=VM_LINK&OSV=M&DEV=RZ-MX520&LNG=EN&CTN=UF%2Ffunctions.html"},
        {"help", KXRedirectURL::webHelpURL("2.1.0", "1.3", "EN"),
         "https://rd2.example.test/rd2.cgi?FNC=VM_HELP&OSV=M&SFV=2.1.0&CTV=1.3&LNG=EN&CTN=VM%2FTop.html"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.url.isValid()) << c.name;
        EXPECT_EQ(encoded(c.url), c.expected) << c.name;
    }
}

TEST_F(RedirectFixture, MissingValuesAreEmptyAndMissingBasesGiveNoAddress)
{
    // Empty values keep their parameter names, so the address has the same shape for every
    // context.
    EXPECT_EQ(encoded(KXRedirectURL::cloudURL({})), "https://rd.example.test/r.cgi?FNC=VM_CLOUD&RES=&ARA=&DEV=");

    writeBases(QString(), QString());
    EXPECT_TRUE(KXRedirectURL::redirectBase().isNull());
    EXPECT_TRUE(KXRedirectURL::rd2Address().isNull());
    // Without a base the result is an invalid URL and not a relative one made of the query alone,
    // so a caller can test isValid().
    EXPECT_FALSE(KXRedirectURL::onlineInfoURL({}).isValid());
    EXPECT_FALSE(KXRedirectURL::webHelpURL("1", "1.3", "EN").isValid());
    // A base of its own still serves the login.
    EXPECT_TRUE(KXRedirectURL::loginServiceURL("https://kub.example.test/k", {}).isValid());
}

TEST_F(RedirectFixture, OriginOverrideMovesEveryBaseToTheGivenServer)
{
    qputenv("VANTO_REDIRECT_ORIGIN", "http://127.0.0.1:8123");
    EXPECT_EQ(KXRedirectURL::redirectBase(), "http://127.0.0.1:8123/r.cgi");
    EXPECT_EQ(encoded(KXRedirectURL::webInkInfoURL("D", "EN", "E1")),
              "http://127.0.0.1:8123/rd2.cgi?FNC=VM_INK&DEV=D&LNG=EN&HRI=E1");
    // The first 35 characters reach into the FNC value, enough to show the new server, the kept
    // path and the start of the query.
    EXPECT_EQ(encoded(KXRedirectURL::loginServiceURL("https://kub.example.test/k", {})).left(35),
              "http://127.0.0.1:8123/k?FNC=VM_ALOG");

    // Anything but an http or https origin with a host is ignored.
    for (const char *bad : {"127.0.0.1:8123", "file:///tmp", "ftp://127.0.0.1", "http://"}) {
        // The first value has no scheme, the next two have a wrong one and the last has no host.
        // The variable takes effect without a new bundle, so the loop needs no writeBases call.
        qputenv("VANTO_REDIRECT_ORIGIN", bad);
        EXPECT_EQ(KXRedirectURL::redirectBase(), "https://rd.example.test/r.cgi") << bad;
    }
}

TEST(KXRedirectURLEscaping, AddressKeepsDelimitersAndEscapesTheRest)
{
    // The characters that divide an address into its parts must pass through unchanged, or the
    // query would no longer be recognised.
    EXPECT_EQ(KXRedirectURL::escapedAddress("https://h/p?a=b&c#d;e@f+g"), "https://h/p?a=b&c#d;e@f+g");
    // A percent sign is escaped too and comes out as %25; the control character becomes %01.
    EXPECT_EQ(KXRedirectURL::escapedAddress(QString::fromUtf8("a b\"%<>[\\]^`{|}é\x01")),
              "a%20b%22%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%C3%A9%01");
    // A value is treated more strictly than an address: "/" and "+" are escaped as well, and only
    // letters and "-._~" remain here.
    EXPECT_EQ(KXRedirectURL::escapedValue("a-b._~/+"), "a-b._~%2F%2B");
}
