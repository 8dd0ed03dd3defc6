/*
 * Checks which actions the launch manager takes for an application and function ID, and in which
 * order. Each test sets the fake's answers and the stored defaults, launches, and compares the
 * complete log, so an extra, missing or misplaced step fails as well. Records with 0 in their
 * first field lead to an external program with an expanded parameter string, those with 1 to a
 * built-in action picked by the function ID. A "mark" line is the usage count, and its place or
 * absence shows whether a launch that was refused or cancelled is counted.
 */
#include "Tests/LaunchManager/LaunchFixture.h"

#include "Define/KXDefine.h"

#include "Platform/UserDefaults.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXShareDefine.h"

using Function = KXLaunchManagerServices::LaunchFunction;

namespace {

const QString kApp = QStringLiteral("mKTE");
const QString kFunc = QStringLiteral("Print");

} // namespace

// Launches an external program through a record rebuilt on every call, so a test may change m_exec
// between launches. The returned log is cumulative: a test that launches repeatedly has to clear
// it first.
class ExternalLaunch : public LaunchFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it selects the defaults domain that the settings below are
        // written to.
        LaunchFixture::SetUp();
        m_exec = executable("/Applications/App.app");
        // Printer and scanner get different values so that an expected option shows which of the
        // two a placeholder was taken from.
        setDefault(KXPrinterQueueNamePrefKey, "Morva_RZ");
        setDefault(KXScannerSettingPrefKey, "RZ Scan");
        setDefault(KXPrinterDeviceIDPrefKey, "PDEV");
        setDefault(KXScannerDeviceIDPrefKey, "SDEV");
    }
    QStringList launch(const QString &parameter, int selectDev = 0, const QString &sender = KXMenuButtonType)
    {
        m_services.functions.insert(kApp, Function{0, m_exec, parameter, selectDev});
        m_manager.launchAppWithAppID(kApp, kFunc, sender);
        return m_services.log;
    }
    QString m_exec;
};

// Each placeholder with the selected devices' values (queries of an unknown queue answer
// nothing), in one pass, escaped inside its quotes.
TEST_F(ExternalLaunch, PlaceholderTable)
{
    // The name holds quotes and a placeholder of its own. The quotes must come out as \", and the
    // inner %printerName% must survive: a second pass would replace it with the empty printer
    // name.
    setDefault(KXScannerSettingPrefKey, "Scan \"A\" %printerName%");
    struct Case { const char *parameter; int devices; int deviceType; const char *option; };
    // %selectDeviceID% follows the type of a single device: 1 gives the stored printer ID PDEV, 2
    // gives SDEV, and 4 gives nothing. With no device, or with two and no choice asked for, it is
    // empty too. Names in the wrong letter case are no placeholders and stay as written.
    const Case cases[] = {
        {"-s=\"%scannerName%\"", 0, 0, "-s=\"Scan \\\"A\\\" %printerName%\""},
        {"-s=\"%scannerDriverName%\"", 0, 0, "-s=\"Scan \\\"A\\\" %printerName%\""},
        {"-p=\"%printerName%\" -d=\"%printerDriverName%\"", 0, 0, "-p=\"\" -d=\"\""},
        {"%printerDeviceID%/%scannerDeviceID%/%printQueueName%", 0, 0, "PDEV/SDEV/Morva_RZ"},
        {"%PRINTERNAME% %printername%", 0, 0, "%PRINTERNAME% %printername%"},
        {"-i=%selectDeviceID%", 1, 1, "-i=PDEV"},
        {"-i=%selectDeviceID%", 1, 2, "-i=SDEV"},
        {"-i=%selectDeviceID%", 1, 4, "-i="},
        {"-i=%selectDeviceID%", 0, 0, "-i="},
        {"-i=%selectDeviceID%", 2, 3, "-i="},
    };
    for (const Case &c : cases) {
        m_services.log.clear();
        m_services.devices.clear();
        for (int i = 0; i < c.devices; ++i)
            m_services.devices << device(QStringLiteral("D%1").arg(i), c.deviceType);
        const QStringList log = launch(c.parameter);
        EXPECT_EQ(log, QStringList({"mark 1 mKTE Print", "launch " + m_exec + " " + c.option})) << c.parameter;
    }
}

