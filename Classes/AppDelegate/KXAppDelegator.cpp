/*
 * Carries the application from start-up to shut-down: it checks that it may run, settles the
 * region, printer and scanner in the user defaults, opens the launcher, and then answers wake,
 * update, reopen and quit events. Control passes from applicationWillFinishLaunching to
 * applicationDidFinishLaunching, which starts the scanner search and a timer;
 * applicationInitialize runs from that timer and does the device steps. The phases share flags:
 * m_isLaunchError marks a refused start, m_isLaunchPWSetup a start by the setup tool, and m_wait
 * the time before the launcher may be used. Dialogs, driver look-ups and the survey are reached
 * through m_services, while choices that must last are kept in the defaults.
 */
#include "AppDelegate/KXAppDelegator.h"

#include "Platform/Bundle.h"
#include "Platform/EventManager.h"
#include "Platform/IntegerReader.h"
#include "Define/KXDefine.h"
#include "MenuBar/KXDockMenuCtrl.h"
#include "MenuBar/KXMacMenuCtrl.h"
#include "Platform/UserDefaults.h"

#include <cstdio>

namespace {

using Driver = KXAppDelegatorServices::InstalledDriver;

// Descriptor type that readLaunchMarker looks for in the property data of the current Apple event.
constexpr quint32 kSetupToolMarker = platform::fourCharCode("mrss");
// Written by the device selection with the scanner (Devices).
const QString kScannerDriverTypeKey = QStringLiteral("ScannerDriverType");

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The stored queue name; the code below takes an empty string to mean that no printer is chosen.
QString printer()
{
    return defaults().stringForKey(KXPrinterQueueNamePrefKey);
}

QString scanner()
{
    return defaults().stringForKey(KXScannerSettingPrefKey);
}

// Missing, or older than the setup tool's install time (compared as doubles).
bool isDateBefore(const QString &key, const QVariant &time)
{
    // Equal times do not count as before, so a date written by storeDate is not taken up twice:
    // with 200 stored, an install time of 200 gives false and 201 gives true.
    const QVariant date = defaults().objectForKey(key);
    return !date.isValid() || date.toDouble() < time.toDouble();
}

void storeDate(const QString &key, const QVariant &time)
{
    defaults().setDouble(key, time.toDouble());
    defaults().synchronize();
}

} // namespace

// Null services are replaced by a default object, and both menu pointers start at controllers
// owned here, so they can be used without a null check.
KXAppDelegator::KXAppDelegator(std::unique_ptr<KXAppDelegatorServices> services)
    : m_services(services ? std::move(services) : std::make_unique<KXAppDelegatorServices>()),
      m_defaultMacMenu(std::make_unique<KXMacMenuCtrl>()),
      m_defaultDockMenu(std::make_unique<KXDockMenuCtrl>()),
      m_macMenuWinCtrl(m_defaultMacMenu.get()),
      m_dockMenuWinCtrl(m_defaultDockMenu.get())
{
    initialize();
}

KXAppDelegator::~KXAppDelegator() = default;

void KXAppDelegator::initialize()
{
    // The flag is shared by the whole process, so a second delegator does not register the
    // defaults again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    defaults().registerDefaults(KXRegisteredDefaults());
    defaults().synchronize();
}

// Null goes back to the controller owned here. A controller passed in is held as a plain pointer
// and not owned, so it must stay alive while it is set.
void KXAppDelegator::setMacMenuWinCtrl(KXMacMenuCtrl *controller)
{
    m_macMenuWinCtrl = controller ? controller : m_defaultMacMenu.get();
}

void KXAppDelegator::setDockMenuWinCtrl(KXDockMenuCtrl *controller)
{
    m_dockMenuWinCtrl = controller ? controller : m_defaultDockMenu.get();
}

// Callers return straight after this call, as it does not itself stop the phase that is running.
// An empty alertKey leaves the reason on stderr and shows no alert.
void KXAppDelegator::refuseLaunch(const QString &alertKey, const char *reason)
{
    // Must be set before terminate(): applicationShouldTerminate reads it to let the refused start
    // end even while companions or m_wait would cancel.
    m_isLaunchError = true;
    std::fprintf(stderr, "VantoMenu cannot start: %s\n", reason);
    if (!alertKey.isEmpty()) {
        m_services->activateIgnoringOtherApps();
        m_services->showAlert(alertKey);
    }
    // Should-terminate lets a refused start-up end at once.
    m_services->terminate();
}

