#pragma once

class KXRSSListManager;

// Told when a list phase has ended.
class KXRSSListManagerDelegate
{
public:
    virtual void rssListDownloadDidFinish(KXRSSListManager *manager) = 0;

protected:
    ~KXRSSListManagerDelegate() = default;
};
