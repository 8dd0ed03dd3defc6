/*
 * Starts whatever stands behind a button, named by an application ID and a function ID.
 * launchAppWithAppID() looks up the function's record and sends it either to
 * launchSelfFunctionWithAppID(), which picks a handler by function ID, or to
 * launchExternalApplication(), which fills the placeholders of the stored parameter and starts the
 * executable. Devices, alerts, consent questions and starts go through the services object, so
 * replacing it changes what a launch touches. The self function handlers return whether the click
 * is to be counted, while the external path counts just before it starts the program. launchHelp()
 * stands apart and counts nothing.
 */
#include "LaunchManager/KXLaunchManager.h"

#include "Catalogue/KXDeviceInfo.h"
#include "Catalogue/KXPlaceholderFiller.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "Define/KXDefine.h"
#include "DeviceUtility/KXDeviceUtility.h"
#include "LaunchManager/KXLaunchManagerServices.h"
#include "Region/KXUserSettingManager.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "WebService/KXWebServiceURLModel.h"

#include "Platform/Bundle.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppOptionText.h"
#include "Share/Classes/KXRedirectURL.h"
#include "Share/Classes/KXShareDefine.h"

#include <QFileInfo>

namespace {

// Bits of deviceType(). A value of 3 has both, and the code below tests the printer bit first, so
// such a device is treated as a printer.
constexpr int kPrinterBit = 1;
constexpr int kScannerBit = 2;
// Kinds of the button count.
constexpr int kLauncherCount = 2;
// Used for each sender type other than KXLauncherButtonType.
constexpr int kMenuCount = 1;
// Consent modes.
constexpr int kConsentPhotoService = 1;
// The modes go to confirmSendInfo(); when it returns false, the page or window is not opened.
constexpr int kConsentNews = 5;
constexpr int kConsentRetail = 6;
constexpr int kConsentWebPage = 8;

// Goes into the help address next to the bundle's own version, so the two can change
// independently.
const QString kHelpContentsVersion = QStringLiteral("1.3");

// Returns a reference to the pointer, so setShared() can assign through it. As a local static it
// is ready on first use, whatever the order in which other globals are set up.
KXLaunchManager *&installed()
{
    static KXLaunchManager *manager = nullptr;
    return manager;
}

// Takes addresses so that the list of constants is built without copying strings. The pointers are
// dereferenced unchecked and must not be null.
bool isOneOf(const QString &funcID, std::initializer_list<const QString *> ids)
{
    for (const QString *id : ids) {
        if (funcID == *id)
            return true;
    }
    return false;
}

// Both a null string and "0" stand for no region.
bool hasNoInkRegion(const QString &region)
{
    return region.isNull() || region == QLatin1String("0");
}

QString defaultsString(const QString &key)
{
    return platform::UserDefaults::standardUserDefaults().stringForKey(key);
}

// The placeholders of the selected devices, then "%selectDeviceID%" and "%RGN%", each value
// escaped inside its quotes.
QList<KXPlaceholderFiller::Replacement> launchReplacements(const std::shared_ptr<KXDeviceInfo> &selected,
                                                           const QString &inkRegion)
{
    QList<KXPlaceholderFiller::Replacement> replacements = KXPlaceholderFiller::deviceReplacements();
    // The selected device only decides which preference is read; the ID itself comes from the
    // defaults. With no device, or one with neither bit, it stays null, and the pair is still
    // added.
    QString selectDeviceID;
    if (selected && (selected->deviceType() & kPrinterBit))
        selectDeviceID = defaultsString(KXPrinterDeviceIDPrefKey);
    else if (selected && (selected->deviceType() & kScannerBit))
        selectDeviceID = defaultsString(KXScannerDeviceIDPrefKey);
    replacements.append({KXSelectDeviceIDRplTgtLbl, selectDeviceID});
    if (!inkRegion.isNull())
        replacements.append({KXRGNReplaceLabel, inkRegion});
    // Runs after the last append so that the device values get escaped too. A pair added below
    // this loop would reach the option text unescaped.
    for (KXPlaceholderFiller::Replacement &replacement : replacements)
        replacement.second = KXMainAppOptionText::quotedValue(replacement.second);
    return replacements;
}

// Without a device the category type and device ID keep their initial values. The retail photo
// site is opened that way.
KXRedirectContext webContext(const std::shared_ptr<KXDeviceInfo> &device, const QString &areaID,
                             const QString &residenceID)
{
    KXRedirectContext context;
    context.languageCode = KXSystemUtility::languageCode();
    context.osVersion = KXSystemUtility::currentOSVersion();
    context.residenceID = residenceID;
    context.areaID = areaID;
    if (device) {
        context.categoryType = device->type();
        context.deviceID = device->deviceID();
    }
    return context;
}

} // namespace

