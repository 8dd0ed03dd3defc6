/*
 * Drives KXAppDelegator through start-up, the scanner wait, reopening, activation, updates and
 * quitting, and compares the calls it makes with expected lists. The fixture hands it a
 * RecordingServices and two recording menus that append to one shared log, so order across all
 * three is checked as plain strings. A test sets defaults and answer fields, calls delegate
 * methods, then reads the log, the defaults and the delegator's state. Start-up and reopen calls
 * run inside a CurrentEventScope, because the setup tool's marker travels in the current Apple
 * event and not in an argument.
 */
#include "Tests/Lifecycle/RecordingServices.h"

#include "Platform/EventManager.h"
#include "AppDelegate/KXAppDelegator.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

namespace {

using Driver = KXAppDelegatorServices::InstalledDriver;

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Scanners are mostly made from a name alone, because RecordingServices matches queue names only
// when it looks for printers.
Driver driver(const QString &name, const QString &queue = QString(), bool network = false)
{
    return {name, queue, network, nullptr};
}

platform::AppleEvent launchEvent(bool fromSetupTool)
{
    platform::AppleEvent event(platform::kCoreEventClass, platform::kAEOpenApplication);
    // This parameter is the only difference between the two events. Start-up or a reopen under an
    // event that carries it is expected to turn isLaunchPWSetup on once the scanner wait is over.
    if (fromSetupTool)
        event.setParamDescriptor(platform::keyAEPropData, platform::EventDescriptor(platform::fourCharCode("mrss"), "x"));
    return event;
}

// Everything from `from` on, up to (not including) the first entry starting with `until`.
QStringList slice(const QStringList &log, const QString &from, const QString &until = QString())
{
    const qsizetype start = log.indexOf(from);
    // A missing start entry gives an empty list, so a comparison with expected calls fails instead
    // of reading from a wrong position.
    if (start < 0)
        return {};
    QStringList part;
    // The isEmpty test is needed because each string starts with the empty string; without it the
    // default argument would end the loop at once instead of running to the end of the log.
    for (qsizetype i = start; i < log.size() && (until.isEmpty() || !log.at(i).startsWith(until)); ++i)
        part.append(log.at(i));
    return part;
}

// Member order matters here. The delegator is declared last and so destroyed first, while the
// menus and the log that it and its services point to still exist.
class AppDelegatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
        defaults().registerDefaults(KXRegisteredDefaults());
        auto services = std::make_unique<RecordingServices>(&log);
        // The raw pointer is taken before the move hands ownership to the delegator. It stays
        // valid only as long as that delegator lives, so a test that replaces the delegator must
        // replace s too.
        s = services.get();
        delegator = std::make_unique<KXAppDelegator>(std::move(services));
        delegator->setMacMenuWinCtrl(&macMenu);
        delegator->setDockMenuWinCtrl(&dockMenu);
    }

    // Phases A and B with the launch event current, then the scanner wait's timers.
    void start(bool fromSetupTool = false, int timerFirings = -1)
    {
        // The event stays current while the timers fire as well, so the part of start-up that runs
        // after the wait still sees the same launch event.
        const platform::AppleEvent event = launchEvent(fromSetupTool);
        platform::EventManager::CurrentEventScope scope(event);
        delegator->applicationWillFinishLaunching();
        delegator->applicationDidFinishLaunching();
        // The default of -1 never equals the counter, so firing goes on until no timer is left,
        // including timers that a firing adds. With 1, the loop stops after one firing and leaves
        // a newly scheduled timer pending.
        for (int fired = 0; !s->timers.isEmpty() && fired != timerFirings; ++fired)
            s->fireTimer();
    }

    // Describes a settled installation: first launch done, consent given, region stored, and a
    // printer and a scanner selected. Both devices must also be installed and have a category
    // file, or the clean-up of stored devices would remove the selection. Call it before start,
    // which reads these values.
    void laterLaunch()
    {
        defaults().setBool(KXIsApplyFirstLaunchSettingPrefKey, false);
        defaults().setBool(KXDockIconWasDisplayPrefKey, true);
        defaults().setBool(KXWebServiceSendInfoAgree, true);
        defaults().setObject("AreaIDForTest", QStringLiteral("EUR"));
        defaults().setObject("ResidenceIDForTest", QStringLiteral("europe"));
        defaults().setObject(KXPrinterQueueNamePrefKey, QStringLiteral("q1"));
        defaults().setObject(KXScannerSettingPrefKey, QStringLiteral("S1"));
        s->printers = {driver("P1", "q1")};
        s->scanners = {driver("S1")};
        s->namesWithCategory = {"P1", "S1"};
    }

    TestRoot root;
    QStringList log;
    RecordingServices *s = nullptr;
    RecordingMacMenu macMenu{&log};
    RecordingDockMenu dockMenu{&log};
    std::unique_ptr<KXAppDelegator> delegator;
};

} // namespace