TEST_F(ExternalLaunch, EmptyResultsOpenTheApplicationItself)
{
    // The second parameter isn't empty until its placeholders are expanded, which shows that the
    // decision between "open" and "launch" rests on the expanded text.
    for (const char *parameter : {"", "%printerName%%printerDriverName%"}) {
        m_services.log.clear();
        EXPECT_EQ(launch(parameter), QStringList({"mark 1 mKTE Print", "open " + m_exec})) << parameter;
    }
}

TEST_F(ExternalLaunch, InkRegionPlaceholder)
{
    // "0" and an unreadable printer both count as no region. The rows depend on each other: the EU
    // read in the third is what the fourth offers, so moving the fourth up would turn "askCached"
    // into an alert. The count comes only after a region is found.
    struct Case { const char *region; QStringList log; };
    // In this order: nothing cached, then a good read, then the cached region offered.
    const Case cases[] = {
        {"0", {"readInk Morva_RZ", "alert LOCAL0590"}},
        {nullptr, {"readInk Morva_RZ", "alert LOCAL0590"}},
        {"EU", {"readInk Morva_RZ", "mark 2 mKTE Print", "launch EXEC -r=\"EU\""}},
        {nullptr, {"readInk Morva_RZ", "askCached", "mark 2 mKTE Print", "launch EXEC -r=\"EU\""}},
    };
    for (const Case &c : cases) {
        m_services.log.clear();
        m_services.inkRegion = c.region ? QString::fromLatin1(c.region) : QString();
        QStringList expected = c.log;
        // The real path lies under a temporary root and is known only at run time, so the rows
        // carry a marker for it.
        expected.replaceInStrings("EXEC", m_exec);
        EXPECT_EQ(launch("-r=\"%RGN%\"", 0, KXLauncherButtonType), expected) << (c.region ? c.region : "null");
    }
}

// The device choice, a missing executable and a missing record; the count's kind by sender.
TEST_F(ExternalLaunch, DispatchTable)
{
    // A choice is asked for only when select_dev is 1 and there is more than one device. The last
    // row shows that the question comes before the check of the executable, and that a failed
    // launch isn't counted.
    struct Case { const char *name; int selectDev; int devices; int chooseIndex; bool exec; QStringList log; };
    const Case cases[] = {
        {"choice", 1, 2, 1, true, {"choose 2", "mark 1 mKTE Print", "launch EXEC -i=SDEV"}},
        {"choice cancelled", 1, 2, -1, true, {"choose 2"}},
        {"one device, no choice", 1, 1, 0, true, {"mark 1 mKTE Print", "launch EXEC -i=SDEV"}},
        {"no select_dev", 0, 2, 0, true, {"mark 1 mKTE Print", "launch EXEC -i="}},
        {"missing executable", 1, 2, 0, false, {"choose 2", "alert LOCAL0101", "rebuild"}},
    };
    for (const Case &c : cases) {
        m_services.log.clear();
        m_services.devices.clear();
        for (int i = 0; i < c.devices; ++i)
            m_services.devices << device(QStringLiteral("D%1").arg(i), 2);
        m_services.chooseIndex = c.chooseIndex;
        // This overwrites m_exec for good, so the row without an executable has to stay last; the
        // launch after the loop sets a new path.
        if (!c.exec)
            m_exec = m_root.path("/Applications/Missing.app");
        QStringList expected = c.log;
        expected.replaceInStrings("EXEC", m_exec);
        EXPECT_EQ(launch("-i=%selectDeviceID%", c.selectDev), expected) << c.name;
    }

    m_services.log.clear();
    // An ID without a record ends like a missing executable: alert, rebuild of the local data, no
    // count.
    m_manager.launchAppWithAppID("none", "x", KXLauncherButtonType);
    EXPECT_EQ(m_services.log, QStringList({"alert LOCAL0101", "rebuild"}));

    m_services.log.clear();
    m_exec = executable("/Applications/App2.app");
    EXPECT_EQ(launch("", 0, KXLauncherButtonType), QStringList({"mark 2 mKTE Print", "open " + m_exec}));
}

