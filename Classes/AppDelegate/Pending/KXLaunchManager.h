#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

#include <QString>

// The launch manager as the windows call it; the launch manager feature replaces it.
class KXLaunchManager : public KXPendingShared<KXLaunchManager>
{
public:
    virtual ~KXLaunchManager() = default;
    static KXLaunchManager *manager() { return shared(); }

    // senderType: "KXLauncherButtonType" or "KXMenuButtonType".
    virtual void launchAppWithAppID(const QString &appID, const QString &funcID, const QString &senderType)
    {
        (void)appID, (void)funcID, (void)senderType;
    }
    virtual void launchHelp() {}
};
