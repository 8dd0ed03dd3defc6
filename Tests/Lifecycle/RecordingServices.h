/*
 * Lets a test run the application delegate without real windows, drivers, timers or companion
 * programs. Actions and some questions append a line to one list owned by the test, which the two
 * menu recorders share, so the calls of all three objects form a single sequence. Answers are read
 * from public fields at the moment of the call, so a test can change them between steps. Region
 * and device saves go to the standard defaults, where later reads find them. Timer and update
 * callbacks are only stored and run when the test calls them.
 */
#pragma once

#include "AppDelegate/KXAppDelegatorServices.h"
#include "Define/KXDefine.h"
#include "MenuBar/KXDockMenuCtrl.h"
#include "MenuBar/KXMacMenuCtrl.h"
#include "Platform/UserDefaults.h"

#include <QStringList>

#include <functional>
#include <ostream>

// GoogleTest finds this function through the argument's namespace, so it has to stay in the global
// one beside QString. The quotes make empty strings and blanks visible in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The delegate's services as a call log: every call is recorded as "name" or "name:arguments",
// answers come from the fields. Device saves write the selection into the defaults as the device
// layer does; timers are kept to be fired by the test.
class RecordingServices : public KXAppDelegatorServices
{
public:
    using Driver = InstalledDriver;

    // Borrowed, not owned: the list must outlive this object and the delegator that owns it.
    QStringList *log;
    explicit RecordingServices(QStringList *sharedLog) : log(sharedLog) {}

    void note(const QString &call) { log->append(call); }

    // Answers.
    bool osSupported = true;
    bool categoryFile = true;
    bool modal = false;
    QString language = QStringLiteral("EN");
    QString settingArea = QStringLiteral("EUR");
    QString settingResidence = QStringLiteral("europe");
    bool settingAgree = false;
    bool settingSelectRegion = false;
    QString settingVersion;
    QString setupArea, setupResidence, setupDevice;
    // Variants, because an invalid one can say that the setup tool left no value, which a plain
    // number could not.
    QVariant setupTime, setupUserRegValue;
    bool residenceKnown = true;
    // The refused-rights case clears this and turns both write answers below to false.
    QString installedResidence = QStringLiteral("EUR");
    bool plainWrite = true;
    bool rights = true;
    QList<Driver> printers; // installed printers; the first with isDefault true is the default
    // Selects the default printer: the entry of printers whose queue name equals this one.
    QString defaultPrinterQueue;
    QList<Driver> scanners;
    // A setup device ID without an entry here has no category driver, which is how a test makes a
    // device impossible to resolve.
    QMap<QString, CategoryDriver> categoryPrinter, categoryScanner; // by setup device ID
    QMap<QString, QString> deviceTypes;                           // first driver name -> type
    QStringList namesWithCategory;
    QList<Driver> morvaPrinters, morvaScanners;
    bool detected = false;
    int sendInfoAnswer = 1;
    int remindAnswer = 1;
    bool accessLogin = false;
    bool newsNotify = false, newsAuto = false, menuShown = false, dockBound = false;
    bool exhiboAtStartup = false, exhiboExit = true, updaterExit = true;
    // Waiting callbacks, oldest first. An empty list after a firing means that nothing further was
    // scheduled.
    QList<std::function<void()>> timers;
    std::function<void()> updateHandler;

    // Takes the callback off the list before running it, because it may schedule another timer and
    // so change the list while it runs. The list must not be empty.
    void fireTimer()
    {
        auto timer = timers.takeFirst();
        timer();
    }