TEST_F(AppDelegatorTest, FirstLaunchRunsEveryPhaseInOrder)
{
    s->morvaPrinters = {driver("P1", "q1")};
    s->printers = {driver("P1", "q1")};
    s->settingVersion = QStringLiteral("2.0");
    // With no area stored, the expected list holds saveArea:EUR and saveResidence:europe, the
    // setting file answers that RecordingServices gives by default. The later-launch list, where
    // both are stored, has neither entry.
    defaults().setObject("AreaIDForTest", QString());
    start();
    const QStringList expected{
        // A
        "checkOSVersion", "defaultCategoryFileExists", "saveArea:EUR", "saveResidence:europe",
        // B
        "languageCode", "checkAccessLogin", "readResidenceInfo", "dockIconDialog", "startScannerDiscovery",
        // W
        "dockMenu:off", "menuBar:off", "showWaitingWindow", "timer:1",
        // two firings: nothing found in the first second
        "isScannerDetected", "timer:1",
        // D
        "dockMenu:on", "menuBar:on", "closeWaitingWindow", "savePrinter:q1", "surveyInit", "loadDownloaderPlugin",
        "updateLocalData", "openLauncher(open 0 0)", "alert:LOCAL0128(Friendly q1,LOCAL0130)",
        "sendInfoDialog:5", "updateLocalData", "installUpdateHandler", "observeWake", "startLauncherOpenTimer"};
    // Comparing the whole list catches an extra, missing or moved call alike, so a new logged step
    // in the delegator has to be added here at its exact place.
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(defaults().boolForKey(KXIsApplyFirstLaunchSettingPrefKey));
    EXPECT_TRUE(defaults().boolForKey(KXDockIconWasDisplayPrefKey));
    EXPECT_EQ(defaults().stringForKey(KXInstalledVersionPrefKey), QStringLiteral("2.0"));
    EXPECT_EQ(defaults().stringForKey(KXLanguageCodePrefKey), QStringLiteral("EN"));
    // Consent declined.
    EXPECT_FALSE(defaults().boolForKey(KXUseNetworkService));
    EXPECT_FALSE(delegator->isWaiting());
}

TEST_F(AppDelegatorTest, LaterLaunchSkipsFirstLaunchStepsAndWaitsOneSecondWhenAScannerIsFound)
{
    laterLaunch();
    s->detected = true;
    // The stored FR differs from the EN that the services answer. The expected log has clearNews
    // right after languageCode, an entry the first-launch list lacks.
    defaults().setObject(KXLanguageCodePrefKey, QStringLiteral("FR"));
    start();
    const QStringList expected{
        "checkOSVersion", "defaultCategoryFileExists",
        "languageCode", "clearNews", "checkAccessLogin", "readResidenceInfo", "startScannerDiscovery",
        "dockMenu:off", "menuBar:off", "showWaitingWindow", "timer:1",
        "isScannerDetected",
        "dockMenu:on", "menuBar:on", "closeWaitingWindow", "surveyInit", "loadDownloaderPlugin", "updateLocalData",
        "openLauncher(open 0 0)", "installUpdateHandler", "observeWake", "startLauncherOpenTimer"};
    EXPECT_EQ(log, expected);
}

