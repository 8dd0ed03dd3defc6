/*
 * Forwards the application delegate's calls to the managers and window controllers that do the
 * work, with some glue where a plain call is not enough. Device and catalogue lookups come back as
 * InstalledDriver and CategoryDriver values, optional where nothing may match, with the owner's
 * own object in the record field. Callers hand such a value back to methods like
 * savePrinterDeviceSetting, which cast record to its real type. The state kept here is
 * m_waitingWindow, held between showWaitingWindow and closeWaitingWindow; other state lives in the
 * owners, reached through shared managers or static calls.
 */
#include "AppDelegate/KXAppDelegatorServices.h"

#include "Platform/Application.h"
#include "Platform/Authorization.h"
#include "Platform/Bundle.h"
#include "Platform/EventManager.h"
#include "Catalogue/KXCategoryDriverInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXDeviceInfo.h"
#include "AppDelegate/Pending/KXDockIconWinCtrl.h"
#include "AppDelegate/Pending/KXDockManager.h"
#include "AppDelegate/Pending/KXEcoMonitorWinCtrl.h"
#include "Companion/KXExhiboManager.h"
#include "Scanner/KXICADriverManager.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Devices/KXInstallInfoManager.h"
#include "Setting/KXInstalledInfoFileManager.h"
#include "AppDelegate/Pending/KXKuBManager.h"
#include "Launcher/KXLauncherCtrl.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "AppDelegate/Pending/KXMenuWinCtrl.h"
#include "Setting/KXMessageWinCtrl.h"
#include "Setting/KXPWSetupManager.h"
#include "AppDelegate/Pending/KXRSSManager.h"
#include "AppDelegate/Pending/KXRSSWinCtrl.h"
#include "AppDelegate/Pending/KXRemindWinCtrl.h"
#include "Region/KXResidenceInfo.h"
#include "Region/KXResidenceInfoManager.h"
#include "AppDelegate/Pending/KXSendInfoWinCtrl.h"
#include "Setting/KXSettingFileManager.h"
#include "SurveyHost/KXSurveyHost.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "Setting/KXUserRegInfoManager.h"
#include "Updater/KXUpdaterManager.h"
#include "Region/KXUserSettingManager.h"
#include "Platform/ModalSession.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/SystemRoot.h"
#include "Platform/Timer.h"

#include <QAction>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QWidget>

#include <dlfcn.h>

namespace {

// Class and ID together name the update event. installUpdateEventHandler and
// removeUpdateEventHandler share this pair, so that the removal names the same event as the
// installation.
constexpr quint32 kUpdateEventClass = platform::fourCharCode("obEv");
constexpr quint32 kUpdateEventID = platform::fourCharCode("upDt");

QString localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}

// The key's text with each "%@" replaced by the next argument.
QString formatted(const QString &text, const QStringList &arguments)
{
    // Built in one pass from left to right. Inserted arguments are not scanned again, so a "%@"
    // inside an argument stays as text. "Use %@ or %@" with the single argument "A" gives "Use A
    // or ": a placeholder without an argument becomes empty, and surplus arguments are ignored.
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound on i + 1 is tested before that character is read, so a "%" at the very end is
        // copied like any other character.
        if (text.at(i) == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('@')) {
            result += next < arguments.size() ? arguments.at(next++) : QString();
            // Moves on to the "@", and the loop's own increment then passes it; without this step
            // the "@" would be copied into the result.
            ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

// info must not be null, as it is dereferenced at once. The names and the network flag are taken
// at this moment, while record shares ownership of the driver object for later calls.
KXAppDelegatorServices::InstalledDriver installed(const std::shared_ptr<KXInstallDriverInfo> &info)
{
    return {info->driverName(), info->driverQueueName(), info->isNetwork(), info};
}

// Keeps null away from installed: a lookup without a match gives an empty optional instead.
std::optional<KXAppDelegatorServices::InstalledDriver> installedOrNone(const std::shared_ptr<KXInstallDriverInfo> &info)
{
    if (!info)
        return std::nullopt;
    return installed(info);
}

// The same pattern for catalogue drivers. The value carries the list of driver names and the type,
// and record keeps the catalogue object for isEqualDriverName.
std::optional<KXAppDelegatorServices::CategoryDriver> categoryOrNone(const std::shared_ptr<KXCategoryDriverInfo> &info)
{
    if (!info)
        return std::nullopt;
    return KXAppDelegatorServices::CategoryDriver{info->driverNames(), info->driverType(), info};
}

KXInstallInfoManager *inventory()
{
    return KXInstallInfoManager::sharedManager();
}

// Wake from sleep: logind's PrepareForSleep(true) before and PrepareForSleep(false) after a sleep,
// on the system bus. The signal drives a checkable action's setChecked(bool) slot, whose change
// to unchecked is the wake.
QAction *makeWakeObserver(std::function<void()> handler, QObject *owner)
{
    // The owner is the Qt parent and deletes the action; both connections made below end with it.
    auto *state = new QAction(owner);
    // Needed for the wake to be noticed, because an action that is not checkable does not emit
    // toggled.
    state->setCheckable(true);
    // toggled fires on a change, and the action starts unchecked. PrepareForSleep(true) checks it
    // and is passed over; the false that follows unchecks it and runs handler once. A false with
    // no true before it changes nothing, so handler does not run.
    QObject::connect(state, &QAction::toggled, state, [handler = std::move(handler)](bool asleep) {
        if (!asleep)
            handler();
    });
    // The slot is given by its text signature, so it has to match the signal's single boolean; a
    // mismatch would show at run time and not at compile time.
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), state, SLOT(setChecked(bool)));
    return state;
}

} // namespace

