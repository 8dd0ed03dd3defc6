#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The photo service's login settings dialog as the settings window runs it; the login feature
// replaces it.
class KXKuBPreferenceWinCtrl : public KXPendingShared<KXKuBPreferenceWinCtrl>
{
public:
    virtual ~KXKuBPreferenceWinCtrl() = default;
    virtual void showPreferenceDialog() {}
};
