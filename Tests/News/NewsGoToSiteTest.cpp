#include "Tests/News/NewsFixture.h"

#include "Rss/KXRSSDescriptionWinCtrl.h"
#include "Rss/KXRSSManager.h"
#include "Rss/KXRSSWinCtrl.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXShareDefine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

// Go to site for premium ("FXP") news: the photo organiser shows it, or is installed first.
class NewsGoToSiteTest : public NewsFixture
{
protected:
    void SetUp() override
    {
        NewsFixture::SetUp();
        m_bundle = m_root.home() + "/Test.app";
        platform::PropertyList::writeFile(m_bundle + "/Contents/Info.plist", QVariantMap{{"CFBundleIdentifier", "test.news"}});
        platform::PropertyList::writeFile(m_bundle + "/Contents/Resources/en.lproj/Redirect.strings",
                                          QVariantMap{{"REDIRECT_URL", "https://rd.example.test/r.cgi"}});
        platform::PropertyList::writeFile(m_bundle + "/Contents/Resources/en.lproj/Localizable.strings",
                                          QVariantMap{{"LANGUAGE_STRING", "EN"}});
        platform::Bundle::setMainBundlePath(m_bundle);
        // NewsFixture::SetUp() pointed this variable at the feed server; the address expected here
        // starts with the REDIRECT_URL written above instead.
        qunsetenv("VANTO_REDIRECT_ORIGIN");
        m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{
            {"LaunchOptions", QVariantMap{{"FXP_TOP", R"(-f="FXP" -m="top")"},
                                          {"FXP_RSS", R"(-f="FXP" -m="rss" -u="%FilePathFXPURL%")"}}}}));
        // The item is older than the fixture's clock and has no period, so it survives reading.
        // Its param, CTN=village, is what the expected address ends with.
        writeCache("FXP", 0,
                   "<rss xmlns:oblx=\"x\"><channel><title>Paper craft</title><description>Models</description>"
                   "<item><title>Village</title><pubDate>Thu, 12 Jun 2025 00:00:00 GMT</pubDate>"
                   "<description>Six houses</description>"
                   "<oblx:linkoption><oblx:param>CTN=village</oblx:param></oblx:linkoption></item></channel></rss>");
        // Has to follow writeCache(), as the item and channel below come from what this call finds
        // on disk.
        KXRSSManager::sharedManager()->read();
        // value(0) yields a null pointer for an empty list, so a feed that was not read stops the
        // test at the assertion instead of an out-of-range access.
        m_item = KXRSSManager::sharedManager()->items().value(0);
        ASSERT_TRUE(m_item);
        m_channel = KXRSSManager::sharedManager()->siteInfoWithProvider("FXP", "0")->channel();
    }
    void TearDown() override
    {
        // The window, the remembered option and the bundle path belong to the whole process and
        // would otherwise carry over into the next test.
        KXRSSDescriptionWinCtrl::sharedContoroller()->closeWindow();
        KXMainAppDataManager::shareManager()->clearRegisteredOption();
        platform::Bundle::setMainBundlePath(QString());
        NewsFixture::TearDown();
    }

    // An organiser whose program records its command line.
    QString installOrganiser()
    {
        const QString app = platform::SystemRoot::resolve("/Applications/Morva/Fernly.app");
        const QString record = m_root.home() + "/organiser-started";
        platform::PropertyList::writeFile(app + "/Contents/Info.plist",
                                          QVariantMap{{"CFBundleExecutable", "Fernly"}, {"CFBundleIdentifier", "test.fernly"}});
        const QString executable = app + "/Contents/MacOS/Fernly";
        // Turns the resolved path back into one that starts at the test root, with a leading
        // slash. The script appends its arguments to the record file, so a file that is not empty
        // proves the start.
        m_root.write(QDir(m_root.root()).relativeFilePath(executable).prepend('/'),
                     "#!/bin/sh\necho \"$@\" >> '" + record.toUtf8() + "'\n");
        // Without the execute permission the script could not be started.
        QFile::setPermissions(executable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{
            {"Applications", QVariantMap{{KXFernlyKey, QVariantMap{{"AppName", "Fernly"},
                                                                  {"AppPath", "/Applications/Morva/Fernly.app"},
                                                                  {"judgeAppPath", ""}}}}}}));
        return record;
    }

    // A failed assertion in here leaves this helper but not the calling test, which goes on
    // without a click.
    void goToSite(bool item)
    {
        KXRSSDescriptionWinCtrl *description = KXRSSDescriptionWinCtrl::sharedContoroller();
        if (item)
            description->setItem(m_item);
        else
            description->setChannel(m_channel);
        description->showDescriptionWindow(QRectF());
        ASSERT_TRUE(description->goToSiteButton()->isEnabled()) << "premium news always have a site";
        description->goToSiteButton()->click();
    }

    QString m_bundle;
    std::shared_ptr<KXRSSItem> m_item;
    std::shared_ptr<KXRSSChannel> m_channel;
};

// RES=US and DEV=P-1 match the residence and printer NewsFixture stores, and CTN=village the
// cached item's param. A change to those values has to be repeated here.
const char *const kPremiumURL =
    "https://rd.example.test/r.cgi?FNC=VM_RSS_FXP&LNG=EN&RES=US&ARA=EN&OSV=M&CAT=&DEV=P-1&MVK_SEP=0&CTN=village";

TEST_F(NewsGoToSiteTest, WithoutTheOrganiserTheLaunchIsRememberedForAfterItsInstallation)
{
    goToSite(true);
    EXPECT_EQ(KXMainAppDataManager::shareManager()->rssFxpOptionUrl().toStdString(), kPremiumURL);
    const QString itemOption = KXMainAppDataManager::shareManager()->option();
    EXPECT_FALSE(itemOption.isEmpty());
    // The channel's launch must replace the item's: an option is still remembered, but a different
    // one.
    goToSite(false);
    EXPECT_FALSE(KXMainAppDataManager::shareManager()->option().isEmpty());
    EXPECT_NE(KXMainAppDataManager::shareManager()->option(), itemOption);
}

TEST_F(NewsGoToSiteTest, WithTheOrganiserItIsStartedWithTheNewsOption)
{
    const QString record = installOrganiser();
    ASSERT_TRUE(KXMainAppDataManager::installed());
    goToSite(true);
    // The program runs as a process of its own, so its record appears some time after the click. A
    // new QFileInfo for each look avoids a cached size.
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(record).size() > 0; }));
    const QString folder = KXRSSManager::sharedManager()->rssOptionSaveFolderPath();
    const QStringList options = QDir(folder).entryList({"vm_launchopt*.txt"}, QDir::Files);
    ASSERT_EQ(options.size(), 1);
    QFile option(QDir(folder).filePath(options.first()));
    ASSERT_TRUE(option.open(QIODevice::ReadOnly));
    // The option file holds the bare address, with no line end after it.
    EXPECT_EQ(option.readAll().toStdString(), kPremiumURL);
    EXPECT_TRUE(KXMainAppDataManager::shareManager()->option().isEmpty()) << "nothing to remember";
}

} // namespace
