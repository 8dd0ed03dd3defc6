#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The first-launch Dock hint dialog as the lifecycle runs it; the small-windows feature replaces it.
class KXDockIconWinCtrl : public KXPendingShared<KXDockIconWinCtrl>
{
public:
    virtual ~KXDockIconWinCtrl() = default;
    static int runModalWindow() { return shared()->runModal(); }

    virtual int runModal() { return 0; }
};