TEST_F(AppDelegatorTest, ScannerWaitIsNeverLongerThanTwoFiringsAndRefusesQuitWakeReopenAndActivation)
{
    laterLaunch();
    // One firing finds no scanner and schedules the second timer, which leaves the delegator in
    // the middle of its wait.
    start(false, 1);
    EXPECT_TRUE(delegator->isWaiting());
    log.clear();
    // Quitting is refused here although both companions would allow it by default; the wait alone
    // decides.
    EXPECT_EQ(delegator->applicationShouldTerminate(), platform::ApplicationDelegate::TerminateCancel);
    delegator->awakeFromSleep();
    delegator->applicationDidBecomeActive();
    {
        const platform::AppleEvent event = launchEvent(true);
        platform::EventManager::CurrentEventScope scope(event);
        // The reopen is still answered with true, but the setup tool's marker is not taken over
        // while waiting, as the check of isLaunchPWSetup below shows.
        EXPECT_TRUE(delegator->applicationShouldHandleReopen(true));
    }
    EXPECT_FALSE(log.contains("updateLocalData"));
    EXPECT_FALSE(log.contains("setDockBound:0"));
    EXPECT_FALSE(delegator->isLaunchPWSetup());

    // Still nothing found at the second firing: start-up goes on all the same.
    ASSERT_EQ(s->timers.size(), 1);
    s->fireTimer();
    EXPECT_TRUE(s->timers.isEmpty());
    EXPECT_FALSE(delegator->isWaiting());
    // The log was cleared after the first firing, so this counts only what the second one did: it
    // must not schedule a third timer.
    EXPECT_EQ(log.count("timer:1"), 0);
    EXPECT_TRUE(log.contains("startLauncherOpenTimer"));
    EXPECT_EQ(delegator->applicationShouldTerminate(), platform::ApplicationDelegate::TerminateNow);
}

// Each case makes one start-up check fail and expects terminate as the last logged call. Quitting
// afterwards must be immediate, without asking the companions or writing the survey, since neither
// was started.
TEST_F(AppDelegatorTest, RefusedStartUpEndsWithoutCompanionsOrSurvey)
{
    struct Case
    {
        const char *name;
        std::function<void(RecordingServices *)> setup;
        QString alert;
        bool fromSetupTool;
    };
    const Case cases[] = {
        {"unsupported system", [](RecordingServices *r) { r->osSupported = false; }, "alert:LOCAL0116", false},
        {"no default category file", [](RecordingServices *r) { r->categoryFile = false; }, "alert:LOCAL0096", false},
        {"rights refused", [](RecordingServices *r) { r->installedResidence.clear(); r->plainWrite = false; r->rights = false; }, QString(), false},
        {"setup-tool device not resolvable",
         [](RecordingServices *r) {
             // The device ID has no entry in categoryPrinter or categoryScanner, so no driver can
             // be found for it. The case needs the setup tool's event, as the last field says.
             r->setupDevice = QStringLiteral("DEV");
             r->setupTime = 100.0;
         },
         QString(), true},
    };
    for (const Case &c : cases) {
        log.clear();
        auto services = std::make_unique<RecordingServices>(&log);
        s = services.get();
        c.setup(s);
        // The assignment destroys the previous delegator together with its services; s already
        // points to the new ones. This delegator gets no menu controllers, so no menu entries can
        // appear in the log.
        delegator = std::make_unique<KXAppDelegator>(std::move(services));
        start(c.fromSetupTool);
        EXPECT_TRUE(delegator->isLaunchError()) << c.name;
        EXPECT_TRUE(log.contains("terminate")) << c.name;
        if (!c.alert.isEmpty()) {
            // The alert has to come directly before terminate, so the user reads the reason before
            // the program ends.
            EXPECT_EQ(log.at(log.indexOf("terminate") - 1), c.alert) << c.name;
        }
        EXPECT_FALSE(log.contains("surveyInit")) << c.name;
        EXPECT_FALSE(log.contains("openLauncher(open 0 0)")) << c.name;
        // Nothing after the refusal.
        EXPECT_EQ(log.last(), "terminate") << c.name;

        log.clear();
        EXPECT_EQ(delegator->applicationShouldTerminate(), platform::ApplicationDelegate::TerminateNow) << c.name;
        delegator->applicationWillTerminate();
        // The log was cleared before the quit question, so this also proves that the question
        // itself logged nothing: neither companion was asked.
        EXPECT_EQ(log, QStringList{"removeUpdateHandler"}) << c.name;
    }
}

