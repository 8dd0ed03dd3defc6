#pragma once

#include <QString>

namespace platform {
class URLAuthenticationChallenge;
}
class MVURLDownload;

// Proxy credentials that the user asked to keep, held until the download that asked for them
// has ended, then saved to the secret store (or dropped).
struct KXRSSKeyChainInfo
{
    bool isSaveKeyChain = false;
    QString keyChainUserName;
    QString keyChainPassword;
    int keyChainPort = -1;
    QString keyChainServer;
    QString keyChainProxyType;
    QString keyChainAuthMethod;

    // Saves pending credentials, then forgets them.
    void saveAndClear();
    void clear() { *this = KXRSSKeyChainInfo(); }

    // Answers a challenge of a feed download inside its callback: a proxy challenge with the
    // proxy password dialog, prefilled from the secret store; any other challenge is cancelled.
    // Credentials to keep become pending in *pending.
    static void challengeAuthentication(MVURLDownload *downloads, platform::URLAuthenticationChallenge *challenge,
                                        KXRSSKeyChainInfo *pending);
};
