#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The settings window's manager as the launcher calls it; the settings feature replaces it.
class KXSettingManager : public KXPendingShared<KXSettingManager>
{
public:
    virtual ~KXSettingManager() = default;
    static KXSettingManager *shareManager() { return shared(); }

    virtual void openSettingWindow() {}
};
