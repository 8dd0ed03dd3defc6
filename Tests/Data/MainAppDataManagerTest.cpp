/*
 * Tests what VantoMenu learns from the photo organiser's files and how it launches the organiser:
 * its option texts and list folders, whether it is installed, the option that carries the selected
 * devices, the files that hold news addresses, and the one launch that is remembered until the
 * organiser is ready. Tests write property lists under the private root, call the managers, and
 * compare returned values or the options that started programs recorded. The remembered launch
 * sits in a shared manager, so MainAppData clears it before and after every test.
 */
#include "Tests/Data/CompanionFixture.h"

#include "Catalogue/KXAppStateSource.h"
#include "Share/Classes/KXCompanionConnection.h"
#include "Define/KXDefine.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "Rss/KXRSSManager.h"

#include "Platform/NamedConnectionServer.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace platform;

namespace {

class MainAppData : public CompanionFixture
{
protected:
    void SetUp() override
    {
        CompanionFixture::SetUp();
        manager()->clearRegisteredOption();
    }
    void TearDown() override
    {
        manager()->clearRegisteredOption();
        // A test may have shared a news manager from its own stack, which no longer exists at this
        // point, so the pointer is dropped before the base class cleans up.
        KXRSSManager::setShared(nullptr);
        CompanionFixture::TearDown();
    }
    static KXMainAppDataManager *manager() { return KXMainAppDataManager::shareManager(); }