// Calls the takeover directly, without a start-up. A row gives the installed drivers, the device
// type and the dates already stored, then the expected return value, the changed flag, the save
// calls and whether each date was newly written.
TEST_F(AppDelegatorTest, DeviceTakeoverTable)
{
    struct Case
    {
        const char *name;
        QList<Driver> printers, scanners;
        QString defaultQueue;
        QString type;
        // An invalid variant means that the key is absent before the call, which counts as older
        // than the install time.
        QVariant printerDate, scannerDate;
        bool answer;
        bool changed;
        QStringList saves;
        bool printerDateStored, scannerDateStored;
    };
    const Case cases[] = {
        {"MFP with both drivers", {driver("P1", "q1", true)}, {driver("S1", {}, false), driver("S1", {}, true)}, {}, "MFP",
         {}, {}, true, true, {"savePrinter:q1", "saveScanner:S1"}, true, true},
        {"default printer accepted by the category driver", {driver("P0", "q0"), driver("P1", "q1")}, {}, "q1", "SFP",
         {}, {}, true, true, {"savePrinter:q1"}, true, true},
        {"SFS without a printer driver keeps the date", {}, {driver("S1")}, {}, "SFS", {}, {}, true, true,
         {"saveScanner:S1"}, true, true},
        {"dates not older", {driver("P1", "q1")}, {driver("S1")}, {}, "MFP", 100.0, 100.0, true, false, {}, false, false},
        {"no driver installed", {}, {}, {}, "MFP", {}, {}, false, false, {}, false, false},
        {"no category type", {driver("P1", "q1")}, {}, {}, QString(), {}, {}, false, false, {}, false, false},
    };
    for (const Case &c : cases) {
        log.clear();
        // The fixture and its defaults are shared by all rows, so the keys a row may write are
        // removed first. Otherwise the dates stored by one row would make the next one look up to
        // date.
        for (const QString &key : {KXPWSetupUpdatePrinterDatePrefKey, KXPWSetupUpdateScannerDatePrefKey, KXIsApplyDefaultShortcutPrefKey})
            defaults().removeObjectForKey(key);
        if (c.printerDate.isValid())
            defaults().setObject(KXPWSetupUpdatePrinterDatePrefKey, c.printerDate);
        if (c.scannerDate.isValid())
            defaults().setObject(KXPWSetupUpdateScannerDatePrefKey, c.scannerDate);
        defaults().setBool(KXIsApplyDefaultShortcutPrefKey, false);
        s->setupDevice = QStringLiteral("DEV");
        s->setupTime = 100.0;
        s->printers = c.printers;
        s->scanners = c.scanners;
        s->defaultPrinterQueue = c.defaultQueue;
        s->categoryPrinter = {{"DEV", {{"P1"}, 1, nullptr}}};
        s->categoryScanner = {{"DEV", {{"S1"}, 1, nullptr}}};
        s->deviceTypes = {{"P1", c.type}, {"S1", c.type}};
        // Starts with the opposite of the expected value, so a call that returns true without
        // setting the flag fails the check.
        bool changed = !c.changed;
        EXPECT_EQ(delegator->setDeviceSettingFromPWSetupDeviceID(&changed), c.answer) << c.name;
        if (c.answer) {
            EXPECT_EQ(changed, c.changed) << c.name;
        }
        QStringList saves;
        for (const QString &call : log) {
            if (call.startsWith("save"))
                saves.append(call);
        }
        EXPECT_EQ(saves, c.saves) << c.name;
        // True only if the date is now the install time and the row did not put it there. In the
        // row with 100.0 preset, the comparison holds but the date is valid, so the result is
        // false as expected.
        EXPECT_EQ(defaults().objectForKey(KXPWSetupUpdatePrinterDatePrefKey).toDouble() == 100.0 && !c.printerDate.isValid(),
                  c.printerDateStored) << c.name;
        EXPECT_EQ(defaults().objectForKey(KXPWSetupUpdateScannerDatePrefKey).toDouble() == 100.0 && !c.scannerDate.isValid(),
                  c.scannerDateStored) << c.name;
        // The flag was set to false above, so it is true only where the takeover changed a device
        // and asked for the default shortcuts again.
        EXPECT_EQ(defaults().boolForKey(KXIsApplyDefaultShortcutPrefKey), c.changed) << c.name;
    }
    // The network flag of an MFP's printer picks the scanner.
    EXPECT_EQ(defaults().stringForKey(KXScannerSettingPrefKey), QStringLiteral("S1"));

    // Equal dates are not newer; a missing install time never is.
    defaults().setDouble(KXPWSetupUpdatePrinterDatePrefKey, 100.0);
    defaults().setDouble(KXPWSetupUpdateScannerDatePrefKey, 100.0);
    EXPECT_FALSE(delegator->checkUpdateSetupInfoDate());
    // One older date is enough: the scanner's 99.5 lies below the install time of 100, while the
    // printer's date is still equal to it.
    defaults().setDouble(KXPWSetupUpdateScannerDatePrefKey, 99.5);
    EXPECT_TRUE(delegator->checkUpdateSetupInfoDate());
    s->setupTime = QVariant();
    EXPECT_FALSE(delegator->checkUpdateSetupInfoDate());
    s->setupDevice.clear();
    // Without a setup device ID the answer is false, and on this path the caller may pass a null
    // pointer for the flag.
    EXPECT_FALSE(delegator->setDeviceSettingFromPWSetupDeviceID(nullptr));
}

