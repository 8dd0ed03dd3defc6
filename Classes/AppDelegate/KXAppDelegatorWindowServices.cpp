/*
 * Opens, closes and queries the application's windows by passing calls to their controllers, and
 * looks after the waiting window itself. That window's controller is held in m_waitingWindow from
 * showWaitingWindow until closeWaitingWindow lets it go. The other windows and the dock state are
 * kept by their own classes.
 */
#include "AppDelegate/KXAppDelegatorWindowServices.h"

#include "MenuBar/KXDockIconWinCtrl.h"
#include "MenuBar/KXDockManager.h"
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "MenuBar/KXRemindWinCtrl.h"
#include "WebService/KXSendInfoWinCtrl.h"
#include "Launcher/KXLauncherCtrl.h"
#include "Rss/KXRSSWinCtrl.h"
#include "Setting/KXMessageWinCtrl.h"

#include <QWidget>

// Has to be complete before make_shared below, which creates the controller and fixes how it is
// deleted.
struct KXAppDelegatorWindowServices::WaitingWindow
{
    KXMessageWinCtrl controller;
};

void KXAppDelegatorWindowServices::showWaitingWindow()
{
    m_waitingWindow = std::make_shared<WaitingWindow>();
    // window() is asked after initWindowCtrl has succeeded. On failure nothing is shown, but the
    // holder remains until it is closed or replaced.
    if (m_waitingWindow->controller.initWindowCtrl() && m_waitingWindow->controller.window()) {
        m_waitingWindow->controller.window()->show();
        m_waitingWindow->controller.window()->raise();
    }
}

void KXAppDelegatorWindowServices::closeWaitingWindow()
{
    // Covers both a call without a prior show and a controller that has no window. Closing comes
    // before reset, because the window is reached through the controller.
    if (m_waitingWindow && m_waitingWindow->controller.window())
        m_waitingWindow->controller.window()->close();
    m_waitingWindow.reset();
}


void KXAppDelegatorWindowServices::openLauncher() { KXLauncherCtrl::openWindow(); }
void KXAppDelegatorWindowServices::startLauncherOpenTimer() { KXLauncherCtrl::startOpenTimerAtStartup(); }
void KXAppDelegatorWindowServices::saveLauncherPreference() { KXLauncherCtrl::savePreference(); }
void KXAppDelegatorWindowServices::updateLauncherView() { KXLauncherCtrl::updateLocalDataView(); }
void KXAppDelegatorWindowServices::deleteLauncherNews() { KXLauncherCtrl::deleteRSSNotify(); }
bool KXAppDelegatorWindowServices::isMenuWindowShown() { return KXMenuWinCtrl::isShowWindow(); }
void KXAppDelegatorWindowServices::closeEcoMonitorWindow() { KXEcoMonitorWinCtrl::closeWindow(); }
void KXAppDelegatorWindowServices::closeNewsWindow() { KXRSSWinCtrl::closeWindow(); }
void KXAppDelegatorWindowServices::openNewsWindowAtScreenCenter() { KXRSSWinCtrl::openWindowAtScreenCenter(true); }
void KXAppDelegatorWindowServices::runDockIconDialog() { KXDockIconWinCtrl::runModalWindow(); }
// The dialog's int is returned as it is, with no mapping here.
int KXAppDelegatorWindowServices::runSendInfoDialog(int mode) { return KXSendInfoWinCtrl::runModalWithSendInfoMode(mode); }
int KXAppDelegatorWindowServices::runRemindDialog() { return KXRemindWinCtrl::runModalWindow(); }
bool KXAppDelegatorWindowServices::isDockBound() { return KXDockManager::shareManager()->isBound(); }
void KXAppDelegatorWindowServices::setDockBound(bool bound) { KXDockManager::shareManager()->setIsBound(bound); }
