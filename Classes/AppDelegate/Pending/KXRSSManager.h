#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The news manager as the lifecycle and the launcher call it; the news feature replaces it.
class KXRSSManager : public KXPendingShared<KXRSSManager>
{
public:
    virtual ~KXRSSManager() = default;
    static KXRSSManager *sharedManager() { return shared(); }
    // Unread news waits to be shown.
    static bool isNeedNotify() { return shared()->needNotify(); }

    virtual bool needNotify() const { return false; }
    virtual void clear() {}
    virtual bool isAutoDownload() const { return false; }
    virtual void cancelDownload() {}
};