// Works the flag out afresh on each call, so a later plain reopen clears what a setup-tool launch
// had set, and awakeFromSleep then no longer asks about the network service.
bool KXAppDelegator::readLaunchMarker()
{
    m_isLaunchPWSetup = false;
    const platform::AppleEvent *event = platform::EventManager::sharedManager().currentAppleEvent();
    if (event && event->hasParam(platform::keyAEPropData)
        && event->paramDescriptor(platform::keyAEPropData).descriptorType() == kSetupToolMarker)
        m_isLaunchPWSetup = true;
    return m_isLaunchPWSetup;
}

// Returns false and leaves both outputs untouched if either ID is null. A pair that the residence
// list does not hold keeps its residence but gets KXOthersAreaID as its area.
bool KXAppDelegator::setupRegion(QString *areaID, QString *residenceID)
{
    const QString area = m_services->setupAreaID();
    const QString residence = m_services->setupResidenceID();
    if (area.isNull() || residence.isNull())
        return false;
    *areaID = checkWResListAreaID(area, residence) ? area : KXOthersAreaID;
    *residenceID = residence;
    return true;
}

// ---- Phase A ----

void KXAppDelegator::applicationWillFinishLaunching()
{
    // Both checks come before the first change to the defaults, so a refused start leaves the
    // stored settings as they were.
    if (!m_services->checkOSVersion()) {
        refuseLaunch(QStringLiteral("LOCAL0116"), "this version of the system is not supported");
        return;
    }
    if (!m_services->defaultCategoryFileExists()) {
        refuseLaunch(QStringLiteral("LOCAL0096"), "the default category file of the catalogue is missing; reinstall VantoMenu");
        return;
    }
    defaults().removeObjectForKey(KXPrinterSettingPrefKey);
    defaults().removeObjectForKey(KXPrinterDriverNamePrefKey);
    takeOverPreviousAppSetting();
    // The setting file fills only what is still empty; a region the user already has is kept.
    if (m_services->userAreaID().isEmpty())
        m_services->saveUserAreaID(m_services->settingFileAreaID());
    if (m_services->userResidenceID().isEmpty())
        m_services->saveUserResidenceID(m_services->settingFileResidenceID());
}

void KXAppDelegator::takeOverPreviousAppSetting()
{
    // applicationInitialize clears this flag near its end, so a start that stops earlier copies
    // the old settings again next time.
    if (!defaults().boolForKey(KXIsApplyFirstLaunchSettingPrefKey))
        return;
    const std::optional<QVariantMap> previous = platform::UserDefaults::persistentDomainForName(KXPreviousAppDomainName);
    if (!previous)
        return;
    // The single KXPWSetupUpdateDatePrefKey date is copied as it is; applicationInitialize later
    // splits it into a printer and a scanner date.
    const QString keys[] = {KXPrinterQueueNamePrefKey,
                            KXScannerSettingPrefKey,
                            KXPWSetupUpdateDatePrefKey,
                            KXPWSetupUpdatePrinterDatePrefKey,
                            KXPWSetupUpdateScannerDatePrefKey,
                            KXEcoMonitorPrinterQueueNamePrefKey,
                            KXEcoMonitorPrintNumPrefKey,
                            KXEcoMonitorCopyNumPrefKey,
                            KXEcoMonitorEtcNumPrefKey,
                            KXAboutInkPrinterQueueNamePrefKey,
                            KXAboutInkRegionPrefKey,
                            KXUregRemindPrefKey};
    for (const QString &key : keys) {
        // A key the previous application never stored is skipped, so it does not overwrite the
        // present value with an invalid one.
        if (previous->contains(key))
            defaults().setObject(key, previous->value(key));
    }
    defaults().synchronize();
}

// ---- Phase B ----

