#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The menu window as the launcher and the lifecycle call it; the menu window feature replaces it.
class KXMenuWinCtrl : public KXPendingShared<KXMenuWinCtrl>
{
public:
    virtual ~KXMenuWinCtrl() = default;
    static bool isShowWindow() { return shared()->isShown(); }
    static void openWindowOnIcon() { shared()->openOnIcon(); }

    virtual bool isShown() const { return false; }
    virtual void openOnIcon() {}
};