    void writeUserPresentation(const QVariantMap &presentation) const
    {
        m_root.write(KXMainAppUserPreferencePath, PropertyList::toXml(QVariantMap{{"Presentation", presentation}}));
    }
    // A file that can't be opened gives a null text, which differs from any address a test
    // expects.
    static QString fileText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// The news manager's option folder, as a test needs it.
class OptionFolder : public KXRSSManager
{
public:
    explicit OptionFolder(const QString &folder) : m_folder(folder) {}
    // Replaces just the folder, so a test can point the option files at a place where writing
    // fails.
    QString rssOptionSaveFolderPath() const override { return m_folder; }

private:
    QString m_folder;
};

} // namespace

TEST_F(MainAppData, TheOrganisersPreferencesGiveItsOptionsAndListPlaces)
{
    m_root.write(KXMainAppPreferenePath, PropertyList::toXml(QVariantMap{
        {"LaunchOptions", organiserLaunchOptions()},
        {"Presentation", QVariantMap{{"DeletePRInfo", true}}},
        {"SamplePresentation", QVariantMap{{"FolderPathPictureList", "/Library/Application Support/Morva/Fernly/Sample"},
                                           {"FolderPathWorkList", "~/Sample/Works/"},
                                           {"FileNamePictureList", "SamplePicture"},
                                           {"FileNameWorkList", "SampleWork"}}},
    }));
    // Both files hold a Presentation dictionary. presentationDic reads the one in the system
    // preferences above, while the list folders and names come from this one, the user's.
    writeUserPresentation({{"FolderPathPictureList", "~/Pictures/Fernly"},
                           {"FolderPathWorkList", "~/Pictures/Fernly/Works/"},
                           {"FileNamePictureList", "PictureList"},
                           {"FileNameWorkList", "WorkList"}});

    EXPECT_EQ(KXMainAppDataManager::presentationLaunchOption(), R"(-f="PR" -m="create")");
    EXPECT_EQ(KXMainAppDataManager::deletePROption(), R"(-f="PR" -m="delete" -c="%FilePathCommandList%")");
    EXPECT_EQ(KXMainAppDataManager::fxpTopLaunchOption(), R"(-f="FXP" -m="top")");
    EXPECT_EQ(KXMainAppDataManager::presentationDic()->value("DeletePRInfo"), true);
    EXPECT_EQ(KXMainAppDataManager::mainAppInfoDic("LaunchOptions").toMap(), organiserLaunchOptions());

    const QString home = m_root.home();
    // The tilde becomes the private home folder. A trailing slash is neither added nor removed, as
    // the work list folder below shows.
    EXPECT_EQ(KXMainAppDataManager::imageListFolderPath(), home + "/Pictures/Fernly");
    EXPECT_EQ(KXMainAppDataManager::workListFolderPath(), home + "/Pictures/Fernly/Works/");
    EXPECT_EQ(KXMainAppDataManager::imageListFileName(), "PictureList");
    EXPECT_EQ(KXMainAppDataManager::workListFileName(), "WorkList");
    // The file path joins folder, slash, name and ".xml": "~/Pictures/Fernly" and "PictureList"
    // end in /Pictures/Fernly/PictureList.xml below the home folder.
    EXPECT_EQ(KXMainAppDataManager::imageListFilePath(), home + "/Pictures/Fernly/PictureList.xml");

    // The absolute sample folder for pictures is looked up below the private root. The one for
    // works isn't resolved at all and keeps its tilde.
    const QString sample = m_root.root() + "/Library/Application Support/Morva/Fernly/Sample";
    EXPECT_EQ(KXMainAppDataManager::sampleImageListFolderPath(), sample);
    EXPECT_EQ(KXMainAppDataManager::sampleWorkListFolderPath(), "~/Sample/Works/") << "kept as stored";
    EXPECT_EQ(KXMainAppDataManager::sampleImageListFileName(), "SamplePicture");
    EXPECT_EQ(KXMainAppDataManager::sampleWorkListFileName(), "SampleWork");
    EXPECT_EQ(KXMainAppDataManager::sampleImageListFilePath(), sample + "/SamplePicture.xml");
}

TEST_F(MainAppData, MissingOrganiserFilesAndKeysGiveNothing)
{
    EXPECT_FALSE(KXMainAppDataManager::mainAppInfoDic("LaunchOptions").isValid());
    EXPECT_FALSE(KXMainAppDataManager::launchOptionDic());
    EXPECT_FALSE(KXMainAppDataManager::userPresentationDic());
    // Null is more than empty: a caller can tell a missing value from a stored empty text.
    EXPECT_TRUE(KXMainAppDataManager::presentationLaunchOption().isNull());
    EXPECT_TRUE(KXMainAppDataManager::imageListFolderPath().isNull());
    EXPECT_TRUE(KXMainAppDataManager::imageListFilePath().isNull());
    EXPECT_TRUE(KXMainAppDataManager::sampleImageListFilePath().isNull());

    // Values of the wrong kind count as missing; a list path needs both of its parts.
    m_root.write(KXMainAppPreferenePath, PropertyList::toXml(QVariantMap{
        {"LaunchOptions", "not a dictionary"},
        {"SamplePresentation", QVariantMap{{"FolderPathPictureList", "/Sample"}, {"FileNamePictureList", qlonglong(3)}}},
    }));
    // The two lists lack opposite halves. The sample has a folder but a number for a name, and the
    // user's list has a name but no folder. Both file paths come out null, while the user's name
    // can still be read alone.
    writeUserPresentation({{"FileNamePictureList", "PictureList"}});
    EXPECT_FALSE(KXMainAppDataManager::launchOptionDic());
    EXPECT_TRUE(KXMainAppDataManager::fxpTopLaunchOption().isNull());
    EXPECT_TRUE(KXMainAppDataManager::sampleImageListFileName().isNull());
    EXPECT_TRUE(KXMainAppDataManager::sampleImageListFilePath().isNull());
    EXPECT_EQ(KXMainAppDataManager::imageListFileName(), "PictureList");
    EXPECT_TRUE(KXMainAppDataManager::imageListFilePath().isNull());
}

TEST_F(MainAppData, TheOrganiserIsInstalledWhenItsListedPathExists)
{
    EXPECT_TRUE(KXMainAppDataManager::appPath().isNull()) << "no list";
    m_root.write(KXAppInfoFilePath, PropertyList::toXml(QVariantMap{{"Applications", QVariantMap{{"Other", QVariantMap{{"AppPath", "/Applications/Other.app"}}}}}}));
    EXPECT_TRUE(KXMainAppDataManager::appPath().isNull()) << "no entry";
    m_root.write(KXAppInfoFilePath, PropertyList::toXml(QVariantMap{{"Applications", QVariantMap{{"Fernly", QVariantMap{{"AppPath", "/Applications/Morva/Fernly.app"}}}}}}));
    // appPath only reports the listed place, mapped into the private root. Whether something
    // exists there is for installed() to find out.
    EXPECT_EQ(KXMainAppDataManager::appPath(), m_root.path("/Applications/Morva/Fernly.app"));
    EXPECT_FALSE(KXMainAppDataManager::installed()) << "listed, but not there";
    EXPECT_FALSE(KXAppStateSource::current().isMainAppInstalled());
    // The listed path stays the same; what is new is a bundle at that place, and this turns both
    // answers to yes.
    installOrganiser();
    EXPECT_TRUE(KXMainAppDataManager::installed());
    EXPECT_TRUE(KXAppStateSource::current().isMainAppInstalled());
    EXPECT_FALSE(KXMainAppDataManager::shareManager()->isLaunchUpdater());
}

TEST_F(MainAppData, TheDefaultOptionCarriesTheSelectedDevicesInsideTheirQuotes)
{
    EXPECT_EQ(KXMainAppDataManagerLaunchCategory::launchOption(), R"(-f="OB" -p="" -s="")");
    EXPECT_FALSE(KXMainAppDataManagerLaunchCategory::launchMainApp()) << "no organiser";

    // The queue name would close its quotes early and bring in a second -f field. The scanner name
    // holds a backslash before a quote, a placeholder in percent signs, and a last backslash that
    // would swallow the closing quote.
    const QString queue = R"(Q" -f="XX)";
    const QString scanner = R"(Scan\" %printQueueName% \)";
    setDefault(KXPrinterQueueNamePrefKey, queue);
    setDefault(KXScannerSettingPrefKey, scanner);
    // Each backslash is doubled and each quote gets a backslash in front, so \" in the scanner
    // name becomes \\\" and the backslash at its end becomes \\. The placeholder text belongs to
    // the name and must come through unreplaced.
    EXPECT_EQ(KXMainAppDataManagerLaunchCategory::launchOption(),
              R"(-f="OB" -p="Q\" -f=\"XX" -s="Scan\\\" %printQueueName% \\")");

    // The organiser reads back exactly the names, and its own function field.
    installOrganiser();
    // Stops the test if the launch fails; organiserRecord would otherwise wait in vain for a
    // record.
    ASSERT_TRUE(KXMainAppDataManagerLaunchCategory::launchMainApp());
    const QJsonObject opened = organiserRecord(0);
    EXPECT_EQ(opened["option"], KXMainAppDataManagerLaunchCategory::launchOption());
    EXPECT_EQ(opened["fields"]["f"], "OB");
    EXPECT_EQ(opened["fields"]["p"], queue);
    EXPECT_EQ(opened["fields"]["s"], scanner);
}

TEST_F(MainAppData, NewsOptionFilesGoRoundNineNumbersAndHoldTheirUrl)
{
    writeOrganiserPreferences(organiserLaunchOptions());
    const QString folder = KXRSSManager::sharedManager()->rssOptionSaveFolderPath();
    ASSERT_EQ(folder, m_root.home() + "/Library/Caches/ork.morva.RZ.VantoMenu/RSSOption/");
    // The raw string needs its own delimiter because the pattern itself contains a closing bracket
    // followed by a quote. Capture 1 is the whole file path and capture 2 its number, from 1 to 9.
    const QRegularExpression form(R"re(^-f="FXP" -m="rss" -u="(.*/vm_launchopt([1-9])\.txt)"$)re");

    // The numbering isn't expected to start at 1, so the first number seen becomes the base for
    // the others.
    int first = 0;
    for (int i = 0; i < 10; ++i) {
        const QString url = QStringLiteral("https://news.example/item/%1").arg(i);
        const QRegularExpressionMatch match = form.match(KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl(url));
        ASSERT_TRUE(match.hasMatch()) << i;
        const int number = match.captured(2).toInt();
        if (i == 0)
            first = number;
        // Subtracting 1 before the remainder and adding it afterwards keeps the numbers within 1
        // to 9. With first = 4, i = 5 gives 8 % 9 + 1 = 9, i = 6 gives 9 % 9 + 1 = 1, and i = 9
        // gives 12 % 9 + 1 = 4 again.
        EXPECT_EQ(number, (first - 1 + i) % 9 + 1) << i;
        EXPECT_EQ(match.captured(1), QDir(folder).filePath(QStringLiteral("vm_launchopt%1.txt").arg(number)));
        // Checked inside the loop, because the tenth round writes another address into the first
        // file.
        EXPECT_EQ(fileText(match.captured(1)), url);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 9);
    EXPECT_EQ(fileText(QDir(folder).filePath(QStringLiteral("vm_launchopt%1.txt").arg(first))), "https://news.example/item/9")
        << "the tenth use overwrote the first file";
}

TEST_F(MainAppData, ANewsOptionNamesOnlyAFileThatWasWritten)
{
    EXPECT_TRUE(KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl("https://a").isNull()) << "no options";

    writeOrganiserPreferences({{"FXP_TOP", "top"}});
    EXPECT_TRUE(KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl("https://b").isNull()) << "no FXP_RSS";

    writeOrganiserPreferences(organiserLaunchOptions());
    // This folder is never created, so the address can't be written. The result must then be null,
    // as an option naming a file that isn't there would be useless to the organiser.
    OptionFolder missing(m_root.home() + "/no/such/folder/");
    KXRSSManager::setShared(&missing);
    EXPECT_TRUE(KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl("https://c").isNull());
    // Braces are needed here: with round brackets the line would declare a function. A null folder
    // gives no option either.
    OptionFolder none{QString()};
    KXRSSManager::setShared(&none);
    EXPECT_TRUE(KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl("https://d").isNull());
}

TEST_F(MainAppData, ARequestMadeWhileTheUpdaterRunsDoesNotReplaceTheRememberedOne)
{
    manager()->registerFxpOption();
    EXPECT_EQ(manager()->option(), KXMainAppDataManager::FxpOption);
    {
        // Holding the Updater's connection name is enough to count as a running Updater; no
        // program is started for it.
        NamedConnectionServer updater;
        ASSERT_TRUE(updater.registerName(KXCompanionConnection::updaterConnectionName));
        ASSERT_TRUE(manager()->isLaunchUpdater());
        // All four calls have to be ignored while the name is held. The last one passes a null
        // text, which would clear the remembered option at any other time, as the end of this test
        // shows.
        manager()->registerExhiboOption();
        manager()->registerLaunchOption("-f=\"OB\"");
        manager()->registerRssFxpOptionWithURL("https://news.example/1");
        manager()->registerLaunchOption(QString());
        EXPECT_EQ(manager()->option(), KXMainAppDataManager::FxpOption);
        EXPECT_TRUE(manager()->rssFxpOptionUrl().isNull());

        KXMainAppDataManagerLaunchCategory::install(); // the running Updater comes forward
        EXPECT_EQ(companionRecord(0)["option"], KXLaunchUpdaterOption);
    }
    // Leaving the block released the name, so requests are accepted again from here on.
    EXPECT_FALSE(manager()->isLaunchUpdater());
    manager()->registerRssFxpOptionWithURL("https://news.example/2");
    EXPECT_EQ(manager()->option(), KXMainAppDataManager::RssFxpOption);
    EXPECT_EQ(manager()->rssFxpOptionUrl(), "https://news.example/2");
    manager()->registerLaunchOption(QString());
    EXPECT_TRUE(manager()->option().isNull());
}

TEST_F(MainAppData, TheRememberedLaunchWaitsUntilTheOrganiserIsInstalledAndMounted)
{
    writeOrganiserPreferences(organiserLaunchOptions());
    manager()->registerFxpOption();
    // The conditions are met one after another, and until all of them hold the call must return
    // false without starting anything: first there is no Updater domain, then MountFRN is no, then
    // only the organiser is missing.
    EXPECT_FALSE(KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption()) << "no Updater domain";
    writeDomain(KXUpdaterPreferenceDomain, {{"MountFRN", false}});
    EXPECT_FALSE(KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption());
    writeDomain(KXUpdaterPreferenceDomain, {{"MountFRN", true}});
    EXPECT_FALSE(KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption()) << "not installed";
    // A refused try must not use up the option, or the launch would be lost by the time the
    // organiser is ready.
    EXPECT_EQ(manager()->option(), KXMainAppDataManager::FxpOption) << "kept for a later update event";

    installOrganiser();
    // The organiser is now installed and mounted, so the empty option is the only reason left for
    // a refusal.
    manager()->clearRegisteredOption();
    EXPECT_FALSE(KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption()) << "nothing remembered";
}

TEST_F(MainAppData, EachRememberedLaunchIsCarriedOutOnce)
{
    writeOrganiserPreferences(organiserLaunchOptions());
    writeDomain(KXUpdaterPreferenceDomain, {{"MountFRN", true}});
    installOrganiser();
    const QString url = "https://news.example/fxp/7";
    const QString plain = R"(-f="OB" -p="Queue" -s="")";

    // The next expected record in the organiser's file. Each check that reads this file moves it
    // on by one, so the checks must run once each and in the order of the table.
    int organiserLaunches = 0;
    // The lambdas refer to the locals above, which outlive the table. Lumora comes last and is
    // read from the recorder's file, where its record is number 0; with no Lumora preferences
    // stored, it gets the option for start-up launching.
    const struct
    {
        const char *name;
        std::function<void()> remember;
        std::function<void()> check;
    } cases[] = {
        {"complete option text", [&] { manager()->registerLaunchOption(plain); },
         [&] { EXPECT_EQ(organiserRecord(organiserLaunches++)["option"], plain); }},
        {"premium top page", [&] { manager()->registerFxpOption(); },
         [&] { EXPECT_EQ(organiserRecord(organiserLaunches++)["option"], R"(-f="FXP" -m="top")"); }},
        {"premium news item", [&] { manager()->registerRssFxpOptionWithURL(url); },
         [&] {
             // The option names a numbered file whose number isn't known here, so the test
             // compares the parsed field and the address that the organiser recorded.
             const QJsonObject opened = organiserRecord(organiserLaunches++);
             EXPECT_EQ(opened["fields"]["m"], "rss");
             EXPECT_EQ(opened["url"], url);
         }},
        {"Lumora", [&] { manager()->registerExhiboOption(); },
         [&] { EXPECT_EQ(companionRecord(0)["option"], KXLaunchExhiboOptionAtInstallFRN); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.remember();
        ASSERT_TRUE(KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption());
        c.check();
        // The launch must forget both the option and the address, and the second call below then
        // finds nothing to do.
        EXPECT_TRUE(manager()->option().isNull());
        EXPECT_TRUE(manager()->rssFxpOptionUrl().isNull());
        EXPECT_FALSE(KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption()) << "already done";
    }
    // Three organiser launches and one of Lumora make one per row, so the repeated calls have left
    // no further record.
    EXPECT_EQ(organiserRecords().size(), 3);
    EXPECT_EQ(companionRecords().size(), 1);
}