void KXAppDelegator::applicationDidFinishLaunching()
{
    if (m_isLaunchError)
        return;
    // The answer also stays in m_isLaunchPWSetup for applicationInitialize, which runs later from
    // a timer.
    if (readLaunchMarker())
        m_services->activateIgnoringOtherApps();

    const QString language = m_services->languageCode();
    // Read before the new code is stored below. News is cleared only when a stored string differs
    // from the current language; a missing value clears nothing.
    const QVariant storedLanguage = defaults().objectForKey(KXLanguageCodePrefKey);
    if (storedLanguage.typeId() == QMetaType::QString && storedLanguage.toString() != language)
        m_services->clearNews();
    defaults().setObject(KXLanguageCodePrefKey, language);
    defaults().synchronize();

    m_services->checkAccessLogin();
    m_services->readResidenceInfo();

    // An answer that is already stored wins over the setting file. Storing one here also keeps
    // showNetworkServiceDialog from asking, since it tests the same key.
    if (!defaults().objectForKey(KXWebServiceSendInfoAgree).isValid() && m_services->settingFileSendInfoAgree()) {
        defaults().setBool(KXWebServiceSendInfoAgree, true);
        defaults().setBool(KXUseNetworkService, true);
        defaults().synchronize();
    }

    const bool firstLaunch = defaults().boolForKey(KXIsApplyFirstLaunchSettingPrefKey);
    // A setup-tool launch takes the tool's region each time. Any other launch takes it only the
    // first time, and only if the setting file's region selection is off.
    if (m_isLaunchPWSetup || (!m_services->settingFileSelectRegion() && firstLaunch)) {
        QString area;
        QString residence;
        if (setupRegion(&area, &residence)) {
            m_services->saveUserAreaID(area);
            m_services->saveUserResidenceID(residence);
        }
    }

    if (m_services->installedInfoResidenceID().isEmpty()) {
        const QString area = m_services->settingFileAreaID();
        // The write with administrator rights is tried only after the plain write fails; the start
        // is refused when both fail. A null area skips the record without refusing.
        if (!area.isNull() && !m_services->saveInstalledInfoResidenceID(area)
            && !m_services->writeInstalledInfoWithRights(area)) {
            refuseLaunch(QString(), "the installation record could not be written (administrator rights refused)");
            return;
        }
    }

    if (firstLaunch) {
        // The key has its own test because the first-launch flag can outlive a start that ends
        // early; the dialog is then not shown twice.
        if (!defaults().objectForKey(KXDockIconWasDisplayPrefKey).isValid()) {
            m_services->runDockIconDialog();
            defaults().setBool(KXDockIconWasDisplayPrefKey, true);
        }
        const QString version = m_services->settingFileInstallVersion();
        if (!version.isNull())
            defaults().setObject(KXInstalledVersionPrefKey, version);
        defaults().synchronize();
    }

    // The search has to start before the wait, which polls isScannerDetected.
    m_services->startScannerDiscovery();
    waitICADriverDelegate();
}

// ---- Phase W ----

void KXAppDelegator::waitICADriverDelegate()
{
    // While this is set, quitting is cancelled and wake, activation and reopen events are passed
    // over, because the device settings are not settled yet.
    m_wait = true;
    m_dockMenuWinCtrl->setEnableMenu(false);
    m_macMenuWinCtrl->setEnableMenu(false);
    m_services->showWaitingWindow();
    m_icaWaitRepeat = true;
    // The callback holds a plain this, so the delegator must outlive the timer.
    m_services->scheduleTimer(1.0, [this] { applicationInitialize(); });
}

void KXAppDelegator::endWaitIcaDriverDelegate()
{
    m_wait = false;
    m_dockMenuWinCtrl->setEnableMenu(true);
    m_macMenuWinCtrl->setEnableMenu(true);
    m_services->closeWaitingWindow();
}

// ---- Phase D ----

