#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <tuple>

struct AvahiServiceBrowser;

namespace platform {

class AvahiConnection;
class NetService;
class NetServiceBrowserDelegate;

// Browses the Avahi daemon for services of one type. A service seen on several interfaces or
// protocols is one NetService, found with its first instance and removed with its last.
class NetServiceBrowser
{
public:
    NetServiceBrowser();
    ~NetServiceBrowser();
    NetServiceBrowser(const NetServiceBrowser &) = delete;
    NetServiceBrowser &operator=(const NetServiceBrowser &) = delete;

    NetServiceBrowserDelegate *delegate() const { return m_delegate; }
    void setDelegate(NetServiceBrowserDelegate *delegate) { m_delegate = delegate; }

    // type in its dotted form ("_scanner._tcp."); an empty domain browses the default domains.
    // Without a daemon the delegate hears netServiceBrowserDidNotSearch.
    void searchForServicesOfType(const QString &type, const QString &domain);
    void stop();
    bool isSearching() const { return m_browser != nullptr; }

private:
    struct Found;
    using Key = std::tuple<QString, QString, QString>; // domain, type, name

    static void browsed(AvahiServiceBrowser *browser, int interface, int protocol, int event, const char *name,
                        const char *type, const char *domain, void *userdata);
    void serviceAppeared(const Key &key, int interface, int protocol);
    void serviceVanished(const Key &key, int interface, int protocol);
    void failed();

    NetServiceBrowserDelegate *m_delegate = nullptr;
    std::shared_ptr<AvahiConnection> m_connection;
    AvahiServiceBrowser *m_browser = nullptr;
    QMap<Key, std::shared_ptr<Found>> m_found;
};

} // namespace platform