TEST_F(AppDelegatorTest, StoredDevicesThatVanishedAreCleared)
{
    // No installed printer has this queue, so only the printer is cleared. S1 is installed and has
    // a category file, so it stays.
    defaults().setObject(KXPrinterQueueNamePrefKey, QStringLiteral("gone"));
    defaults().setObject(KXScannerSettingPrefKey, QStringLiteral("S1"));
    s->scanners = {driver("S1")};
    s->namesWithCategory = {"S1"};
    delegator->deleteIlligalDeviceSetting();
    EXPECT_EQ(log, QStringList{"clearPrinter"});
    // A printer the print system could not be asked about (no driver name) is kept.
    log.clear();
    defaults().setObject(KXPrinterQueueNamePrefKey, QStringLiteral("q1"));
    s->printers = {driver(QString(), "q1")};
    // S1 is still installed, so the missing category file alone gets it cleared. The printer has
    // none either, but its empty driver name exempts it.
    s->namesWithCategory.clear();
    delegator->deleteIlligalDeviceSetting();
    EXPECT_EQ(log, QStringList{"clearScanner"});
}

TEST_F(AppDelegatorTest, QuitTable)
{
    struct Case
    {
        bool exhibo, updater, waiting;
        platform::ApplicationDelegate::TerminateReply reply;
        QStringList asked;
    };
    const Case cases[] = {
        {true, true, false, platform::ApplicationDelegate::TerminateNow, {"exhiboCanExit", "updaterCanExit"}},
        {false, true, false, platform::ApplicationDelegate::TerminateCancel, {"exhiboCanExit"}},
        {true, false, false, platform::ApplicationDelegate::TerminateCancel, {"exhiboCanExit", "updaterCanExit"}},
    };
    // The table needs a finished start-up, because during the scanner wait or after a refused
    // start the reply does not depend on the companions.
    laterLaunch();
    start();
    // The first companion's refusal ends the questions: with exhibo false, the updater is not
    // asked at all. Quitting needs a yes from both.
    for (const Case &c : cases) {
        log.clear();
        s->exhiboExit = c.exhibo;
        s->updaterExit = c.updater;
        EXPECT_EQ(delegator->applicationShouldTerminate(), c.reply);
        EXPECT_EQ(log, c.asked);
    }

    log.clear();
    // This ID comes back as slot 3 of the survey settings below, after language, residence and
    // area. The survey is written before it is ended and reported last.
    defaults().setObject(KXPrinterDeviceIDPrefKey, QStringLiteral("PX-105"));
    s->newsAuto = true;
    delegator->applicationWillTerminate();
    const QStringList expected{"removeUpdateHandler", "cancelNewsDownload", "removeFolder:" + KXUpdateRSSFeedFilePath,
                               "exitExhibo", "exitUpdater", "languageCode", "surveySettings:2,0,EN",
                               "surveySettings:2,1,europe", "surveySettings:2,2,EUR", "surveySettings:2,3,PX-105",
                               "surveyMarkState:16,0,0", "surveyWrite", "surveyTerm", "surveyReport"};
    EXPECT_EQ(log, expected);
}