void KXAppDelegator::applicationInitialize()
{
    // Allows one extra round: with no scanner after about 1 second, the flag is cleared and the
    // timer set again; the second call, at about 2 seconds, goes on with or without a scanner. A
    // scanner found by the first call skips the extra second.
    if (m_icaWaitRepeat && !m_services->isScannerDetected()) {
        m_icaWaitRepeat = false;
        m_services->scheduleTimer(1.0, [this] { applicationInitialize(); });
        return;
    }
    m_icaWaitRepeat = false;
    endWaitIcaDriverDelegate();

    // Kept in a local because the stored flag is cleared below, before the choice about the device
    // dialog needs it.
    const bool firstLaunch = defaults().boolForKey(KXIsApplyFirstLaunchSettingPrefKey);
    const bool sendInfoAgree = m_services->settingFileSendInfoAgree();

    const QVariant legacyDate = defaults().objectForKey(KXPWSetupUpdateDatePrefKey);
    // Both new dates start from the old one. The old key is then removed, or it would overwrite
    // newer dates at the next start.
    if (legacyDate.isValid()) {
        defaults().setObject(KXPWSetupUpdatePrinterDatePrefKey, legacyDate);
        defaults().setObject(KXPWSetupUpdateScannerDatePrefKey, legacyDate);
        defaults().removeObjectForKey(KXPWSetupUpdateDatePrefKey);
        defaults().synchronize();
    }

    // Runs before the setup tool's device and the defaults are considered, so that a setting
    // dropped here can be filled again in this same start.
    deleteIlligalDeviceSetting();

    const bool newer = checkUpdateSetupInfoDate();
    bool taken = false;
    if (newer) {
        taken = setDeviceSettingFromPWSetupDeviceID(nullptr);
        // Only a launch by the setup tool is refused over a device that cannot be taken; any other
        // start goes on to the default devices.
        if (!taken && m_isLaunchPWSetup) {
            refuseLaunch(QString(), "the device chosen by the setup tool could not be taken");
            return;
        }
    }
    const bool defaultChosen = isEmptyOblxAnyoneDevicePref() ? setDefaultDeviceSetting() : false;

    m_services->surveyInit();
    m_services->loadDownloaderPlugin();

    defaults().setBool(KXIsApplyFirstLaunchSettingPrefKey, false);
    defaults().synchronize();
    m_services->updateLocalData();

    // The launcher shows up with closed strips; its start-up timer opens them.
    defaults().setBool(KXVerticalOpenPrefKey, false);
    defaults().setBool(KXHorizonalOpenPrefKey, false);
    m_services->openLauncher();

    // taken can be true only when newer is, so the first test amounts to !taken. On an ordinary
    // later start with both devices stored, defaultChosen and firstLaunch are false and no dialog
    // appears.
    if ((!newer || !taken) && (defaultChosen || firstLaunch))
        showDeviceSettingDialog();
    showCheckDeviceAlert();
    if (sendInfoAgree || m_isLaunchPWSetup) {
        remindUserRegister();
    } else {
        // The network question comes before the registration reminder, and the local data is
        // updated again only if it was asked, since the answer changes KXUseNetworkService.
        const bool shown = showNetworkServiceDialog();
        remindUserRegister();
        if (shown)
            m_services->updateLocalData();
    }
    if (m_isLaunchPWSetup)
        m_services->surveyMark(1, 6);

    // Installed last, so that an update or wake event cannot run its handler in the middle of the
    // steps above. Both callbacks hold a plain this.
    m_services->installUpdateEventHandler([this] { handleUpdateEvent(); });
    m_services->observeWake([this] { awakeFromSleep(); });
    if (m_services->isExhiboLaunchAtStartup())
        m_services->launchExhiboAtStartup();
    m_services->startLauncherOpenTimer();
}

// ---- Device steps ----

void KXAppDelegator::deleteIlligalDeviceSetting()
{
    const QString printerQueue = printer();
    if (!printerQueue.isEmpty()) {
        // A printer the print system could not be asked about comes back without a driver name
        // and is kept.
        const std::optional<Driver> installed = m_services->installedPrinterWithQueueName(printerQueue);
        // Clears the setting in two cases: the queue is no longer installed, or its driver is
        // known but has no category file.
        if (!installed || (!installed->driverName.isNull() && !m_services->hasCategoryFile(installed->driverName, 1, 1)))
            m_services->clearPrinterDeviceSetting();
    }
    const QString scannerName = scanner();
    if (!scannerName.isEmpty()) {
        // The scanner is looked up by name together with its stored driver type, and is dropped
        // unless both an installed driver and a category file are found.
        const int driverType = int(defaults().integerForKey(kScannerDriverTypeKey));
        if (!m_services->installedDriverWithDriverNames({scannerName}, 2, driverType, std::nullopt)
            || !m_services->hasCategoryFile(scannerName, 2, driverType))
            m_services->clearScannerDeviceSetting();
    }
}

bool KXAppDelegator::checkUpdateSetupInfoDate()
{
    const QVariant time = m_services->setupInstallTime();
    if (!time.isValid())
        return false;
    // One outdated half is enough. With an install time of 200, a printer date of 200 and a
    // scanner date of 150 give true, and the scanner half is then the one to be taken.
    return isDateBefore(KXPWSetupUpdatePrinterDatePrefKey, time) || isDateBefore(KXPWSetupUpdateScannerDatePrefKey, time);
}

