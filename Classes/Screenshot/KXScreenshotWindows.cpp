/*
 * Maps each window name to a pair of functions, one that opens the window and one that pictures
 * it. The rows use two kinds of picture: controllers' windows are rendered or grabbed through the
 * controller, and modal dialogs are found through the running modal session by object name. A
 * picture function returns a null image until its window is up, which lets the caller go on
 * polling.
 */
#include "Screenshot/KXScreenshotWindows.h"

#include "Catalogue/KXCategoryInfoManager.h"
#include "Data/KXDataManager.h"
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "LaunchManager/KXLaunchManagerServices.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MenuBar/KXDockIconWinCtrl.h"
#include "MenuBar/KXRemindWinCtrl.h"
#include "MenuBar/KXUpdateInfoWinCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "Platform/ActionTarget.h"
#include "Platform/ModalSession.h"
#include "Platform/Window.h"
#include "Rss/KXRSSWinCtrl.h"
#include "SettingWin/KXResidenceWinCtrl.h"
#include "SettingWin/KXSettingManager.h"

#include "WebService/KXSendInfoWinCtrl.h"

#include <vector>

namespace {

// The modal dialog of that name while it runs.
QImage modalPicture(const QString &name)
{
    // Needed because a modal row's open function does not hand out its window. The name is
    // compared so that another dialog that happens to be modal is not pictured instead.
    QWidget *window = platform::ModalSession::modalWindow();
    return window && window->isVisible() && window->objectName() == name ? window->grab().toImage() : QImage();
}

QList<std::shared_ptr<KXDeviceInfo>> catalogueDevices()
{
    // Without a category manager the selection dialog is opened with an empty list.
    const auto categories = KXDataManager::sharedManager()->categoryInfoManager();
    return categories ? categories->categoryDeviceInfoList() : QList<std::shared_ptr<KXDeviceInfo>>();
}

// One row per window; a feature that builds a window adds its row here.
const std::vector<KXScreenshotWindow> &table()
{
    // Built on the first call and constant afterwards, so the row addresses that windowNamed()
    // hands out stay valid until the process ends.
    static const std::vector<KXScreenshotWindow> windows = {
        {QStringLiteral("launcher"), [] {},
         [] {
             // This row's open function is empty because the launcher stands before any row is
             // used; only its existence is checked here.
             KXLauncherCtrl *launcher = KXLauncherCtrl::existingController();
             return launcher ? launcher->window()->renderContent() : QImage();
         }},
        // Opened through the launcher's centre menu, as users open it.
        {QStringLiteral("menu"),
         [] {
             // Sends the action by name, with no sender. Without a launcher nothing opens, and the
             // picture function keeps returning a null image.
             if (KXLauncherCtrl *launcher = KXLauncherCtrl::existingController())
                 platform::ActionTarget::send(launcher, QByteArrayLiteral("showLargeMenu"), nullptr);
         },
         [] { return KXMenuWinCtrl::isShowWindow() ? KXMenuWinCtrl::existingController()->window()->renderContent() : QImage(); }},
        {QStringLiteral("news"), [] { KXRSSWinCtrl::openWindowAtScreenCenter(true); },
         [] { return KXRSSWinCtrl::isShowWindow() ? KXRSSWinCtrl::existingController()->window()->renderContent() : QImage(); }},
        {QStringLiteral("eco"), [] { KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow(); },
         [] { return KXEcoMonitorWinCtrl::isShowWindow() ? KXEcoMonitorWinCtrl::existingController()->window()->renderContent() : QImage(); }},
        {QStringLiteral("consent"), [] { KXSendInfoWinCtrl::runModalWithSendInfoMode(8); },
         [] { return modalPicture(QStringLiteral("SendInfoWin")); }},
        {QStringLiteral("select"), [] { KXLaunchManagerServices::shared()->chooseDevice(catalogueDevices()); },
         [] { return modalPicture(QStringLiteral("SelectWin")); }},
        {QStringLiteral("settings"), [] { KXSettingManager::shareManager()->openSettingWindow(); },
         [] { return modalPicture(QStringLiteral("SettingWin")); }},
        {QStringLiteral("residence"), [] { KXResidenceWinCtrl().showPreferenceDialog(); },
         [] { return modalPicture(QStringLiteral("ResidenceWin")); }},
        {QStringLiteral("reminder"), [] { KXRemindWinCtrl::runModalWindow(); },
         [] { return modalPicture(QStringLiteral("RemindWin")); }},
        {QStringLiteral("hint"), [] { KXDockIconWinCtrl::runModalWindow(); },
         [] { return modalPicture(QStringLiteral("DockIconWin")); }},
        {QStringLiteral("announcement"), [] { KXUpdateInfoWinCtrl::shareController()->openWindow(); },
         [] {
             // Polling can come before the controller exists or its window is visible, so both are
             // checked before the grab.
             const KXUpdateInfoWinCtrl *announcement = KXUpdateInfoWinCtrl::existingController();
             return announcement && announcement->window()->isVisible() ? announcement->window()->grab().toImage() : QImage();
         }},
    };
    return windows;
}

} // namespace

const KXScreenshotWindow *KXScreenshotWindows::windowNamed(const QString &name)
{
    // The match is exact, including case: "news" finds its row, "News" gives null.
    for (const KXScreenshotWindow &window : table()) {
        if (window.name == name)
            return &window;
    }
    return nullptr;
}

// Follows the order of the table, from "launcher" to "announcement", so a new row shows up here by
// itself.
QStringList KXScreenshotWindows::names()
{
    QStringList all;
    for (const KXScreenshotWindow &window : table())
        all << window.name;
    return all;
}