// Null selects the shared services. The object is only pointed to, so it has to outlive the
// manager.
KXLaunchManager::KXLaunchManager(KXLaunchManagerServices *services)
    : m_services(services ? services : KXLaunchManagerServices::shared())
{
}

// The plain manager is created on the first call, even when another one is installed, and serves
// whenever none is.
KXLaunchManager *KXLaunchManager::manager()
{
    static KXLaunchManager plain;
    return installed() ? installed() : &plain;
}

// Ownership stays with the caller, who has to pass null before destroying an installed manager;
// otherwise manager() would return a dangling pointer.
void KXLaunchManager::setShared(KXLaunchManager *manager)
{
    installed() = manager;
}

void KXLaunchManager::count(const QString &senderType, const QString &appID, const QString &funcID)
{
    m_services->markButton(senderType == KXLauncherButtonType ? kLauncherCount : kMenuCount, appID, funcID);
}

// No device gives null, one device is returned without a question, and two or more go to the
// chooser. Callers treat null as the end of the launch.
std::shared_ptr<KXDeviceInfo> KXLaunchManager::chosenDevice(const QList<std::shared_ptr<KXDeviceInfo>> &devices)
{
    if (devices.isEmpty())
        return nullptr;
    return devices.size() == 1 ? devices.first() : m_services->chooseDevice(devices);
}

void KXLaunchManager::launchAppWithAppID(const QString &appID, const QString &funcID, const QString &senderType)
{
    const std::optional<KXLaunchManagerServices::LaunchFunction> function = m_services->launchFunction(appID, funcID);
    // Types from 1 up are handled inside this program; 0 and below go to the external path.
    if (function && function->funcType >= 1) {
        launchSelfFunctionWithAppID(appID, funcID, senderType);
        return;
    }
    // A missing record is an external function without an executable.
    launchExternalApplication(appID, funcID, function.value_or(KXLaunchManagerServices::LaunchFunction()),
                              senderType);
}

// The checks run in a fixed order: device choice, executable, ink region. Each one that fails
// returns before count(), so a launch that was given up is not counted.
void KXLaunchManager::launchExternalApplication(const QString &appID, const QString &funcID,
                                                const KXLaunchManagerServices::LaunchFunction &function,
                                                const QString &senderType)
{
    const QString &execPath = function.execPath;
    const QString &parameter = function.parameter;
    const auto devices = m_services->devicesOfFunction(appID, funcID);

    // Two or more devices without selectDev 1 leave this null and the launch goes on, with no
    // device ID for "%selectDeviceID%".
    std::shared_ptr<KXDeviceInfo> selected = devices.size() == 1 ? devices.first() : nullptr;
    if (function.selectDev == 1 && devices.size() >= 2) {
        selected = m_services->chooseDevice(devices);
        // The chooser gave no device, so the launch ends without an alert.
        if (!selected)
            return;
    }

    // A missing record ends here too, through its empty path. The local data is updated after the
    // alert, because the recorded path leads to no file.
    if (execPath.isEmpty() || !QFileInfo::exists(execPath)) {
        m_services->showMessageAlert(QStringLiteral("LOCAL0101"));
        m_services->updateLocalData();
        return;
    }

    QString inkRegion;
    // The region is looked up only when the parameter asks for it. Otherwise inkRegion stays null,
    // which tells launchReplacements() to leave its pair out, and a missing region does not stop
    // the launch.
    if (parameter.contains(KXRGNReplaceLabel)) {
        inkRegion = inkRegionString();
        if (hasNoInkRegion(inkRegion)) {
            m_services->showMessageAlert(QStringLiteral("LOCAL0590"));
            return;
        }
    }

    // From here on one of the start calls is certain to be made, and their outcome is not looked
    // at, so the click is counted first.
    count(senderType, appID, funcID);
    if (parameter.isEmpty()) {
        m_services->openApplication(execPath);
        return;
    }
    const QString option = KXPlaceholderFiller::fill(parameter, launchReplacements(selected, inkRegion));
    // A parameter can turn out empty once its placeholders are filled; the program is then opened
    // without arguments.
    if (option.isEmpty())
        m_services->openApplication(execPath);
    else
        m_services->launchApplication(execPath, option);
}