// The result says whether the tool's device was recognised, and *changed whether anything was
// stored; true with *changed false means that the dates were already current. *changed is not
// written when false is returned, so the caller must initialise it.
bool KXAppDelegator::setDeviceSettingFromPWSetupDeviceID(bool *changed)
{
    const QString deviceID = m_services->setupDeviceID();
    if (deviceID.isEmpty())
        return false;

    std::optional<Driver> printerDriver;
    QString type;
    // Here and in the calls below, 1 asks for the printer side and 2 for the scanner side. The
    // system's default printer is preferred if its driver matches the device; otherwise an
    // installed driver with one of the names is used.
    if (const auto pd = m_services->installCategoryDriverInfo(deviceID, 1)) {
        const std::optional<Driver> systemDefault = m_services->defaultPrinter();
        if (systemDefault && m_services->isEqualDriverName(*pd, systemDefault->driverName))
            printerDriver = systemDefault;
        else
            printerDriver = m_services->installedDriverWithDriverNames(pd->driverNames, 1, 1, std::nullopt);
        type = m_services->deviceTypeWithDriverNames(pd->driverNames, 1, 1);
    }
    std::optional<Driver> scannerDriver;
    if (const auto sd = m_services->installCategoryDriverInfo(deviceID, 2)) {
        // For an MFP whose printer was found, the scanner look-up is given that printer's network
        // flag; in other cases the connection is left open.
        const std::optional<bool> network =
            printerDriver && type == QLatin1String("MFP") ? std::optional<bool>(printerDriver->isNetwork) : std::nullopt;
        scannerDriver = m_services->installedDriverWithDriverNames(sd->driverNames, 2, sd->driverType, network);
        // The scanner names decide the type only if the printer side gave none.
        if (type.isEmpty())
            type = m_services->deviceTypeWithDriverNames(sd->driverNames, 2, sd->driverType);
    }
    if ((!printerDriver && !scannerDriver) || type.isEmpty())
        return false;

    const QVariant time = m_services->setupInstallTime();
    bool change = false;
    if (printerDriver && time.isValid() && isDateBefore(KXPWSetupUpdatePrinterDatePrefKey, time)) {
        m_services->savePrinterDeviceSetting(*printerDriver);
        storeDate(KXPWSetupUpdatePrinterDatePrefKey, time);
        // An SFS device with no printer driver still gets its printer date stored; otherwise
        // checkUpdateSetupInfoDate would keep reporting newer information. This branch does not
        // compare dates, so it counts as a change each time it is reached.
        change = true;
    } else if (!printerDriver && type == QLatin1String("SFS") && time.isValid()) {
        storeDate(KXPWSetupUpdatePrinterDatePrefKey, time);
        change = true;
    }
    if (scannerDriver && time.isValid() && isDateBefore(KXPWSetupUpdateScannerDatePrefKey, time)) {
        m_services->saveScannerDeviceSetting(*scannerDriver);
        storeDate(KXPWSetupUpdateScannerDatePrefKey, time);
        // The mirror case: an SFP device with no scanner driver gets its scanner date stored.
        change = true;
    } else if (!scannerDriver && type == QLatin1String("SFP") && time.isValid()) {
        storeDate(KXPWSetupUpdateScannerDatePrefKey, time);
        change = true;
    }
    if (change) {
        defaults().setBool(KXIsApplyDefaultShortcutPrefKey, true);
        defaults().synchronize();
    }
    if (changed)
        *changed = change;
    return true;
}

bool KXAppDelegator::isEmptyOblxAnyoneDevicePref() const
{
    // True as soon as one of the two is missing, unlike showCheckDeviceAlert, which needs both to
    // be missing.
    return printer().isEmpty() || scanner().isEmpty();
}

