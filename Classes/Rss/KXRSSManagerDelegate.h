#pragma once

// Told when a manual news run has ended (or was cancelled, or news is off).
class KXRSSManagerDelegate
{
public:
    virtual void rssDownloadDidFinish() = 0;

protected:
    ~KXRSSManagerDelegate() = default;
};
