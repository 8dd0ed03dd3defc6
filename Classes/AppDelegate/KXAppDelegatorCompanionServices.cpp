/*
 * Forwards start, exit queries and exit requests for the companion programs to static functions of
 * their managers, holding no state. Asking whether a companion can exit and telling it to exit are
 * separate calls, and nothing here links them, so the order is up to the caller.
 */
#include "AppDelegate/KXAppDelegatorCompanionServices.h"

#include "Companion/KXExhiboManager.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "Updater/KXUpdaterManager.h"

bool KXAppDelegatorCompanionServices::isExhiboLaunchAtStartup() { return KXExhiboManager::isLaunchAtStartup(); }
void KXAppDelegatorCompanionServices::launchExhiboAtStartup() { KXExhiboManager::launchAtStartup(); }
bool KXAppDelegatorCompanionServices::exhiboCanExit() { return KXExhiboManager::canExit(); }
bool KXAppDelegatorCompanionServices::updaterCanExit() { return KXUpdaterManager::canExit(); }
void KXAppDelegatorCompanionServices::exitExhibo() { KXExhiboManager::exit(); }
void KXAppDelegatorCompanionServices::exitUpdater() { KXUpdaterManager::exit(); }

void KXAppDelegatorCompanionServices::launchMainAppAtRegisterLaunchOption()
{
    KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption();
}
