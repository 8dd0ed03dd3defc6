/*
 * Carries the launch manager's outside calls to their owners: the methods pass their arguments to
 * the catalogue, a dialog, the platform's launch functions or the manager of a built-in function,
 * and hand back the answer. Callers reach the object through its shared accessor, which prefers an
 * installed replacement to the built-in instance. The class has no fields; the pointer to the
 * replacement is the one piece of state kept here. Catalogue lookups start from the data manager
 * on every call and tolerate a missing catalogue.
 */
#include "LaunchManager/KXLaunchManagerServices.h"

#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "KuB/KXKuBManager.h"
#include "Catalogue/KXAppFunctionInfo.h"
#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "Companion/KXExhiboManager.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "Data/KXDataManager.h"
#include "DeviceUtility/KXDeviceUtility.h"
#include "LaunchManager/KXSelectWinCtrl.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "Region/KXLoginListManager.h"
#include "Rss/KXRSSWinCtrl.h"
#include "Rss/KXRSSWinCtrl.h"
#include "Setting/KXUserRegInfoManager.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "WebService/KXSendInfoWinCtrl.h"

#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/Bundle.h"
#include "Platform/EventRecord.h"
#include "Platform/LaunchServices.h"
#include "Platform/ModalSession.h"
#include "Platform/Workspace.h"
#include "Share/Classes/KXMainAppDataManager.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Returns the static pointer by reference so that the setter can assign through it. It starts as
// null, which means no replacement.
KXLaunchManagerServices *&installed()
{
    static KXLaunchManagerServices *services = nullptr;
    return services;
}

QString localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}

// Runs an alert of the message "LOCAL200_Com_Name2" and the informative text; answers the button
// role clicked.
bool runAlert(QMessageBox::Icon icon, const QString &informativeKey, bool withCancel)
{
    QMessageBox alert;
    alert.setIcon(icon);
    alert.setText(localized(QStringLiteral("LOCAL200_Com_Name2")));
    alert.setInformativeText(localized(informativeKey));
    QPushButton *ok = alert.addButton(localized(QStringLiteral("LOCAL200_Com_OK")), QMessageBox::AcceptRole);
    // Under Qt's rules the reject-role button is also the one Escape presses, so Escape answers
    // false here. With OK alone, Escape presses OK.
    if (withCancel)
        alert.addButton(localized(QStringLiteral("LOCAL200_Com_Cancel")), QMessageBox::RejectRole);
    alert.setDefaultButton(ok);
    // Constructed before exec and destroyed on return, so its lifetime encloses the alert's whole
    // event loop.
    platform::ModalSession session;
    alert.exec();
    // The clicked button is compared because exec's own return value is opaque once custom buttons
    // are added.
    return alert.clickedButton() == static_cast<QAbstractButton *>(ok);
}

} // namespace

KXLaunchManagerServices *KXLaunchManagerServices::shared()
{
    // Built on the first call and used whenever nothing is installed, so the result is never null.
    static KXLaunchManagerServices base;
    return installed() ? installed() : &base;
}

void KXLaunchManagerServices::setShared(KXLaunchManagerServices *services)
{
    // Takes effect at the next shared() call. Code that kept the earlier pointer goes on using it,
    // so a replacement has to outlive those holders too.
    installed() = services;
}

std::optional<KXLaunchManagerServices::LaunchFunction> KXLaunchManagerServices::launchFunction(const QString &appID,
                                                                                            const QString &funcID)
{
    const auto functions = KXDataManager::sharedManager()->appFunctionInfoManager();
    // A missing catalogue manager and an unknown application end the same way, as an empty result.
    const std::shared_ptr<KXAppFunctionInfo> app = functions ? functions->appFunctionInfo(appID) : nullptr;
    if (!app)
        return std::nullopt;
    // The values fill the struct by position: funcType, execPath, parameter, selectDev. Swapping
    // the two strings in the header would still compile and would exchange path and parameter. A
    // known application yields a record even if the function has no executable, so callers must
    // check execPath themselves.
    return LaunchFunction{app->funcType(), app->execPath(funcID), app->parameter(funcID),
                          app->selectDevWithFuncID(funcID)};
}

QList<std::shared_ptr<KXDeviceInfo>> KXLaunchManagerServices::devicesOfFunction(const QString &appID,
                                                                              const QString &funcID)
{
    const auto categories = KXDataManager::sharedManager()->categoryInfoManager();
    if (!categories)
        return {};
    // The function ID comes first here, the reverse of this method's own parameters; both are
    // strings, so the compiler would not notice a swap. The entry supplies only the device types,
    // and the catalogue then turns these into devices. Without an entry the list is empty.
    const auto entry = categories->functionInfoWithID(funcID, appID, 0);
    return entry ? categories->categoryDeviceInfosWithDeviceTypes(entry->deviceTypes())
                 : QList<std::shared_ptr<KXDeviceInfo>>();
}