// Fills only the halves that are empty and returns whether it stored anything.
bool KXAppDelegator::setDefaultDeviceSetting()
{
    const std::optional<Driver> systemDefault = m_services->defaultPrinter();
    const bool hasCategory = systemDefault && m_services->hasCategoryFile(systemDefault->driverName, 1, 1);

    bool stored = false;
    std::optional<Driver> chosen;
    if (printer().isEmpty()) {
        if (hasCategory) {
            // If this queue look-up finds nothing, the printer stays empty; the list of installed
            // drivers is tried only when the default printer is absent or has no category file.
            chosen = m_services->installedPrinterWithQueueName(systemDefault->driverQueueName);
        } else {
            const QList<Driver> printers = m_services->installMorvaDriverInfos(1);
            if (!printers.isEmpty())
                chosen = printers.first();
        }
        if (chosen) {
            m_services->savePrinterDeviceSetting(*chosen);
            stored = true;
        }
    }
    if (!scanner().isEmpty())
        return stored;
    // chosen is set only if the printer was picked in this call. With a printer already stored,
    // the scanner comes straight from the list below instead of being matched to that printer.
    if (hasCategory && chosen) {
        if (const auto entry = m_services->scannerDriverOfPrinterDevice(chosen->driverName)) {
            if (const auto found = m_services->installedDriverWithDriverNames(entry->driverNames, 2, entry->driverType,
                                                                              chosen->isNetwork)) {
                m_services->saveScannerDeviceSetting(*found);
                return true;
            }
        }
    }
    const QList<Driver> scanners = m_services->installMorvaDriverInfos(2);
    if (!scanners.isEmpty()) {
        m_services->saveScannerDeviceSetting(scanners.first());
        return true;
    }
    return stored;
}

void KXAppDelegator::showDeviceSettingDialog()
{
    const QString printerQueue = printer();
    const QString scannerName = scanner();
    if (printerQueue.isEmpty() && scannerName.isEmpty())
        return;
    const QString notSelected = platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL0130"));
    // The "not selected" text also stands in for a printer that has no friendly name.
    QString name = m_services->friendlyNameWithQueueID(printerQueue);
    if (name.isEmpty())
        name = notSelected;
    m_services->showAlert(QStringLiteral("LOCAL0128"), {name, scannerName.isEmpty() ? notSelected : scannerName});
}

void KXAppDelegator::showCheckDeviceAlert()
{
    if (printer().isEmpty() && scanner().isEmpty())
        m_services->showAlert(QStringLiteral("LOCAL0098"));
}

// Returns whether the dialog was shown, not what was answered; a result of 0 turns the network
// service on and any other turns it off.
bool KXAppDelegator::showNetworkServiceDialog()
{
    if (defaults().objectForKey(KXWebServiceSendInfoAgree).isValid())
        return false;
    const int result = m_services->runSendInfoDialog(5);
    defaults().setBool(KXUseNetworkService, result == 0);
    defaults().synchronize();
    return true;
}

void KXAppDelegator::remindUserRegister()
{
    // The presence of the reminder key counts, not its value.
    if (m_isLaunchPWSetup || defaults().allKeys().contains(KXUregRemindPrefKey) || m_services->isAccessLogin())
        return;
    const QVariant userReg = m_services->setupUserReg();
    // Goes on only if the setup information holds a value that reads as 0; a missing value ends
    // the reminder too.
    if (!userReg.isValid() || platform::readInt(userReg.toString()) != 0)
        return;
    const QString path = m_services->userRegPath(defaults().stringForKey(KXPrinterDeviceIDPrefKey));
    if (path.isEmpty() || !m_services->isExecutableFile(path))
        return;
    const int result = m_services->runRemindDialog();
    m_services->surveyMark(0x40, 0);
    // 2 stores the key and so ends later reminders. 0 starts the registration but stores no key
    // here, and other results leave the question open for a later start.
    if (result == 2) {
        defaults().setInteger(KXUregRemindPrefKey, 1);
        defaults().synchronize();
        m_services->surveyMarkState(0x80, 0, 1);
    } else if (result == 0) {
        m_services->launchUserRegister(path);
        m_services->surveyMarkState(0x80, 0, 2);
    }
}

bool KXAppDelegator::checkWResListAreaID(const QString &areaID, const QString &residenceID)
{
    return m_services->residenceListHas(residenceID, areaID);
}

// ---- Events while running ----

void KXAppDelegator::handleUpdateEvent()
{
    // An event that arrives during a modal window is dropped, not kept for later.
    if (m_services->hasModalWindow())
        return;
    m_services->saveLauncherPreference();
    // Noted before the update so that the alert appears only for a device lost in it, not for one
    // that was already missing.
    const bool hadPrinter = !printer().isEmpty();
    const bool hadScanner = !scanner().isEmpty();
    m_services->updateLocalData();
    m_services->closeEcoMonitorWindow();
    m_services->closeNewsWindow();
    if ((hadPrinter && printer().isEmpty()) || (hadScanner && scanner().isEmpty()))
        m_services->showAlert(QStringLiteral("LOCAL0100"));
    m_services->maintenanceShortCutPref();
    m_services->addDefaultShortCut();
    m_services->updateLauncherView();
    m_services->launchMainAppAtRegisterLaunchOption();
}

