#pragma once

#include <memory>

// The windows and dialogs: the waiting window, the launcher, the other windows and the modal dialogs.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorWindowServices
{
public:
    virtual ~KXAppDelegatorWindowServices() = default;

    virtual void showWaitingWindow();
    virtual void closeWaitingWindow();

    virtual void openLauncher();
    virtual void startLauncherOpenTimer();
    virtual void saveLauncherPreference();
    virtual void updateLauncherView();
    virtual void deleteLauncherNews();
    virtual bool isMenuWindowShown();
    virtual void closeEcoMonitorWindow();
    virtual void closeNewsWindow();
    virtual void openNewsWindowAtScreenCenter();
    virtual void runDockIconDialog();
    virtual int runSendInfoDialog(int mode);
    virtual int runRemindDialog();
    virtual bool isDockBound();
    virtual void setDockBound(bool bound);

private:
    struct WaitingWindow;
    std::shared_ptr<WaitingWindow> m_waitingWindow;
};