// Completes the type behind m_waitingWindow. std::shared_ptr fixes its deleter in make_shared,
// where this definition is visible, so code that just holds the pointer does not need to know
// KXMessageWinCtrl.
struct KXAppDelegatorServices::WaitingWindow
{
    KXMessageWinCtrl controller;
};

// ---- Application and system ----

bool KXAppDelegatorServices::checkOSVersion()
{
    return KXSystemUtility::checkOSVersion();
}

bool KXAppDelegatorServices::defaultCategoryFileExists()
{
    // The three parts are joined as they are, so any slash needed between them has to come from
    // the parts themselves. isFile also turns down a folder of that name.
    const QString path = platform::Bundle::mainBundle().resourcePath() + KXCategoryInfoPath + KXDefaultCategoryFileName;
    return QFileInfo(path).isFile();
}

void KXAppDelegatorServices::activateIgnoringOtherApps()
{
    platform::Application::sharedApplication()->activateIgnoringOtherApps(true);
}

void KXAppDelegatorServices::terminate()
{
    platform::Application::sharedApplication()->terminate();
}

bool KXAppDelegatorServices::hasModalWindow()
{
    return platform::Application::sharedApplication()->modalWindow() != nullptr;
}

// Blocks until the box is closed, since exec runs its own event loop; timers and other events are
// still delivered meanwhile. informativeKey is a localisation key, not text. It is looked up first
// and the arguments are filled in afterwards, so they appear as given, untranslated.
void KXAppDelegatorServices::showAlert(const QString &informativeKey, const QStringList &arguments)
{
    QMessageBox alert;
    alert.setIcon(QMessageBox::Warning);
    alert.setText(localized(QStringLiteral("LOCAL200_Com_Name2")));
    alert.setInformativeText(formatted(localized(informativeKey), arguments));
    alert.addButton(localized(QStringLiteral("LOCAL200_Com_OK")), QMessageBox::AcceptRole);
    // Created just before exec and destroyed when the method returns, so it spans the whole time
    // the box is up.
    platform::ModalSession session;
    alert.exec();
}

QString KXAppDelegatorServices::languageCode()
{
    return KXSystemUtility::languageCode();
}

// The callback is copied into the timer's lambda, so the caller's own object may go out of scope
// before it fires. It must not be empty, because calling an empty std::function throws
// std::bad_function_call.
void KXAppDelegatorServices::scheduleTimer(double seconds, std::function<void()> callback)
{
    platform::Timer::scheduledTimer(seconds, false, [callback](platform::Timer *) { callback(); });
}

// The event and its reply are not passed on: handler learns that the event came, not what it held.
void KXAppDelegatorServices::installUpdateEventHandler(std::function<void()> handler)
{
    platform::EventManager::sharedManager().setEventHandler(
        kUpdateEventClass, kUpdateEventID,
        [handler](const platform::AppleEvent &, platform::AppleEvent *) { handler(); });
}

void KXAppDelegatorServices::removeUpdateEventHandler()
{
    platform::EventManager::sharedManager().removeEventHandler(kUpdateEventClass, kUpdateEventID);
}

// Each call makes a further observer and nothing here takes one away, so calling this twice leads
// to two handler runs on one wake.
void KXAppDelegatorServices::observeWake(std::function<void()> handler)
{
    // Lives as long as the application object.
    makeWakeObserver(std::move(handler), platform::Application::sharedApplication());
}

