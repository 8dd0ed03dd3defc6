/*
 * Starts the bundled viewer with an option that tells it the occasion, works out from the viewer's
 * own preferences whether it runs at start-up, and hands quit requests to KXCompanionConnection.
 * No state is kept, so the preferences are read again at each call.
 */
#include "Companion/KXExhiboManager.h"

#include "Share/Classes/KXCompanionConnection.h"
#include "Define/KXDefine.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Bundle.h"
#include "Platform/UserDefaults.h"

QString KXExhiboManager::path()
{
    return platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/Lumora.app");
}

void KXExhiboManager::launchAtStartup()
{
    KXSystemUtility::launchApplicationWithNoActivate(path(), KXLaunchExhiboOptionAtStartup);
}

void KXExhiboManager::launch()
{
    KXSystemUtility::launchApplicationWithNoActivate(path(), KXLaunchExhiboOption);
}

void KXExhiboManager::launchAtInstallFRN()
{
    if (isLaunchAtStartup())
        KXSystemUtility::launchApplicationWithNoActivate(path(), KXLaunchExhiboOptionAtInstallFRN);
    else
        launch();
}

bool KXExhiboManager::isLaunchAtStartup()
{
    const std::optional<QVariantMap> stored = platform::UserDefaults::persistentDomainForName(KXExhiboPreferenceDomain);
    // Without a stored preference domain, nothing has been switched off.
    if (!stored)
        return true;
    // Only stored values count: this instance has no registered defaults.
    const platform::UserDefaults lumora(KXExhiboPreferenceDomain);
    // The stored map is asked first, so that a key that was never stored does not count as NO.
    const auto storedNo = [&](const QString &key) { return stored->contains(key) && !lumora.boolForKey(key); };
    // With the start-up key stored as NO and the work-list key not stored, the answer is still
    // true; it takes both to be stored as NO.
    return !(storedNo(KXLaunchExhiboAtStartupPrefKey) && storedNo(KXCreateWorkListPrefKey));
}

void KXExhiboManager::exit()
{
    KXCompanionConnection::exit(KXCompanionConnection::exhiboConnectionName);
}

bool KXExhiboManager::canExit()
{
    return KXCompanionConnection::canExit(KXCompanionConnection::exhiboConnectionName);
}