void KXLaunchManager::launchSelfFunctionWithAppID(const QString &appID, const QString &funcID,
                                                  const QString &senderType)
{
    // Stays false for a function ID that matches no branch, so an unknown ID does nothing and
    // counts nothing.
    bool counted = false;
    if (funcID == KXSelfFunctionFuncIDPremium) {
        counted = launchPremium();
    } else if (funcID == KXSelfFunctionFuncIDLaunchFRN) {
        counted = launchMainApplication();
    } else if (funcID == KXSelfFunctionFuncIDUserRegister) {
        counted = launchUserRegister(appID, funcID);
    } else if (funcID == KXSelfFunctionFuncIDRetailPhotoSite) {
        counted = launchRetailPhotoSite();
    } else if (isOneOf(funcID, {&KXSelfFunctionFuncIDOnlineInfo, &KXSelfFunctionFuncIDFoldex,
                                &KXSelfFunctionFuncIDOrbelTemplete, &KXSelfFunctionFuncIDRZCloudOnline,
                                &KXSelfFunctionFuncIDKTPrnPlus, &KXSelfFunctionFuncIDWebManual,
                                &KXSelfFunctionFuncIDWebInkModelInfo, &KXSelfFunctionFuncIDWebCoalitionfuncInfo})) {
        counted = launchWebPage(appID, funcID);
    } else if (funcID == KXSelfFunctionFuncIDKuB) {
        counted = launchKuB(appID, funcID);
    } else if (funcID == KXSelfFunctionFuncIDRSS) {
        counted = launchNews();
    } else if (funcID == KXSelfFunctionFuncIDEcoMonitor) {
        // Opening this window reports no result, so the click counts each time.
        m_services->showEcoMonitorWindow();
        counted = true;
    } else if (funcID == KXSelfFunctionFuncIDSilent || funcID == KXSelfFunctionFuncIDAutoPower) {
        // The device utility works on the same services object as this manager, and its answer
        // decides whether the click counts.
        counted = KXDeviceUtility(m_services).launchUtilityWithAppID(appID, funcID);
    } else if (funcID == KXSelfFunctionFuncIDExhibo) {
        counted = launchExhibo();
    }
    if (counted)
        count(senderType, appID, funcID);
}

// The start option is registered before the installation begins, so it is already in place when
// installMainApp() runs. Starting an installation counts as a click; a missing option or path does
// not, and shows no alert here.
bool KXLaunchManager::launchPremium()
{
    if (!m_services->isMainAppInstalled()) {
        KXMainAppDataManager::shareManager()->registerFxpOption();
        m_services->installMainApp();
        return true;
    }
    const QString option = m_services->fxpTopLaunchOption();
    const QString path = m_services->mainAppPath();
    if (option.isEmpty() || path.isEmpty())
        return false;
    m_services->launchApplication(path, option);
    return true;
}

// With the application installed, the result of its start decides the counting. Without it, the
// launch option is registered first and the begun installation counts.
bool KXLaunchManager::launchMainApplication()
{
    if (m_services->isMainAppInstalled())
        return m_services->launchMainApp();
    KXMainAppDataManager::shareManager()->registerLaunchOption(KXMainAppDataManagerLaunchCategory::launchOption());
    m_services->installMainApp();
    return true;
}

// Counts on both paths, whether the installed application is used or an installation is begun
// after registering the option.
bool KXLaunchManager::launchExhibo()
{
    if (m_services->isMainAppInstalled()) {
        m_services->launchLumora();
    } else {
        KXMainAppDataManager::shareManager()->registerExhiboOption();
        m_services->installMainApp();
    }
    return true;
}