// Runs built-in actions: the record has neither path nor parameter, so the function ID alone
// decides what happens. Unlike the external helper, run() clears the log itself, and each result
// covers a single launch.
class BuiltInLaunch : public LaunchFixture
{
protected:
    QStringList run(const QString &funcID, const QString &sender = KXMenuButtonType)
    {
        m_services.log.clear();
        m_services.functions.insert("self", Function{1, {}, {}, 0});
        m_manager.launchAppWithAppID("self", funcID, sender);
        return m_services.log;
    }
};

// One row per built-in ID with its action and its count (organiser installed, consent given,
// one printer of the region).
TEST_F(BuiltInLaunch, BuiltInTable)
{
    // With a single device no row has a "choose" line; a second one would add it to the
    // device-dependent rows.
    m_services.devices = {device("RZ-MX520", 1)};
    // Login type 1 sends "21" straight to the login. With 0 it would ask for consent first and
    // open the top page instead.
    m_services.loginTypes = {{"MFP", 1}};
    m_services.userRegPaths = {{"RZ-MX520", "/Applications/Reg.app"}};
    m_services.inkRegion = "EU";
    setDefault(KXPrinterQueueNamePrefKey, "Q");
    const QString dev = "RZ-MX520";
    const QString base = "url https://rd.example.test/r.cgi?FNC=";
    const QString rd2 = "url https://rd.example.test/rd2.cgi?FNC=";
    struct Case { QString id; QStringList log; };
    // The first three IDs do nothing and aren't counted either. In the others the count comes
    // last, after the action. Rows 401 to 403 use the second base address, the other web pages the
    // first, and "402" reads the ink region before it asks for consent.
    const Case cases[] = {
        {"11", {}},
        {"13", {}},
        {"AboutInk", {}},
        {"31", {"launch /Applications/Fernly.app FXP_TOP", "mark 1 self 31"}},
        {"221", {"mainApp", "mark 1 self 221"}},
        {"51", {"userReg /Applications/Reg.app", "mark 1 self 51"}},
        {"131", {"consent 6", base + "VM_RP&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02", "mark 1 self 131"}},
        {"61", {"consent 8", base + "VM_INFO&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=" + dev, "mark 1 self 61"}},
        {"71", {"consent 8", base + "VM_FOLDX&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=" + dev, "mark 1 self 71"}},
        {"91", {"consent 8", base + "VM_BIZTMP&LNG=EN&OSV=M10.8.2&RES=R01&ARA=A02&CAT=MFP&DEV=" + dev, "mark 1 self 91"}},
        {"501", {"consent 8", base + "VM_CLOUD&RES=R01&ARA=A02&DEV=" + dev, "mark 1 self 501"}},
        {"601", {"consent 8", base + "VM_KTPP&RES=R01&ARA=A02&DEV=" + dev, "mark 1 self 601"}},
        {"401", {"consent 8", rd2 + "VM&OSV=M&DEV=" + dev + "&LNG=EN&CTN=CNT%2FTop.html", "mark 1 self 401"}},
        {"402", {"readInk Q", "consent 8", rd2 + "VM_INK&DEV=" + dev + "&LNG=EN&HRI=EU", "mark 1 self 402"}},
        {"403", {"consent 8", rd2 + "VM_LINK&OSV=M&DEV=" + dev + "&LNG=EN&CTN=UF%2Ffunctions.html", "mark 1 self 403"}},
        {"21", {"kubLogin RZ-MX520 MFP", "mark 1 self 21"}},
        {"81", {"consent 5", "networkService", "news", "mark 1 self 81"}},
        {"121", {"eco", "mark 1 self 121"}},
        {"301", {"lumora", "mark 1 self 301"}},
    };
    // Starting from false makes the check after the loop meaningful: the setting can be true there
    // only because a launch switched it on, which "81" does once consent is given.
    setDefault(KXUseNetworkService, false);
    for (const Case &c : cases)
        EXPECT_EQ(run(c.id), c.log) << qPrintable(c.id);
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(KXUseNetworkService));
    // The sender changes just the kind of the count, 1 for the menu and 2 for the launcher; the
    // action is the same.
    EXPECT_EQ(run("121", KXLauncherButtonType), QStringList({"eco", "mark 2 self 121"}));
}

