#pragma once

#include <QUrl>

namespace platform {

// What a download fetches: the address and the time a transfer may stand still before it fails
// (60 seconds unless set).
class URLRequest
{
public:
    static constexpr int defaultTimeoutMs = 60000;

    explicit URLRequest(const QUrl &url, int timeoutMs = defaultTimeoutMs)
        : m_url(url), m_timeoutMs(timeoutMs)
    {
    }

    QUrl url() const { return m_url; }
    int timeoutMs() const { return m_timeoutMs; }

private:
    QUrl m_url;
    int m_timeoutMs;
};

} // namespace platform
