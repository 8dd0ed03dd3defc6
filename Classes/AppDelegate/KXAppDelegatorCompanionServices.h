#pragma once

// The companion programs: Lumora, the Updater and the main application's launch option.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorCompanionServices
{
public:
    virtual ~KXAppDelegatorCompanionServices() = default;

    virtual bool isExhiboLaunchAtStartup();
    virtual void launchExhiboAtStartup();
    virtual bool exhiboCanExit();
    virtual bool updaterCanExit();
    virtual void exitExhibo();
    virtual void exitUpdater();
    virtual void launchMainAppAtRegisterLaunchOption();
};