// Collects at most one registration record for printers and one for scanners, and asks the user
// only when both exist. Two printers and no scanner therefore lead to no question.
bool KXLaunchManager::launchUserRegister(const QString &appID, const QString &funcID)
{
    const auto devices = m_services->devicesOfFunction(appID, funcID);
    std::optional<QVariantMap> printerRecord;
    std::optional<QVariantMap> scannerRecord;
    // A later device of the same kind replaces an earlier one's record.
    for (const auto &device : devices) {
        // Points at the record this device may fill. It stays null for a device with neither bit,
        // which is then skipped.
        std::optional<QVariantMap> *slot = nullptr;
        if (device->deviceType() & kPrinterBit)
            slot = &printerRecord;
        else if (device->deviceType() & kScannerBit)
            slot = &scannerRecord;
        if (!slot)
            continue;
        // A device without a record leaves its slot alone, so one found earlier for the same kind
        // is kept.
        if (std::optional<QVariantMap> record = m_services->userRegModelInfo(device->deviceID()))
            *slot = std::move(record);
    }
    if (!printerRecord && !scannerRecord) {
        m_services->showLaunchAlert();
        return false;
    }
    // At least one of the two is set after the check above, so record holds a value when it is
    // read at the end.
    std::optional<QVariantMap> record = printerRecord ? printerRecord : scannerRecord;
    if (printerRecord && scannerRecord) {
        // The answer is used for its kind only: it selects between the printer record and the
        // scanner record.
        const std::shared_ptr<KXDeviceInfo> chosen = m_services->chooseDevice(devices);
        if (!chosen)
            return false;
        if (chosen->deviceType() & kPrinterBit)
            record = printerRecord;
        else if (chosen->deviceType() & kScannerBit)
            record = scannerRecord;
        else
            return false;
    }
    m_services->launchUserRegister(record->value(QStringLiteral("UserRegPath")).toString());
    return true;
}

// Needs the residence and area settings but no device. They are tested before the consent
// question, so the user is not asked about a page whose address could not be built.
bool KXLaunchManager::launchRetailPhotoSite()
{
    const QString residenceID = KXUserSettingManager::residenceID();
    const QString areaID = KXUserSettingManager::areaID();
    if (residenceID.isEmpty() || areaID.isEmpty()) {
        m_services->showLaunchAlert();
        return false;
    }
    if (!m_services->confirmSendInfo(kConsentRetail))
        return false;
    m_services->openURL(KXRedirectURL::retailPhotoSiteURL(webContext(nullptr, areaID, residenceID)));
    return true;
}

bool KXLaunchManager::launchWebPage(const QString &appID, const QString &funcID)
{
    const auto devices = m_services->devicesOfFunction(appID, funcID);
    const QString residenceID = KXUserSettingManager::residenceID();
    const QString areaID = KXUserSettingManager::areaID();
    // An empty device list is caught here with the alert, so a null from chosenDevice() below can
    // only come from the chooser and ends quietly.
    if (residenceID.isEmpty() || areaID.isEmpty() || devices.isEmpty()) {
        m_services->showLaunchAlert();
        return false;
    }
    const std::shared_ptr<KXDeviceInfo> device = chosenDevice(devices);
    if (!device)
        return false;
    if (isOneOf(funcID, {&KXSelfFunctionFuncIDWebManual, &KXSelfFunctionFuncIDWebInkModelInfo,
                         &KXSelfFunctionFuncIDWebCoalitionfuncInfo}))
        launchWebManual(funcID, device);
    else
        launchWebLink(funcID, device, areaID, residenceID);
    // The two helpers return nothing, so the click counts once a device is settled, even if the
    // helper stops at the consent question.
    return true;
}

void KXLaunchManager::launchWebManual(const QString &funcID, const std::shared_ptr<KXDeviceInfo> &device)
{
    const QString osVersion = KXSystemUtility::currentOSVersion();
    const QString deviceID = device ? device->deviceID() : QString();
    const QString language = KXSystemUtility::languageCode();
    QUrl url;
    if (funcID == KXSelfFunctionFuncIDWebManual) {
        url = KXWebServiceURLModel::webManualURLWithOSVersion(osVersion, deviceID, language);
    } else if (funcID == KXSelfFunctionFuncIDWebInkModelInfo) {
        const QString inkRegion = inkRegionString();
        // Tested before the consent question, so that nobody agrees to a page that then cannot be
        // opened for lack of a region.
        if (hasNoInkRegion(inkRegion)) {
            m_services->showMessageAlert(QStringLiteral("LOCAL0590"));
            return;
        }
        url = KXWebServiceURLModel::webInkInfoURLWithDeviceID(deviceID, language, inkRegion);
    } else if (funcID == KXSelfFunctionFuncIDWebCoalitionfuncInfo) {
        url = KXWebServiceURLModel::webCoalitionURLWithOSVersion(osVersion, deviceID, language);
    }
    if (!m_services->confirmSendInfo(kConsentWebPage))
        return;
    m_services->openURL(url);
}

