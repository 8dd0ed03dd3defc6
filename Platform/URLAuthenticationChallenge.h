#pragma once

#include "Platform/URLProtectionSpace.h"

namespace platform {

class URLAuthenticationChallengeSender;

// A request for credentials, put to a download's delegate inside the network callback. It is
// answered there, through sender(): once the callback has returned the question is over,
// sender() answers null and a late answer has no effect.
class URLAuthenticationChallenge
{
public:
    URLAuthenticationChallenge(const URLProtectionSpace &space, int previousFailureCount,
                               URLAuthenticationChallengeSender *sender)
        : m_space(space), m_previousFailureCount(previousFailureCount), m_sender(sender)
    {
    }

    const URLProtectionSpace &protectionSpace() const { return m_space; }
    // Challenges of the same protection space this download met before this one.
    int previousFailureCount() const { return m_previousFailureCount; }
    URLAuthenticationChallengeSender *sender() const { return m_sender; }

    // Called by the sender when the question is over.
    void close() { m_sender = nullptr; }

private:
    URLProtectionSpace m_space;
    int m_previousFailureCount;
    URLAuthenticationChallengeSender *m_sender;
};

} // namespace platform
