#pragma once

#include "Platform/NetServiceBrowserDelegate.h"
#include "Platform/NetServiceDelegate.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class KXICABonjourDelegate;

namespace platform {
class NetService;
class NetServiceBrowser;
} // namespace platform

// Browses for network scanners ("_scanner._tcp."), resolves each service found and reports the
// model of every IPv4 address it resolves to. A resolve that times out is tried again, up to
// kResolveAttempts times in a row.
class KXICABonjour : public platform::NetServiceBrowserDelegate, public platform::NetServiceDelegate
{
public:
    static constexpr double kResolveTimeout = 5.0;
    static constexpr int kResolveAttempts = 13;

    KXICABonjour();
    ~KXICABonjour() override;
    KXICABonjour(const KXICABonjour &) = delete;
    KXICABonjour &operator=(const KXICABonjour &) = delete;

    // Not owned.
    KXICABonjourDelegate *delegate() const { return m_delegate; }
    void setDelegate(KXICABonjourDelegate *delegate) { m_delegate = delegate; }

    // Starts browsing unless it is browsing already; every service's time-out count starts again.
    void startBonjour();
    void stopBonjour();
    bool isSearching() const { return m_isSearching; }
    // The services found and not yet removed.
    QList<std::shared_ptr<platform::NetService>> services() const { return m_services; }

    void netServiceBrowserDidFindService(platform::NetServiceBrowser *browser,
                                         const std::shared_ptr<platform::NetService> &service,
                                         bool moreComing) override;
    void netServiceBrowserDidRemoveService(platform::NetServiceBrowser *browser,
                                           const std::shared_ptr<platform::NetService> &service,
                                           bool moreComing) override;
    void netServiceDidResolveAddress(platform::NetService *service) override;
    void netServiceDidNotResolve(platform::NetService *service, const QVariantMap &errorDict) override;

private:
    QMutex m_lock; // startBonjour and stopBonjour never interleave
    std::unique_ptr<platform::NetServiceBrowser> m_serviceBrowser;
    QList<std::shared_ptr<platform::NetService>> m_services;
    bool m_isSearching = false;
    QHash<QString, int> m_timeoutDic; // service name -> time-outs in a row
    KXICABonjourDelegate *m_delegate = nullptr;
};
