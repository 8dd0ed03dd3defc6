#pragma once

#include "Platform/ApplicationDelegate.h"
#include "AppDelegate/KXAppDelegatorServices.h"

#include <memory>

class KXDockMenuCtrl;
class KXMacMenuCtrl;

// VantoMenu's application delegate: the order of start-up (refusal checks, takeovers, the scanner
// wait, the catalogue and the launcher), the answers to update events, wake, activation and
// reopen, and the order of shut-down. Every step calls its owner through the services.
class KXAppDelegator : public platform::ApplicationDelegate
{
public:
    // Services not given: the real ones.
    explicit KXAppDelegator(std::unique_ptr<KXAppDelegatorServices> services = nullptr);
    ~KXAppDelegator() override;

    // Registers the start-up defaults in the standard user defaults and synchronises; once.
    static void initialize();

    // The outlets of the menu bar and the Dock menu; not owned (defaults that do nothing until set).
    void setMacMenuWinCtrl(KXMacMenuCtrl *controller);
    void setDockMenuWinCtrl(KXDockMenuCtrl *controller);

    bool isLaunchError() const { return m_isLaunchError; }
    bool isLaunchPWSetup() const { return m_isLaunchPWSetup; }
    bool isWaiting() const { return m_wait; }
    KXAppDelegatorServices *services() const { return m_services.get(); }

    void applicationWillFinishLaunching() override;
    void applicationDidFinishLaunching() override;
    TerminateReply applicationShouldTerminate() override;
    void applicationWillTerminate() override;
    void applicationDidBecomeActive() override;
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;

    // Timer callback of the scanner wait (phase D).
    void applicationInitialize();
    void handleUpdateEvent();
    void awakeFromSleep();

    // ---- Steps ----
    void waitICADriverDelegate();
    void endWaitIcaDriverDelegate();
    void takeOverPreviousAppSetting();
    bool checkWResListAreaID(const QString &areaID, const QString &residenceID);
    void deleteIlligalDeviceSetting();
    bool checkUpdateSetupInfoDate();
    bool setDeviceSettingFromPWSetupDeviceID(bool *changed);
    bool isEmptyOblxAnyoneDevicePref() const;
    bool setDefaultDeviceSetting();
    void showDeviceSettingDialog();
    void showCheckDeviceAlert();
    bool showNetworkServiceDialog();
    void remindUserRegister();

private:
    // Marks the launch as refused, says why on stderr and ends the program without asking the
    // companions.
    void refuseLaunch(const QString &alertKey, const char *reason);
    // Reads the current event's launch marker into isLaunchPWSetup; YES when it is 'mrss'.
    bool readLaunchMarker();
    // The setup tool's region, the area checked against the residence list; false without both.
    bool setupRegion(QString *areaID, QString *residenceID);

    std::unique_ptr<KXAppDelegatorServices> m_services;
    bool m_isLaunchError = false;
    bool m_isLaunchPWSetup = false;
    bool m_wait = false;
    bool m_icaWaitRepeat = false;
    bool m_firstLaunchAtStart = false;
    bool m_sendInfoAgreeAtStart = false;
    std::unique_ptr<KXMacMenuCtrl> m_defaultMacMenu;
    std::unique_ptr<KXDockMenuCtrl> m_defaultDockMenu;
    KXMacMenuCtrl *m_macMenuWinCtrl = nullptr;
    KXDockMenuCtrl *m_dockMenuWinCtrl = nullptr;
};
