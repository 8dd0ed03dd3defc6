#pragma once

#include <QVariantMap>

#include <memory>

namespace platform {

class NetService;
class NetServiceBrowser;

// Told what a NetServiceBrowser sees. A found service is handed over shared: whoever wants to
// resolve it keeps it.
class NetServiceBrowserDelegate
{
public:
    virtual ~NetServiceBrowserDelegate() = default;
    virtual void netServiceBrowserDidFindService(NetServiceBrowser *browser, const std::shared_ptr<NetService> &service,
                                                 bool moreComing) = 0;
    virtual void netServiceBrowserDidRemoveService(NetServiceBrowser *browser,
                                                   const std::shared_ptr<NetService> &service, bool moreComing) = 0;
    virtual void netServiceBrowserDidNotSearch(NetServiceBrowser *browser, const QVariantMap &errorDict)
    {
        Q_UNUSED(browser);
        Q_UNUSED(errorDict);
    }
};

} // namespace platform
