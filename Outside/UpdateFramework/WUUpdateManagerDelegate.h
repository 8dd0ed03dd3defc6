#pragma once

#include "Platform/Error.h"

#include <QString>

#include <memory>

namespace platform {
class URLAuthenticationChallenge;
}

class WUUpdateManager;

// What the update framework tells its client, always on the main event loop. Challenges are
// answered inside the callback through challenge->sender(); an unanswered one is refused.
class WUUpdateManagerDelegate
{
public:
    virtual ~WUUpdateManagerDelegate() = default;

    // The download information has arrived: sender->downloadInfo().
    virtual void updateConnectionDidFinishLoading(WUUpdateManager *sender) = 0;
    virtual void updateConnectionDidFailWithError(const platform::Error &error) = 0;
    virtual void updateConnectionDidReceiveAuthenticationChallenge(
        const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) = 0;

    virtual void updateDownloadDidReceiveDataOfLength(quint32 length) = 0;
    // The path of the whole image; null when it could not be kept.
    virtual void updateDownloadDidFinish(const QString &path) = 0;
    virtual void updateDownloadDidFailWithError(const platform::Error &error) = 0;
    virtual void updateDownloadDidReceiveAuthenticationChallenge(
        const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) = 0;
};