    bool checkOSVersion() override { note("checkOSVersion"); return osSupported; }
    bool defaultCategoryFileExists() override { note("defaultCategoryFileExists"); return categoryFile; }
    void activateIgnoringOtherApps() override { note("activate"); }
    void terminate() override { note("terminate"); }
    // Not logged, like the other plain getters here, so a test can expect an empty log although
    // this was asked.
    bool hasModalWindow() override { return modal; }
    void showAlert(const QString &key, const QStringList &arguments) override
    {
        // Brackets appear only with arguments: alert:LOCAL0100 alone, but alert:LOCAL0128(Friendly
        // q1,LOCAL0130) with two.
        note("alert:" + key + (arguments.isEmpty() ? QString() : "(" + arguments.join(",") + ")"));
    }
    QString languageCode() override { note("languageCode"); return language; }
    void scheduleTimer(double seconds, std::function<void()> callback) override
    {
        // A whole number of seconds is written without decimals, so 1.0 is logged as timer:1.
        note("timer:" + QString::number(seconds));
        timers.append(std::move(callback));
    }
    // Keeps the handler so that a test can raise the update event by calling updateHandler itself;
    // removal empties it again.
    void installUpdateEventHandler(std::function<void()> handler) override { note("installUpdateHandler"); updateHandler = handler; }
    void removeUpdateEventHandler() override { note("removeUpdateHandler"); updateHandler = nullptr; }
    // The callback is dropped. Tests that need a wake call the delegator's awakeFromSleep
    // directly.
    void observeWake(std::function<void()>) override { note("observeWake"); }
    void removeFolder(const QString &path) override { note("removeFolder:" + path); }
    void loadDownloaderPlugin() override { note("loadDownloaderPlugin"); }

    // Region answers come from the defaults, which the two save methods below write. A second save
    // of the same region can therefore be recognised as unchanged.
    QString userAreaID() override { return platform::UserDefaults::standardUserDefaults().stringForKey("AreaIDForTest"); }
    QString userResidenceID() override { return platform::UserDefaults::standardUserDefaults().stringForKey("ResidenceIDForTest"); }
    void saveUserAreaID(const QString &id) override { note("saveArea:" + id); platform::UserDefaults::standardUserDefaults().setObject("AreaIDForTest", id); }
    void saveUserResidenceID(const QString &id) override { note("saveResidence:" + id); platform::UserDefaults::standardUserDefaults().setObject("ResidenceIDForTest", id); }
    QString settingFileAreaID() override { return settingArea; }
    QString settingFileResidenceID() override { return settingResidence; }
    bool settingFileSendInfoAgree() override { return settingAgree; }
    bool settingFileSelectRegion() override { return settingSelectRegion; }
    QString settingFileInstallVersion() override { return settingVersion; }
    QString setupAreaID() override { return setupArea; }
    QString setupResidenceID() override { return setupResidence; }
    QString setupDeviceID() override { return setupDevice; }
    QVariant setupInstallTime() override { return setupTime; }
    QVariant setupUserReg() override { return setupUserRegValue; }
    // Ignores both arguments; one flag answers for any pair of area and residence.
    bool residenceListHas(const QString &, const QString &) override { return residenceKnown; }
    QString installedInfoResidenceID() override { return installedResidence; }
    bool saveInstalledInfoResidenceID(const QString &area) override { note("saveInstalledInfo:" + area); return plainWrite; }
    bool writeInstalledInfoWithRights(const QString &area) override { note("writeInstalledInfoWithRights:" + area); return rights; }
    QString userRegPath(const QString &) override { return {}; }
    bool isExecutableFile(const QString &) override { return false; }
    void launchUserRegister(const QString &path) override { note("launchUserRegister:" + path); }