TEST_F(AppDelegatorTest, UpdateEventIsIgnoredUnderAModalWindowAndReportsAVanishedDevice)
{
    laterLaunch();
    start();
    ASSERT_TRUE(s->updateHandler);
    log.clear();
    s->modal = true;
    s->updateHandler();
    // The question about a modal window is not logged, so an empty log means that the handler did
    // nothing else.
    EXPECT_TRUE(log.isEmpty());

    s->modal = false;
    s->updateHandler();
    const QStringList expected{"saveLauncherPreference", "updateLocalData", "closeEcoMonitor", "closeNewsWindow",
                               "maintenanceShortCutPref", "addDefaultShortCut", "updateLauncherView",
                               "launchMainAppAtRegisterLaunchOption"};
    EXPECT_EQ(log, expected);

    // The rebuild dropped the selected printer: the user is told.
    log.clear();
    // The hook runs inside updateLocalData, so the printer is selected before the rebuild and gone
    // after it, which is the change the handler has to notice.
    s->onUpdateLocalData = [] { defaults().removeObjectForKey(KXPrinterQueueNamePrefKey); };
    s->updateHandler();
    // In the undisturbed run above, index 4 is maintenanceShortCutPref. The alert takes that
    // place, after the windows are closed and before the shortcuts are touched.
    EXPECT_EQ(log.at(4), "alert:LOCAL0100");
}

TEST_F(AppDelegatorTest, ReopenBySetupToolTakesItsRegionAndRebuildsOnChange)
{
    laterLaunch();
    start();
    s->setupArea = QStringLiteral("JP");
    s->setupResidence = QStringLiteral("asia");
    // Clears the log for each reopen and keeps the event current only for that one call, so no
    // marker is left for the next.
    const auto reopen = [this](bool fromSetupTool) {
        log.clear();
        const platform::AppleEvent event = launchEvent(fromSetupTool);
        platform::EventManager::CurrentEventScope scope(event);
        EXPECT_TRUE(delegator->applicationShouldHandleReopen(true));
    };
    reopen(false);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(delegator->isLaunchPWSetup());

    reopen(true);
    EXPECT_TRUE(delegator->isLaunchPWSetup());
    EXPECT_EQ(log, (QStringList{"closeEcoMonitor", "closeNewsWindow", "saveArea:JP", "saveResidence:asia", "updateLocalData"}));

    // Unchanged region: saved again, nothing rebuilt. An area the residence list lacks is "Others".
    reopen(true);
    EXPECT_EQ(log, (QStringList{"saveArea:JP", "saveResidence:asia"}));
    s->residenceKnown = false;
    // The area changes from JP to Others, so this counts as a new region and rebuilds again,
    // although the setup tool still reports JP.
    reopen(true);
    EXPECT_EQ(log, (QStringList{"closeEcoMonitor", "closeNewsWindow", "saveArea:Others", "saveResidence:asia", "updateLocalData"}));

    // A plain reopen clears the marker again.
    reopen(false);
    EXPECT_FALSE(delegator->isLaunchPWSetup());
}

TEST_F(AppDelegatorTest, ActivationOpensPendingNewsOnlyAfterABounce)
{
    laterLaunch();
    start();
    log.clear();
    s->newsNotify = true;
    delegator->applicationDidBecomeActive();
    EXPECT_EQ(log, QStringList{"setDockBound:0"});
    log.clear();
    // Pending news alone was not enough above; the bounce flag is needed as well. The recorder
    // stores what setDockBound passes, so the flag is reset once the news window is open.
    s->dockBound = true;
    delegator->applicationDidBecomeActive();
    EXPECT_EQ(log, (QStringList{"deleteLauncherNews", "openNewsWindow", "setDockBound:0"}));
}

TEST_F(AppDelegatorTest, SetupToolLaunchTakesRegionAndCountsItself)
{
    laterLaunch();
    s->setupArea = QStringLiteral("JP");
    s->setupResidence = QStringLiteral("asia");
    start(true);
    EXPECT_TRUE(delegator->isLaunchPWSetup());
    // Indexes 0 and 1 are the system and category file checks, so the program comes to the front
    // only after both have passed.
    EXPECT_EQ(log.at(2), "activate");
    EXPECT_TRUE(log.contains("saveArea:JP"));
    // The slice runs from the mark up to observeWake, so it shows that the launch is counted
    // directly before the update handler is installed.
    EXPECT_EQ(slice(log, "surveyMark:1,6", "observeWake"), (QStringList{"surveyMark:1,6", "installUpdateHandler"}));
}
