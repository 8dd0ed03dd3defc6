#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The news window as the lifecycle calls it; the news windows feature replaces it.
class KXRSSWinCtrl : public KXPendingShared<KXRSSWinCtrl>
{
public:
    virtual ~KXRSSWinCtrl() = default;
    static void closeWindow() { shared()->close(); }
    static void openWindowAtScreenCenter(bool center) { shared()->open(center); }

    virtual void close() {}
    virtual void open(bool) {}
};
