/*
 * Turns the browse events of Avahi into found and removed reports for a delegate. Events arrive
 * per interface and protocol and are grouped by domain, type and name, so the delegate hears of a
 * service when its first instance appears and again when its last one goes. The records hold the
 * services weakly but keep the instances themselves, so a service that nobody kept can be built
 * again. A failure passes through stop before it is reported.
 */
#include "Platform/NetServiceBrowser.h"

#include "Platform/AvahiConnection.h"
#include "Platform/NetService.h"
#include "Platform/NetServiceBrowserDelegate.h"

#include <avahi-client/lookup.h>

#include <QList>

namespace platform {

// A service the browser has reported and the instances it is seen on.
struct NetServiceBrowser::Found
{
    // Weak, so that being recorded here does not keep a service alive.
    std::weak_ptr<NetService> service;
    QList<std::pair<int, int>> instances;
};

NetServiceBrowser::NetServiceBrowser() = default;

NetServiceBrowser::~NetServiceBrowser()
{
    stop();
}

void NetServiceBrowser::searchForServicesOfType(const QString &type, const QString &domain)
{
    stop();
    m_connection = AvahiConnection::open();
    if (m_connection) {
        const QByteArray avahiType = AvahiConnection::avahiName(type);
        const QByteArray avahiDomain = AvahiConnection::avahiName(domain);
        m_browser = avahi_service_browser_new(
            m_connection->client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, avahiType.constData(),
            avahiDomain.isEmpty() ? nullptr : avahiDomain.constData(), AvahiLookupFlags(0),
            [](AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
               const char *name, const char *type, const char *domain, AvahiLookupResultFlags, void *userdata) {
                // Passes the Avahi enums on as plain int, which lets the header do without the
                // Avahi headers.
                browsed(browser, interface, protocol, event, name, type, domain, userdata);
            },
            this);
    }
    // Covers a missing connection too, since stop has left m_browser null.
    if (!m_browser)
        failed();
}

void NetServiceBrowser::stop()
{
    // The browser belongs to the connection's client, so it is freed before the connection is let
    // go.
    if (m_browser)
        avahi_service_browser_free(m_browser);
    m_browser = nullptr;
    m_found.clear();
    m_connection.reset();
}

void NetServiceBrowser::browsed(AvahiServiceBrowser *browser, int interface, int protocol, int event, const char *name,
                                const char *type, const char *domain, void *userdata)
{
    Q_UNUSED(browser);
    auto *self = static_cast<NetServiceBrowser *>(userdata);
    // failed frees this Avahi browser through stop, so nothing may use it afterwards.
    if (event == AVAHI_BROWSER_FAILURE) {
        self->failed();
        return;
    }
    // Avahi's other events only tell how far the browse has come and name no service.
    if (event != AVAHI_BROWSER_NEW && event != AVAHI_BROWSER_REMOVE)
        return;
    const Key key{AvahiConnection::dottedName(domain), AvahiConnection::dottedName(type),
                  QString::fromUtf8(name ? name : "")};
    if (event == AVAHI_BROWSER_NEW)
        self->serviceAppeared(key, interface, protocol);
    else
        self->serviceVanished(key, interface, protocol);
}

void NetServiceBrowser::serviceAppeared(const Key &key, int interface, int protocol)
{
    // The lookup inserts a null entry for an unknown key, which is how a new service is
    // recognised.
    std::shared_ptr<Found> &found = m_found[key];
    const bool isNew = !found;
    if (isNew)
        found = std::make_shared<Found>();
    if (!found->instances.contains(std::pair(interface, protocol)))
        found->instances.append({interface, protocol});
    std::shared_ptr<NetService> service = found->service.lock();
    // Reached for a new key and for one whose service has been released; either way the service
    // gets every recorded instance, including the one just added.
    if (!service) {
        const auto &[domain, type, name] = key;
        service = std::make_shared<NetService>(domain, type, name);
        for (const auto &[anInterface, aProtocol] : std::as_const(found->instances))
            service->addInstance(m_connection, anInterface, aProtocol);
        found->service = service;
    } else {
        service->addInstance(m_connection, interface, protocol);
    }
    // A service seen over IPv4 and then IPv6 on one interface is reported once, at the first
    // event.
    if (isNew && m_delegate)
        m_delegate->netServiceBrowserDidFindService(this, service, false);
}

void NetServiceBrowser::serviceVanished(const Key &key, int interface, int protocol)
{
    const auto it = m_found.find(key);
    if (it == m_found.end())
        return;
    const std::shared_ptr<Found> found = it.value();
    found->instances.removeAll(std::pair(interface, protocol));
    std::shared_ptr<NetService> service = found->service.lock();
    if (service)
        service->removeInstance(interface, protocol);
    if (!found->instances.isEmpty())
        return;
    // Erased before the report, because a delegate that stops or restarts the search clears
    // m_found.
    m_found.erase(it);
    // If nobody kept the service, the delegate gets a fresh one without instances, which isEqual
    // still matches to the one reported earlier.
    if (!service) {
        const auto &[domain, type, name] = key;
        service = std::make_shared<NetService>(domain, type, name);
    }
    if (m_delegate)
        m_delegate->netServiceBrowserDidRemoveService(this, service, false);
}

// The daemon went away or refused the browse.
void NetServiceBrowser::failed()
{
    // Stopping comes first, so the delegate sees isSearching as false and may start a new search
    // that is not undone here.
    stop();
    if (m_delegate)
        m_delegate->netServiceBrowserDidNotSearch(this, {{NetService::ErrorCodeKey, int(NetService::UnknownError)}});
}

} // namespace platform