// Deletes the folder itself together with its contents, after mapping the path through SystemRoot.
// QDir does not treat a folder that is already gone as an error, and no result is handed back to
// the caller.
void KXAppDelegatorServices::removeFolder(const QString &suitePath)
{
    QDir(platform::SystemRoot::resolve(suitePath)).removeRecursively();
}

// Finds the bundle folder, then its executable, then loads that and looks up the entry point. The
// first step that comes up empty ends the call quietly, so a machine without the plugin shows no
// message. There is no dlclose, so the plugin stays loaded after the call.
void KXAppDelegatorServices::loadDownloaderPlugin()
{
    // The web-printing product's downloader: one class message without argument, bound by name.
    const QString path = platform::SystemRoot::resolve(
        QStringLiteral("/Applications/Morva Utilities/Quoll EX/Download/DownloaderPlugin.bundle"));
    if (!QFileInfo(path).isDir())
        return;
    const QString executable = platform::Bundle(path).executablePath();
    if (executable.isEmpty())
        return;
    // RTLD_NOW resolves undefined functions while loading, so a missing one makes dlopen fail here
    // and not in the middle of the call. RTLD_LOCAL keeps the plugin's symbols from being used by
    // libraries loaded later.
    void *handle = dlopen(QFile::encodeName(executable).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    using Invoke = void (*)();
    // dlsym returns an untyped address and the cast cannot check it, so the exported function must
    // really take no arguments and return nothing. A plugin without this name gives null and is
    // not called.
    if (const auto invoke = reinterpret_cast<Invoke>(dlsym(handle, "QLLDownloaderPlugin_invokeDownloaderForOrbelMenuEX")))
        invoke();
}

// ---- Region and settings files ----

QString KXAppDelegatorServices::userAreaID() { return KXUserSettingManager::areaID(); }
// Area and residence can be asked of the user setting, the setting file and the setup manager.
// None of these calls falls back on another, so choosing between the sources is left to the
// caller.
QString KXAppDelegatorServices::userResidenceID() { return KXUserSettingManager::residenceID(); }
void KXAppDelegatorServices::saveUserAreaID(const QString &areaID) { KXUserSettingManager::saveAreaID(areaID); }
void KXAppDelegatorServices::saveUserResidenceID(const QString &residenceID) { KXUserSettingManager::saveResidenceID(residenceID); }
QString KXAppDelegatorServices::settingFileAreaID() { return KXSettingFileManager::areaID(); }
QString KXAppDelegatorServices::settingFileResidenceID() { return KXSettingFileManager::residenceID(); }
bool KXAppDelegatorServices::settingFileSendInfoAgree() { return KXSettingFileManager::sendInfoAgree(); }
bool KXAppDelegatorServices::settingFileSelectRegion() { return KXSettingFileManager::selectRegion(); }
QString KXAppDelegatorServices::settingFileInstallVersion() { return KXSettingFileManager::installVersion(); }
QString KXAppDelegatorServices::setupAreaID() { return KXPWSetupManager::areaID(); }
QString KXAppDelegatorServices::setupResidenceID() { return KXPWSetupManager::residenceID(); }
QString KXAppDelegatorServices::setupDeviceID() { return KXPWSetupManager::deviceID(); }
QVariant KXAppDelegatorServices::setupInstallTime() { return KXPWSetupManager::installTime(); }
QVariant KXAppDelegatorServices::setupUserReg() { return KXPWSetupManager::userReg(); }

bool KXAppDelegatorServices::residenceListHas(const QString &residenceID, const QString &areaID)
{
    // The list is read into a local manager on each call, so nothing is cached between calls. A
    // residence that is not listed gives false, and so does one that is listed but does not have
    // areaID.
    KXResidenceInfoManager manager;
    manager.readResidenceInfoFromPath(KXResidenceInfoPath);
    const KXResidenceInfoPtr residence = manager.residenceWithID(residenceID);
    return residence && residence->isAreaID(areaID);
}

QString KXAppDelegatorServices::installedInfoResidenceID() { return KXInstalledInfoFileManager::residenceID(); }

bool KXAppDelegatorServices::saveInstalledInfoResidenceID(const QString &areaID)
{
    return KXInstalledInfoFileManager::saveResidenceID(areaID);
}

// Without rights this returns false and does not attempt the write. A result of true means that
// writeFile was called with the rights; it does not carry the outcome of the write. The rights
// object stays owned here, is lent to writeFile as a raw pointer and is released on return.
bool KXAppDelegatorServices::writeInstalledInfoWithRights(const QString &areaID)
{
    const std::unique_ptr<platform::Authorization> rights = KXSystemUtility::createAuthorization();
    if (!rights)
        return false;
    KXInstalledInfoFileManager::writeFile(rights.get(), areaID);
    return true;
}

QString KXAppDelegatorServices::userRegPath(const QString &printerDeviceID)
{
    // A device without a record and a record without a path both end as an empty string, so the
    // caller has one case to test.
    const std::optional<QVariantMap> record = KXUserRegInfoManager().modelInfo(printerDeviceID, 5);
    return record ? record->value(KXUserRegInfoKeyUserRegPath).toString() : QString();
}

bool KXAppDelegatorServices::isExecutableFile(const QString &path)
{
    const QFileInfo info(platform::SystemRoot::resolve(path));
    // Folders pass as well as files, and for a folder the execute permission means that it can be
    // entered. This lets an application bundle, which is a folder, count as executable.
    return info.isExecutable() && (info.isFile() || info.isBundle() || info.isDir());
}

void KXAppDelegatorServices::launchUserRegister(const QString &path)
{
    KXSystemUtility::launchUserRegister(path);
}

// ---- Devices ----

std::optional<KXAppDelegatorServices::InstalledDriver> KXAppDelegatorServices::installedPrinterWithQueueName(const QString &queueName)
{
    // This question has to come first, because a null from the lookup below is read as "not known"
    // and not as "gone". Without it, a queue that was deleted would be kept as a printer.
    if (inventory()->isPrinterQueueMissing(queueName))
        return std::nullopt;
    // If the queue "q1" cannot be asked about, the result is a null driver name, "q1", false and
    // no record. hasCategoryFile then accepts the null name, and savePrinterDeviceSetting does
    // nothing without a record.
    if (const auto printer = inventory()->driverInstallPrinterInfoWithQueueName(queueName))
        return installed(printer);
    // The print system cannot be asked: the stored printer is kept as it is.
    return InstalledDriver{QString(), queueName, false, nullptr};
}

std::optional<KXAppDelegatorServices::InstalledDriver> KXAppDelegatorServices::installedDriverWithDriverNames(
    const QStringList &names, int deviceType, int driverType, std::optional<bool> isNetwork)
{
    // Tests whether a value was given, not whether it is true. An optional holding false goes to
    // the lookup with the network argument set to false; an empty optional uses the overload
    // without that argument.
    if (isNetwork)
        return installedOrNone(inventory()->driverInstallInfoWithDriverNames(names, deviceType, driverType, *isNetwork));
    return installedOrNone(inventory()->driverInstallInfoWithDriverNames(names, deviceType, driverType));
}

std::optional<KXAppDelegatorServices::InstalledDriver> KXAppDelegatorServices::defaultPrinter()
{
    return installedOrNone(inventory()->defaultPrinterDriverInstallInfo());
}

QList<KXAppDelegatorServices::InstalledDriver> KXAppDelegatorServices::installMorvaDriverInfos(int deviceType)
{
    QList<InstalledDriver> drivers;
    // The order of the source list is kept. Entries go to installed without a null test, so the
    // list must not contain null.
    for (const auto &info : KXDataManager::installMorvaDriverInfos(deviceType))
        drivers.append(installed(info));
    return drivers;
}

bool KXAppDelegatorServices::hasCategoryFile(const QString &driverName, int deviceType, int driverType)
{
    // isNull and not isEmpty: the placeholder from installedPrinterWithQueueName carries a
    // default-built QString, which is null, whereas a name that is empty but not null goes on to
    // the lookup.
    if (driverName.isNull())
        return true; // a printer the print system could not be asked about is kept
    return !KXCategoryInfoManager::categoryFileName(driverName, deviceType, driverType).isEmpty();
}

std::optional<KXAppDelegatorServices::CategoryDriver> KXAppDelegatorServices::installCategoryDriverInfo(const QString &deviceID,
                                                                                                       int deviceType)
{
    return categoryOrNone(KXCategoryInfoManager::installCategoryDriverInfo(deviceID, deviceType));
}

// The comparison is left to the catalogue object, so the names copied into CategoryDriver are not
// consulted. static_pointer_cast makes no check at run time, so record must hold a
// KXCategoryDriverInfo; without a record the answer is false.
bool KXAppDelegatorServices::isEqualDriverName(const CategoryDriver &driver, const QString &driverName)
{
    const auto info = std::static_pointer_cast<KXCategoryDriverInfo>(driver.record);
    return info && info->isEqualDriverName(driverName);
}

QString KXAppDelegatorServices::deviceTypeWithDriverNames(const QStringList &names, int deviceType, int driverType)
{
    const auto device = KXCategoryInfoManager::deviceInfoWithDriverNames(names, deviceType, driverType);
    // No match gives a null string, so a comparison with a type such as "MFP" simply fails.
    return device ? device->type() : QString();
}

// Goes from the printer's driver name to its device, and from there to the device's scanner
// driver. The result is empty if the device is unknown, if its type is not exactly "MFP" (case
// counts, so "mfp" fails), or if the device has no such driver.
std::optional<KXAppDelegatorServices::CategoryDriver> KXAppDelegatorServices::scannerDriverOfPrinterDevice(const QString &printerDriverName)
{
    const auto device = KXCategoryInfoManager::deviceInfoWithDriverName(printerDriverName, 1);
    if (!device || device->type() != QLatin1String("MFP"))
        return std::nullopt;
    return categoryOrNone(device->categoryDriverInfo(2));
}

// record must hold a KXInstallDriverInfo, as installed provides. The placeholder for a queue that
// could not be asked about has none, so nothing is saved for it.
void KXAppDelegatorServices::savePrinterDeviceSetting(const InstalledDriver &printer)
{
    if (const auto info = std::static_pointer_cast<KXInstallDriverInfo>(printer.record))
        info->savePrinterDeviceSetting();
}

void KXAppDelegatorServices::saveScannerDeviceSetting(const InstalledDriver &scanner)
{
    if (const auto info = std::static_pointer_cast<KXInstallDriverInfo>(scanner.record))
        info->saveScannerDeviceSetting();
}

void KXAppDelegatorServices::clearPrinterDeviceSetting() { KXInstallDriverInfo::clearPrinterDeviceSetting(); }
void KXAppDelegatorServices::clearScannerDeviceSetting() { KXInstallDriverInfo::clearScannerDeviceSetting(); }
QString KXAppDelegatorServices::friendlyNameWithQueueID(const QString &queueID) { return KXInstallInfoManager::friendlyNameWithQueueID(queueID); }
void KXAppDelegatorServices::startScannerDiscovery() { KXICADriverManager::shareManager()->start(); }
bool KXAppDelegatorServices::isScannerDetected() { return KXICADriverManager::shareManager()->isDetect(); }

// ---- Waiting window ----

void KXAppDelegatorServices::showWaitingWindow()
{
    // Replaces an earlier holder, if there is one. The member stays set even when the window
    // cannot be set up, which is why closeWaitingWindow tests window() as well.
    m_waitingWindow = std::make_shared<WaitingWindow>();
    if (m_waitingWindow->controller.initWindowCtrl() && m_waitingWindow->controller.window()) {
        m_waitingWindow->controller.window()->show();
        m_waitingWindow->controller.window()->raise();
    }
}

void KXAppDelegatorServices::closeWaitingWindow()
{
    // The window is closed before reset gives up the controller it is reached through. With
    // nothing held, as on a second call, this step is skipped and reset has no effect.
    if (m_waitingWindow && m_waitingWindow->controller.window())
        m_waitingWindow->controller.window()->close();
    m_waitingWindow.reset();
}

// ---- Catalogue ----

void KXAppDelegatorServices::readResidenceInfo() { KXDataManager::sharedManager()->readResidenceInfo(); }
void KXAppDelegatorServices::updateLocalData() { KXDataManager::sharedManager()->updateLocalData(); }
void KXAppDelegatorServices::maintenanceShortCutPref() { KXDataManager::sharedManager()->maintenanceShortCutPref(); }
void KXAppDelegatorServices::addDefaultShortCut() { KXDataManager::sharedManager()->addDefaultShortCut(); }

// ---- Windows and dialogs ----

void KXAppDelegatorServices::openLauncher() { KXLauncherCtrl::openWindow(); }
void KXAppDelegatorServices::startLauncherOpenTimer() { KXLauncherCtrl::startOpenTimerAtStartup(); }
void KXAppDelegatorServices::saveLauncherPreference() { KXLauncherCtrl::savePreference(); }
void KXAppDelegatorServices::updateLauncherView() { KXLauncherCtrl::updateLocalDataView(); }
void KXAppDelegatorServices::deleteLauncherNews() { KXLauncherCtrl::deleteRSSNotify(); }
bool KXAppDelegatorServices::isMenuWindowShown() { return KXMenuWinCtrl::isShowWindow(); }
void KXAppDelegatorServices::closeEcoMonitorWindow() { KXEcoMonitorWinCtrl::closeWindow(); }
void KXAppDelegatorServices::closeNewsWindow() { KXRSSWinCtrl::closeWindow(); }
void KXAppDelegatorServices::openNewsWindowAtScreenCenter() { KXRSSWinCtrl::openWindowAtScreenCenter(true); }
void KXAppDelegatorServices::runDockIconDialog() { KXDockIconWinCtrl::runModalWindow(); }
// The int results of this dialog and the next pass through unchanged, so the caller has to know
// the values of the dialog class.
int KXAppDelegatorServices::runSendInfoDialog(int mode) { return KXSendInfoWinCtrl::runModalWithSendInfoMode(mode); }
int KXAppDelegatorServices::runRemindDialog() { return KXRemindWinCtrl::runModalWindow(); }
bool KXAppDelegatorServices::isDockBound() { return KXDockManager::sharedManager()->isBound(); }
void KXAppDelegatorServices::setDockBound(bool bound) { KXDockManager::sharedManager()->setIsBound(bound); }

// ---- News and login ----

void KXAppDelegatorServices::clearNews() { KXRSSManager::sharedManager()->clear(); }
bool KXAppDelegatorServices::isNewsNeedNotify() { return KXRSSManager::isNeedNotify(); }
bool KXAppDelegatorServices::isNewsAutoDownload() { return KXRSSManager::sharedManager()->isAutoDownload(); }
void KXAppDelegatorServices::cancelNewsDownload() { KXRSSManager::sharedManager()->cancelDownload(); }
void KXAppDelegatorServices::checkAccessLogin() { KXKuBManager::sharedManager()->checkAccessLogin(); }
bool KXAppDelegatorServices::isAccessLogin() { return KXKuBManager::sharedManager()->isAcuccessLogin(); }

bool KXAppDelegatorServices::isStoredLoginRegistered()
{
    QString user;
    QString password;
    // Starts as false so that the check below gets a defined value even if getUserId leaves it
    // alone. Note the change of order: the flag comes third in the read and first in the check.
    bool access = false;
    KXKuBManager::sharedManager()->getUserId(&user, &password, &access, nullptr);
    return KXKuBManager::isRegistKuBInfoWithAccessFlag(access, user, password);
}

// ---- Companions ----

bool KXAppDelegatorServices::isExhiboLaunchAtStartup() { return KXExhiboManager::isLaunchAtStartup(); }
void KXAppDelegatorServices::launchExhiboAtStartup() { KXExhiboManager::launchAtStartup(); }
bool KXAppDelegatorServices::exhiboCanExit() { return KXExhiboManager::canExit(); }
bool KXAppDelegatorServices::updaterCanExit() { return KXUpdaterManager::canExit(); }
void KXAppDelegatorServices::exitExhibo() { KXExhiboManager::exit(); }
void KXAppDelegatorServices::exitUpdater() { KXUpdaterManager::exit(); }

void KXAppDelegatorServices::launchMainAppAtRegisterLaunchOption()
{
    KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption();
}

// ---- Usage survey log ----

void KXAppDelegatorServices::surveyInit()
{
    // The host is installed first, so it is already in place when the log initialises.
    KXSurveyHost::install();
    SURVEYDATALOG_INIT();
}

void KXAppDelegatorServices::surveyMark(quint32 bit, int index) { SURVEYDATALOG_MARK(bit, index); }
void KXAppDelegatorServices::surveyMarkState(quint32 bit, int index, quint16 value) { SURVEYDATALOG_MARK_STATE(bit, index, value); }

void KXAppDelegatorServices::surveyMarkSettings(quint32 bit, int slot, const QString &text)
{
    // The temporary byte array lives to the end of the full expression, so the pointer may be read
    // during the call but not kept. Lengths are in UTF-8 bytes: "é" is one character but two
    // bytes.
    SURVEYDATALOG_MARK_SETTINGS(bit, slot, text.toUtf8().constData());
}

void KXAppDelegatorServices::surveyWrite() { SURVEYDATALOG_WRITE(); }
void KXAppDelegatorServices::surveyTerm() { SURVEYDATALOG_TERM(); }
void KXAppDelegatorServices::surveyReport() { SURVEYDATALOG_TOMORVARZPLM(); }