void KXLaunchManagerServices::updateLocalData()
{
    KXDataManager::sharedManager()->updateLocalData();
}

std::optional<QVariantMap> KXLaunchManagerServices::userRegModelInfo(const QString &deviceID)
{
    return KXUserRegInfoManager().modelInfo(deviceID, 5);
}

bool KXLaunchManagerServices::isAvailableModelType(const QString &modelType, qint32 *loginType)
{
    return KXLoginListManager::shareManager()->isAvailableModelType(modelType, loginType);
}

std::shared_ptr<KXDeviceInfo> KXLaunchManagerServices::chooseDevice(const QList<std::shared_ptr<KXDeviceInfo>> &devices)
{
    // The controller is shared by all choices, so the items and the key are set again each time.
    // Centring comes last because it first fits the window to its new contents.
    KXSelectWinCtrl *select = KXSelectWinCtrl::shareController();
    select->setItemArray(devices);
    select->setItemKey(QStringLiteral("displayName"));
    select->initialSetting();
    if (select->runModal() != KXSelectWinCtrl::OK)
        return nullptr;
    // Read after the window has been hidden, which leaves the pop-up's selection as it was. Even
    // after OK this is null when the list was empty.
    return select->selectItem();
}

bool KXLaunchManagerServices::confirmSendInfo(int mode)
{
    return KXSendInfoWinCtrl::confirmSendInfo(mode);
}

void KXLaunchManagerServices::showMessageAlert(const QString &informativeKey)
{
    // With OK as the only button there is no choice to report, so the answer is dropped.
    runAlert(QMessageBox::Warning, informativeKey, false);
}

void KXLaunchManagerServices::showLaunchAlert()
{
    KXSystemUtility::showLaunchAlert();
}

bool KXLaunchManagerServices::askUseCachedInkRegion()
{
    return runAlert(QMessageBox::Information, QStringLiteral("LOCAL0580"), true);
}

void KXLaunchManagerServices::launchApplication(const QString &path, const QString &option)
{
    // The class qualifier is needed: the bare name would call this method again without end. The
    // same holds for the other forwards whose owner uses the same method name.
    KXSystemUtility::launchApplication(path, option);
}

void KXLaunchManagerServices::openApplication(const QString &path)
{
    platform::LaunchServices::openApplication(path, {}, {});
}

void KXLaunchManagerServices::openURL(const QUrl &url)
{
    platform::Workspace::openURL(url);
}

void KXLaunchManagerServices::openPrinterUtility(const QString &path, const platform::EventDescriptor &request)
{
    platform::LaunchServices::Parameters parameters;
    parameters.flags = platform::LaunchServices::LaunchDefaults;
    platform::LaunchServices::openApplication(path, {{platform::keyDirectObject, request}}, parameters);
}

void KXLaunchManagerServices::launchUserRegister(const QString &path)
{
    KXSystemUtility::launchUserRegister(path);
}

void KXLaunchManagerServices::markButton(int kind, const QString &appID, const QString &funcID)
{
    // The UTF-8 buffers are temporaries that end with their statement, so the character pointers
    // are good only during the marking itself.
    SURVEYDATALOG_MARK_BTN(4, kind, appID.toUtf8().constData(), funcID.toUtf8().constData());
}

void KXLaunchManagerServices::updateNetworkService()
{
    KXDataManager::sharedManager()->updateNetworkService();
}

void KXLaunchManagerServices::showNewsWindow()
{
    KXMenuWinCtrl::deleteRSSNotify();
    KXLauncherCtrl::deleteRSSNotify();
    KXRSSWinCtrl::openWindowAtScreenCenter(false);
}

void KXLaunchManagerServices::showEcoMonitorWindow()
{
    KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow();
}

bool KXLaunchManagerServices::loginKuB(const QString &deviceID, const QString &deviceType)
{
    return KXKuBManager::sharedManager()->login(deviceID, deviceType);
}

bool KXLaunchManagerServices::showKuBTopPage(const QString &deviceID, const QString &deviceType)
{
    return KXKuBManager::sharedManager()->showKuBTopPage(deviceID, deviceType);
}

bool KXLaunchManagerServices::isMainAppInstalled()
{
    return KXMainAppDataManager::installed();
}

QString KXLaunchManagerServices::mainAppPath()
{
    return KXMainAppDataManager::appPath();
}

QString KXLaunchManagerServices::fxpTopLaunchOption()
{
    return KXMainAppDataManager::fxpTopLaunchOption();
}

bool KXLaunchManagerServices::launchMainApp()
{
    return KXMainAppDataManagerLaunchCategory::launchMainApp();
}

void KXLaunchManagerServices::installMainApp()
{
    KXMainAppDataManagerLaunchCategory::install();
}

void KXLaunchManagerServices::launchLumora()
{
    KXExhiboManager::launch();
}

QString KXLaunchManagerServices::inkRegionFromDevice(const QString &queue)
{
    return KXDeviceUtility::inkRegionFromDevice(queue);
}
