#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The consent dialog as the lifecycle runs it; the web-service pages feature replaces it. The
// default shows nothing and answers 1 (declined).
class KXSendInfoWinCtrl : public KXPendingShared<KXSendInfoWinCtrl>
{
public:
    virtual ~KXSendInfoWinCtrl() = default;
    // Runs the dialog of the mode modally: 0 agreed, 1 declined.
    static int runModalWithSendInfoMode(int mode) { return shared()->runModal(mode); }

    virtual int runModal(int) { return 1; }
};
