#pragma once

namespace platform {

class URLAuthenticationChallenge;
class URLCredential;

// The party that put a challenge and takes its answer (the download).
class URLAuthenticationChallengeSender
{
public:
    virtual void useCredential(const URLCredential &credential, URLAuthenticationChallenge *challenge) = 0;
    virtual void cancelAuthenticationChallenge(URLAuthenticationChallenge *challenge) = 0;

protected:
    ~URLAuthenticationChallengeSender() = default;
};

} // namespace platform