// Without the photo organiser its launch is remembered and the Updater announced, and counted.
TEST_F(BuiltInLaunch, MissingOrganiserIsInstalledFirst)
{
    m_services.mainAppInstalled = false;
    // All three IDs depend on the organiser. The installation takes the place of their own action,
    // and the launch is counted all the same.
    for (const char *id : {"31", "221", "301"})
        EXPECT_EQ(run(id), QStringList({"install", QStringLiteral("mark 1 self %1").arg(id)})) << id;
    m_services.mainAppInstalled = true;
    // With the organiser present, an empty option stops "31" before anything is launched, while
    // "221" tries its launch and fails. Neither is counted.
    m_services.fxpOption.clear();
    m_services.serviceAnswer = false;
    EXPECT_EQ(run("31"), QStringList());
    EXPECT_EQ(run("221"), QStringList({"mainApp"}));
}

// Declined consent: nothing opens; the web pages count even then, retail, news and the photo
// service's top page do not.
TEST_F(BuiltInLaunch, ConsentGating)
{
    m_services.consent = false;
    m_services.devices = {device("D1", 1)};
    // Login type 0 is the one that asks for consent, so "21" can be refused here.
    m_services.loginTypes = {{"MFP", 0}};
    setDefault(KXUseNetworkService, false);
    for (const char *id : {"61", "501", "401", "403"})
        EXPECT_EQ(run(id), QStringList({"consent 8", QStringLiteral("mark 1 self %1").arg(id)})) << id;
    EXPECT_EQ(run("131"), QStringList({"consent 6"}));
    EXPECT_EQ(run("81"), QStringList({"consent 5"}));
    // A refusal must leave the network setting off, not just keep the news window closed.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().boolForKey(KXUseNetworkService));
    EXPECT_EQ(run("21"), QStringList({"consent 1"}));

    m_services.consent = true;
    EXPECT_EQ(run("21"), QStringList({"consent 1", "kubTop D1 MFP", "mark 1 self 21"}));
}

TEST_F(BuiltInLaunch, MissingRegionOrDevice)
{
    m_services.devices = {device("D1", 1)};
    // An invalid value removes the area. The alert then comes before the consent question, so no
    // "consent" line appears, and nothing is counted.
    setDefault("AreaID", QVariant());
    for (const char *id : {"131", "61", "401"})
        EXPECT_EQ(run(id), QStringList({"launchAlert"})) << id;
    // The area is restored first, so that the next alert can come only from the empty device list.
    setDefault("AreaID", "A02");
    m_services.devices.clear();
    EXPECT_EQ(run("601"), QStringList({"launchAlert"}));
    // The ink page without a region alerts, and the dispatcher still counts it.
    m_services.devices = {device("D1", 1)};
    setDefault(KXPrinterQueueNamePrefKey, "Q");
    m_services.inkRegion = "0";
    EXPECT_EQ(run("402"), QStringList({"readInk Q", "alert LOCAL0590", "mark 1 self 402"}));
    m_services.chooseIndex = -1;
    // A second device is needed to bring up the choice at all; cancelling it ends the launch
    // before consent and count.
    m_services.devices << device("D2", 1);
    EXPECT_EQ(run("61"), QStringList({"choose 2"}));
}

