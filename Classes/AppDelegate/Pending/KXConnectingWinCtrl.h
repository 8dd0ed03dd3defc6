#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The connecting window as the printer readings show it (mode 0 printer, 1 network); the photo
// service login feature replaces it. The default shows nothing.
class KXConnectingWinCtrl : public KXPendingShared<KXConnectingWinCtrl>
{
public:
    virtual ~KXConnectingWinCtrl() = default;
    static KXConnectingWinCtrl *controllerWithMode(int mode)
    {
        KXConnectingWinCtrl *controller = shared();
        controller->setMode(mode);
        return controller;
    }

    virtual void setMode(int) {}
    virtual void showMessage() {}
    virtual void closeMessage() {}
};