void KXAppDelegator::awakeFromSleep()
{
    if (m_wait)
        return;
    m_services->updateLocalData();
    if (m_isLaunchPWSetup)
        showNetworkServiceDialog();
}

void KXAppDelegator::applicationDidBecomeActive()
{
    if (m_wait)
        return;
    // News opens only if it needs notice, the menu window is hidden and the dock flag is set. That
    // flag is cleared below on each activation after the wait, so it serves one activation.
    if (m_services->isNewsNeedNotify() && !m_services->isMenuWindowShown() && m_services->isDockBound()) {
        m_services->deleteLauncherNews();
        m_services->openNewsWindowAtScreenCenter();
    }
    m_services->setDockBound(false);
}

bool KXAppDelegator::applicationShouldHandleReopen(bool)
{
    if (m_services->hasModalWindow() || m_wait)
        return true;
    if (!readLaunchMarker())
        return true;

    bool rebuild = false;
    QString area;
    QString residence;
    if (setupRegion(&area, &residence)) {
        const QString storedArea = m_services->userAreaID();
        const QString storedResidence = m_services->userResidenceID();
        // Compared before the new values are saved below. A stored ID that is null counts as a
        // change.
        if (storedArea.isNull() || storedResidence.isNull() || storedArea != area || storedResidence != residence) {
            m_services->closeEcoMonitorWindow();
            m_services->closeNewsWindow();
            // A changed region rebuilds the catalogue, as a changed device does.
            rebuild = true;
        }
        m_services->saveUserAreaID(area);
        m_services->saveUserResidenceID(residence);
    }
    if (checkUpdateSetupInfoDate()) {
        bool changed = false;
        // The result is ignored: unlike at start-up, a device that cannot be taken does not end
        // the running application. rebuild gathers both causes, so the local data is updated once
        // even if region and device changed together.
        setDeviceSettingFromPWSetupDeviceID(&changed);
        rebuild = rebuild || changed;
    }
    if (rebuild)
        m_services->updateLocalData();
    return true;
}

// ---- Shut-down ----

platform::ApplicationDelegate::TerminateReply KXAppDelegator::applicationShouldTerminate()
{
    // A refused start-up ends without asking the companions.
    if (m_isLaunchError)
        return TerminateNow;
    // The updater is asked only if the first companion agrees to exit.
    if (!m_services->exhiboCanExit() || !m_services->updaterCanExit() || m_wait)
        return TerminateCancel;
    return TerminateNow;
}

void KXAppDelegator::applicationWillTerminate()
{
    m_services->removeUpdateEventHandler();
    // A refused start has its update handler removed but skips the companions and the survey.
    if (m_isLaunchError)
        return;
    if (m_services->isNewsAutoDownload()) {
        m_services->cancelNewsDownload();
        m_services->removeFolder(KXUpdateRSSFeedFilePath);
    }
    m_services->exitExhibo();
    m_services->exitUpdater();

    // The second number tells the settings apart: 0 language, 1 residence, 2 area, 3 printer, 4
    // scanner. A missing setting is left out instead of being marked as empty.
    m_services->surveyMarkSettings(2, 0, m_services->languageCode());
    const QString residence = m_services->userResidenceID();
    const QString area = m_services->userAreaID();
    if (!residence.isNull())
        m_services->surveyMarkSettings(2, 1, residence);
    if (!area.isNull())
        m_services->surveyMarkSettings(2, 2, area);
    const QVariant printerDevice = defaults().objectForKey(KXPrinterDeviceIDPrefKey);
    if (printerDevice.isValid())
        m_services->surveyMarkSettings(2, 3, printerDevice.toString());
    const QVariant scannerDevice = defaults().objectForKey(KXScannerDeviceIDPrefKey);
    if (scannerDevice.isValid())
        m_services->surveyMarkSettings(2, 4, scannerDevice.toString());
    m_services->surveyMarkState(0x10, 0, m_services->isStoredLoginRegistered() ? 1 : 0);

    // Comes after the last mark, so that the written survey can include all of them.
    m_services->surveyWrite();
    m_services->surveyTerm();
    m_services->surveyReport();
}