// Asks for consent first, then builds the address for the function ID. An ID without a branch
// returns before openURL(), so an empty address is not opened.
void KXLaunchManager::launchWebLink(const QString &funcID, const std::shared_ptr<KXDeviceInfo> &device,
                                    const QString &areaID, const QString &residenceID)
{
    if (!m_services->confirmSendInfo(kConsentWebPage))
        return;
    const KXRedirectContext context = webContext(device, areaID, residenceID);
    QUrl url;
    if (funcID == KXSelfFunctionFuncIDOnlineInfo)
        url = KXRedirectURL::onlineInfoURL(context);
    else if (funcID == KXSelfFunctionFuncIDFoldex)
        url = KXRedirectURL::foldexURL(context);
    else if (funcID == KXSelfFunctionFuncIDOrbelTemplete)
        url = KXRedirectURL::bizTemplateURL(context);
    else if (funcID == KXSelfFunctionFuncIDRZCloudOnline)
        url = KXRedirectURL::cloudURL(context);
    else if (funcID == KXSelfFunctionFuncIDKTPrnPlus)
        url = KXRedirectURL::ktPrnPlusURL(context);
    else
        return;
    m_services->openURL(url);
}

// Keeps the devices whose type the service admits, settles on one, then lets its login type choose
// the way in: 1 logs in, 0 asks for consent and opens the top page. Other values, such as 2, do
// nothing and count nothing.
bool KXLaunchManager::launchKuB(const QString &appID, const QString &funcID)
{
    const auto devices = m_services->devicesOfFunction(appID, funcID);
    QList<std::shared_ptr<KXDeviceInfo>> admitted;
    for (const auto &device : devices) {
        // Needed only as the output argument here; this loop uses just the returned yes or no.
        qint32 loginType = -1;
        if (m_services->isAvailableModelType(device->type(), &loginType))
            admitted.append(device);
    }
    if (admitted.isEmpty())
        return false;
    const std::shared_ptr<KXDeviceInfo> device = admitted.size() == 1 ? admitted.first() : m_services->chooseDevice(devices);
    if (!device)
        return false;
    // Asked again for the settled device, since the loop did not keep its values. The preset -1
    // matches neither branch below if the call leaves it untouched.
    qint32 loginType = -1;
    m_services->isAvailableModelType(device->type(), &loginType);
    if (loginType == 1)
        return m_services->loginKuB(device->deviceID(), device->type());
    if (loginType == 0) {
        if (!m_services->confirmSendInfo(kConsentPhotoService))
            return false;
        return m_services->showKuBTopPage(device->deviceID(), device->type());
    }
    return false;
}

bool KXLaunchManager::launchNews()
{
    // Consent comes before the setting is touched, so a refusal leaves the network service as it
    // was.
    if (!m_services->confirmSendInfo(kConsentNews))
        return false;
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Only a switched-off service is changed. The flag is set and synchronized before
    // updateNetworkService(), so that whatever reads it from then on finds true, and the news
    // window opens last.
    if (!defaults.boolForKey(KXUseNetworkService)) {
        defaults.setBool(KXUseNetworkService, true);
        defaults.synchronize();
        m_services->updateNetworkService();
    }
    m_services->showNewsWindow();
    return true;
}

// Takes no sender or function ID and so counts no click. A refused consent or an invalid address
// ends it without a message here.
void KXLaunchManager::launchHelp()
{
    if (!m_services->confirmSendInfo(kConsentWebPage))
        return;
    const QString version =
        platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
    const QUrl url = KXWebServiceURLModel::webHelpURLWithSoftwareVersion(version, kHelpContentsVersion,
                                                                        KXSystemUtility::languageCode());
    if (url.isValid())
        m_services->openURL(url);
}

// Passes on the device utility's answer unchanged. Null or "0" can come back, so callers test it
// with hasNoInkRegion() before using it in an address or option.
QString KXLaunchManager::inkRegionString()
{
    return KXDeviceUtility(m_services).inkRegionString();
}