TEST_F(BuiltInLaunch, UserRegistrationTable)
{
    // Each device is an ID with its type bit, 1 for a printer and 2 for a scanner. Only devices
    // with a registration path take part, and each kind keeps one: P2 replaces P without a
    // question. A choice appears when both kinds are left, with the printer at index 0 and the
    // scanner at 1.
    struct Case { const char *name; QList<std::pair<QString, int>> devices; QMap<QString, QString> paths; int choose;
                  QStringList log; };
    const Case cases[] = {
        {"none", {{"P", 1}, {"S", 2}}, {}, 0, {"launchAlert"}},
        {"scanner only", {{"P", 1}, {"S", 2}}, {{"S", "/s"}}, 0, {"userReg /s", "mark 1 self 51"}},
        {"both, printer chosen", {{"P", 1}, {"S", 2}}, {{"P", "/p"}, {"S", "/s"}}, 0,
         {"choose 2", "userReg /p", "mark 1 self 51"}},
        {"both, scanner chosen", {{"P", 1}, {"S", 2}}, {{"P", "/p"}, {"S", "/s"}}, 1,
         {"choose 2", "userReg /s", "mark 1 self 51"}},
        {"both, cancelled", {{"P", 1}, {"S", 2}}, {{"P", "/p"}, {"S", "/s"}}, -1, {"choose 2"}},
        {"later printer replaces", {{"P", 1}, {"P2", 1}}, {{"P", "/p"}, {"P2", "/p2"}}, 0,
         {"userReg /p2", "mark 1 self 51"}},
    };
    for (const Case &c : cases) {
        m_services.devices.clear();
        for (const auto &[id, type] : c.devices)
            m_services.devices << device(id, type);
        m_services.userRegPaths = c.paths;
        m_services.chooseIndex = c.choose;
        EXPECT_EQ(run("51"), c.log) << c.name;
    }
}

TEST_F(BuiltInLaunch, PhotoServiceTable)
{
    // The devices are A of type MFP and B of type SFP. Types without an entry are filtered out
    // before any choice, so a single admitted device is used directly. Login type 1 logs in, 0
    // asks for consent and opens the top page, and 2 does nothing, without an alert. A refused
    // login is logged but not counted.
    struct Case { const char *name; QMap<QString, qint32> types; int choose; bool answer; QStringList log; };
    const Case cases[] = {
        {"none admitted", {}, 0, true, {}},
        {"one admitted of two", {{"SFP", 1}}, 0, true, {"kubLogin B SFP", "mark 1 self 21"}},
        {"both admitted: choice", {{"MFP", 1}, {"SFP", 0}}, 1, true,
         {"choose 2", "consent 1", "kubTop B SFP", "mark 1 self 21"}},
        {"choice cancelled", {{"MFP", 1}, {"SFP", 1}}, -1, true, {"choose 2"}},
        {"login refused", {{"MFP", 1}}, 0, false, {"kubLogin A MFP"}},
        {"other login type", {{"MFP", 2}}, 0, true, {}},
    };
    for (const Case &c : cases) {
        m_services.devices = {device("A", 1, "MFP"), device("B", 1, "SFP")};
        m_services.loginTypes = c.types;
        m_services.chooseIndex = c.choose;
        m_services.serviceAnswer = c.answer;
        EXPECT_EQ(run("21"), c.log) << c.name;
    }
}

TEST_F(LaunchFixture, HelpPageAfterConsent)
{
    // Help is launched without an application or function ID, and the log has no "mark" line even
    // when the page opens.
    m_manager.launchHelp();
    EXPECT_EQ(m_services.log, QStringList({"consent 8", "url https://rd.example.test/rd2.cgi?FNC=VM_HELP&OSV=M&SFV=2.1.0"
                                                        "&CTV=1.3&LNG=EN&CTN=VM%2FTop.html"}));
    m_services.log.clear();
    m_services.consent = false;
    m_manager.launchHelp();
    EXPECT_EQ(m_services.log, QStringList({"consent 8"}));
}