    // Returns a copy of the first match in list order, or nothing. Where several drivers match,
    // the order in which the test lists them decides.
    static std::optional<Driver> find(const QList<Driver> &list, const std::function<bool(const Driver &)> &match)
    {
        for (const Driver &driver : list) {
            if (match(driver))
                return driver;
        }
        return std::nullopt;
    }
    std::optional<Driver> installedPrinterWithQueueName(const QString &queue) override
    {
        return find(printers, [&](const Driver &d) { return d.driverQueueName == queue; });
    }
    // Type 1 searches the printers, any other value the scanners. An unset network argument
    // accepts both kinds; with true, a list of S1 (local) and S1 (network) skips the first entry
    // and gives the second.
    std::optional<Driver> installedDriverWithDriverNames(const QStringList &names, int deviceType, int, std::optional<bool> network) override
    {
        return find(deviceType == 1 ? printers : scanners, [&](const Driver &d) {
            return names.contains(d.driverName) && (!network || *network == d.isNetwork);
        });
    }
    std::optional<Driver> defaultPrinter() override
    {
        // While defaultPrinterQueue is unset, a printer that has a queue name does not match, so
        // there is no default printer.
        return find(printers, [&](const Driver &d) { return d.driverQueueName == defaultPrinterQueue; });
    }
    QList<Driver> installMorvaDriverInfos(int deviceType) override { return deviceType == 1 ? morvaPrinters : morvaScanners; }
    bool hasCategoryFile(const QString &name, int, int) override { return namesWithCategory.contains(name); }
    std::optional<CategoryDriver> installCategoryDriverInfo(const QString &id, int deviceType) override
    {
        const auto &map = deviceType == 1 ? categoryPrinter : categoryScanner;
        // Checked first because value would return an empty driver for an unknown ID, which the
        // caller could not tell from a real entry.
        if (!map.contains(id))
            return std::nullopt;
        return map.value(id);
    }
    bool isEqualDriverName(const CategoryDriver &driver, const QString &name) override { return driver.driverNames.contains(name); }
    // Only the first name counts. Calling value(0) on an empty list gives an empty string instead
    // of failing, and a name without an entry gives an empty type.
    QString deviceTypeWithDriverNames(const QStringList &names, int, int) override { return deviceTypes.value(names.value(0)); }
    std::optional<CategoryDriver> scannerDriverOfPrinterDevice(const QString &) override { return std::nullopt; }
    // Stores the queue name, while a scanner is stored by its driver name. The write lets code
    // that reads the selection back see the change, not just the log.
    void savePrinterDeviceSetting(const Driver &printer) override
    {
        note("savePrinter:" + printer.driverQueueName);
        platform::UserDefaults::standardUserDefaults().setObject(KXPrinterQueueNamePrefKey, printer.driverQueueName);
    }
    void saveScannerDeviceSetting(const Driver &scanner) override
    {
        note("saveScanner:" + scanner.driverName);
        platform::UserDefaults::standardUserDefaults().setObject(KXScannerSettingPrefKey, scanner.driverName);
    }
    // Removes the key instead of storing an empty string, so the selection reads as absent
    // afterwards.
    void clearPrinterDeviceSetting() override
    {
        note("clearPrinter");
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(KXPrinterQueueNamePrefKey);
    }
    void clearScannerDeviceSetting() override
    {
        note("clearScanner");
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(KXScannerSettingPrefKey);
    }
    QString friendlyNameWithQueueID(const QString &queue) override { return queue.isEmpty() ? QString() : "Friendly " + queue; }
    void startScannerDiscovery() override { note("startScannerDiscovery"); }
    // Logged on each question, so the number of entries shows how many timer firings looked for a
    // scanner.
    bool isScannerDetected() override { note("isScannerDetected"); return detected; }
    void showWaitingWindow() override { note("showWaitingWindow"); }
    void closeWaitingWindow() override { note("closeWaitingWindow"); }
    void readResidenceInfo() override { note("readResidenceInfo"); }
    // Optional hook that runs inside updateLocalData, after the call is logged. A test uses it to
    // change the defaults as a rebuild would.
    std::function<void()> onUpdateLocalData;
    void updateLocalData() override
    {
        note("updateLocalData");
        if (onUpdateLocalData)
            onUpdateLocalData();
    }
    void maintenanceShortCutPref() override { note("maintenanceShortCutPref"); }
    void addDefaultShortCut() override { note("addDefaultShortCut"); }
    void openLauncher() override
    {
        const platform::UserDefaults &d = platform::UserDefaults::standardUserDefaults();
        // Records both open flags as they are stored at this moment, vertical first. The entry
        // openLauncher(open 0 0) therefore means that the launcher opens with both strips closed.
        note(QStringLiteral("openLauncher(open %1 %2)").arg(d.boolForKey(KXVerticalOpenPrefKey)).arg(d.boolForKey(KXHorizonalOpenPrefKey)));
    }
    void startLauncherOpenTimer() override { note("startLauncherOpenTimer"); }
    void saveLauncherPreference() override { note("saveLauncherPreference"); }
    void updateLauncherView() override { note("updateLauncherView"); }
    void deleteLauncherNews() override { note("deleteLauncherNews"); }
    bool isMenuWindowShown() override { return menuShown; }
    void closeEcoMonitorWindow() override { note("closeEcoMonitor"); }
    void closeNewsWindow() override { note("closeNewsWindow"); }
    void openNewsWindowAtScreenCenter() override { note("openNewsWindow"); }
    void runDockIconDialog() override { note("dockIconDialog"); }
    int runSendInfoDialog(int mode) override { note("sendInfoDialog:" + QString::number(mode)); return sendInfoAnswer; }
    int runRemindDialog() override { note("remindDialog"); return remindAnswer; }
    bool isDockBound() override { return dockBound; }
    // Writes the value back so that isDockBound gives it afterwards. The flag is logged as 0 or 1.
    void setDockBound(bool bound) override { note(QStringLiteral("setDockBound:%1").arg(bound)); dockBound = bound; }
    void clearNews() override { note("clearNews"); }
    bool isNewsNeedNotify() override { return newsNotify; }
    bool isNewsAutoDownload() override { return newsAuto; }
    void cancelNewsDownload() override { note("cancelNewsDownload"); }
    void checkAccessLogin() override { note("checkAccessLogin"); }
    bool isAccessLogin() override { return accessLogin; }
    bool isStoredLoginRegistered() override { return false; }
    bool isExhiboLaunchAtStartup() override { return exhiboAtStartup; }
    void launchExhiboAtStartup() override { note("launchExhiboAtStartup"); }
    // Logged before it answers, so a refused quit still shows which companions were asked and in
    // which order.
    bool exhiboCanExit() override { note("exhiboCanExit"); return exhiboExit; }
    bool updaterCanExit() override { note("updaterCanExit"); return updaterExit; }
    void exitExhibo() override { note("exitExhibo"); }
    void exitUpdater() override { note("exitUpdater"); }
    void launchMainAppAtRegisterLaunchOption() override { note("launchMainAppAtRegisterLaunchOption"); }
    void surveyInit() override { note("surveyInit"); }
    void surveyMark(quint32 bit, int index) override { note(QStringLiteral("surveyMark:%1,%2").arg(bit).arg(index)); }
    void surveyMarkState(quint32 bit, int index, quint16 value) override { note(QStringLiteral("surveyMarkState:%1,%2,%3").arg(bit).arg(index).arg(value)); }
    // The text comes last and is written as it is, so an empty setting leaves a line that ends in
    // a comma.
    void surveyMarkSettings(quint32 bit, int slot, const QString &text) override { note(QStringLiteral("surveySettings:%1,%2,%3").arg(bit).arg(slot).arg(text)); }
    void surveyWrite() override { note("surveyWrite"); }
    void surveyTerm() override { note("surveyTerm"); }
    void surveyReport() override { note("surveyReport"); }
};

// Logs each switch of the menu bar in place of the real change. It writes to the list the services
// use, so a test can check that the menus go off before the waiting window appears.
class RecordingMacMenu : public KXMacMenuCtrl
{
public:
    explicit RecordingMacMenu(QStringList *log) : m_log(log) {}
    void setEnableMenu(bool on) override { m_log->append(on ? "menuBar:on" : "menuBar:off"); }
private:
    QStringList *m_log;
};

// Same as the menu bar recorder but with its own prefix, so the expected lists can tell the two
// apart; there the Dock menu is switched first.
class RecordingDockMenu : public KXDockMenuCtrl
{
public:
    explicit RecordingDockMenu(QStringList *log) : m_log(log) {}
    void setEnableMenu(bool on) override { m_log->append(on ? "dockMenu:on" : "dockMenu:off"); }
private:
    QStringList *m_log;
};
