#include "KXUpdaterManager.h"

#include "KXCompanionConnection.h"
#include "KXShareDefine.h"
#include "KXSystemUtility.h"

#include "Bundle.h"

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
