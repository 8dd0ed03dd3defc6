/*
 * Locates the updater inside the running program's own resources and controls it from outside: the
 * start goes through the application launcher with a launch option, while quitting and the
 * question whether it may quit go over its named connection.
 */
#include "Updater/KXUpdaterManager.h"

#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXShareDefine.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Bundle.h"

QString KXUpdaterManager::path()
{
    return platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/Updater.app");
}

void KXUpdaterManager::launch()
{
    KXSystemUtility::launchApplication(path(), KXLaunchUpdaterOption);
}

void KXUpdaterManager::exit()
{
    KXCompanionConnection::exit(KXCompanionConnection::updaterConnectionName);
}

bool KXUpdaterManager::canExit()
{
    return KXCompanionConnection::canExit(KXCompanionConnection::updaterConnectionName);
}
