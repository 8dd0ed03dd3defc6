#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The registration reminder as the lifecycle runs it; the small-windows feature replaces it. Its
// answers: 0 register, 1 later, 2 never remind. The default shows nothing and answers 1.
class KXRemindWinCtrl : public KXPendingShared<KXRemindWinCtrl>
{
public:
    virtual ~KXRemindWinCtrl() = default;
    static int runModalWindow() { return shared()->runModal(); }

    virtual int runModal() { return 1; }
};
