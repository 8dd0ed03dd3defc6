#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The eco monitor window as the lifecycle calls it; the eco monitor feature replaces it.
class KXEcoMonitorWinCtrl : public KXPendingShared<KXEcoMonitorWinCtrl>
{
public:
    virtual ~KXEcoMonitorWinCtrl() = default;
    static void closeWindow() { shared()->close(); }
    static KXEcoMonitorWinCtrl *shareController() { return shared(); }

    virtual void close() {}
    virtual void showEcoMonitorWindow() {}
};
