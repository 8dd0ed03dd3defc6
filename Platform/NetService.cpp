/*
 * Resolves one DNS-SD service through the Avahi client library and reports the outcome to a
 * delegate. A resolve starts an Avahi resolver for each recorded pair of interface and protocol;
 * every answer is stored by the callback, which then frees its resolver, and the last one calls
 * finish. A single-shot timer covers the other endings: the time running out, or nothing to wait
 * for. Instances have to be added before resolving, since they bring the connection and the pairs
 * to ask.
 */
#include "Platform/NetService.h"

#include "Platform/AvahiConnection.h"
#include "Platform/NetServiceDelegate.h"

#include <avahi-client/lookup.h>
#include <avahi-common/error.h>

#include <QTimer>

#include <cmath>

namespace platform {

const QString NetService::ErrorCodeKey = QStringLiteral("NetServicesErrorCode");

namespace {

struct Instance
{
    int interface = 0;
    int protocol = 0;
    bool operator==(const Instance &) const = default;
};

// Serializes twice: without a buffer Avahi only returns the size it needs, then the second call
// fills the buffer and the result is cut to the bytes written.
QByteArray wireForm(AvahiStringList *txt)
{
    QByteArray data(int(avahi_string_list_serialize(txt, nullptr, 0)), '\0');
    data.resize(int(avahi_string_list_serialize(txt, data.data(), size_t(data.size()))));
    return data;
}

QHostAddress hostAddress(const AvahiAddress *address, AvahiIfIndex interface)
{
    char text[AVAHI_ADDRESS_STR_MAX] = "";
    avahi_address_snprint(text, sizeof text, address);
    QHostAddress host(QString::fromLatin1(text));
    // A link-local IPv6 address has meaning on one interface only, so the index becomes its scope:
    // fe80::1 seen on interface 2 is stored as fe80::1%2.
    if (host.protocol() == QAbstractSocket::IPv6Protocol && host.isLinkLocal())
        host.setScopeId(QString::number(interface));
    return host;
}

NetService::ErrorCode errorCodeOf(int avahiError)
{
    switch (avahiError) {
    case AVAHI_ERR_TIMEOUT:
        return NetService::TimeoutError;
    case AVAHI_ERR_NOT_FOUND:
        return NetService::NotFoundError;
    default:
        return NetService::UnknownError;
    }
}

} // namespace

// What a resolve against the daemon needs.
struct NetService::Lookup
{
    std::shared_ptr<AvahiConnection> connection;
    QList<Instance> instances;
    QList<AvahiServiceResolver *> resolvers;
    QTimer timer;
    int failure = AVAHI_ERR_NOT_FOUND; // of the last resolver that failed

    void freeResolvers()
    {
        for (AvahiServiceResolver *resolver : std::as_const(resolvers))
            avahi_service_resolver_free(resolver);
        resolvers.clear();
    }

    static void resolved(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiResolverEvent event, const char *name, const char *type, const char *domain,
                         const char *hostName, const AvahiAddress *address, uint16_t port, AvahiStringList *txt,
                         AvahiLookupResultFlags flags, void *userdata)
    {
        Q_UNUSED(protocol);
        Q_UNUSED(name);
        Q_UNUSED(type);
        Q_UNUSED(domain);
        Q_UNUSED(hostName);
        Q_UNUSED(port);
        Q_UNUSED(flags);
        auto *service = static_cast<NetService *>(userdata);
        Lookup &lookup = *service->d;
        if (event == AVAHI_RESOLVER_FOUND && address) {
            const QHostAddress host = hostAddress(address, interface);
            // Two instances can resolve to the same address, which is kept once. The TXT record
            // below is simply that of the latest answer.
            if (!service->m_addresses.contains(host))
                service->m_addresses.append(host);
            service->m_txtRecordData = wireForm(txt);
        } else {
            lookup.failure = avahi_client_errno(avahi_service_resolver_get_client(resolver));
        }
        // Off the list before it is freed; otherwise finish, through stop and freeResolvers, would
        // free it a second time.
        lookup.resolvers.removeOne(resolver);
        avahi_service_resolver_free(resolver);
        // finish may let the delegate release the service and this Lookup with it, so it has to
        // stay the last step.
        if (lookup.resolvers.isEmpty())
            service->finish(false);
    }
};

NetService::NetService(const QString &domain, const QString &type, const QString &name)
    : m_domain(domain)
    , m_type(type)
    , m_name(name)
    , d(std::make_unique<Lookup>())
{
    d->timer.setSingleShot(true);
    // Fires when the time is up, or at once for a resolve that could not begin.
    QObject::connect(&d->timer, &QTimer::timeout, [this] { finish(!d->resolvers.isEmpty()); });
}

NetService::~NetService()
{
    stop();
}

bool NetService::isEqual(const NetService &other) const
{
    return m_domain == other.m_domain && m_type == other.m_type && m_name == other.m_name;
}

void NetService::resolveWithTimeout(double seconds)
{
    // Ends the earlier resolve first, so that none of its callbacks can add to the results cleared
    // below.
    stop();
    m_addresses.clear();
    m_txtRecordData.clear();
    // Stays in force when the connection is not running or no instance is recorded, so such a
    // resolve ends with NotFoundError.
    d->failure = AVAHI_ERR_NOT_FOUND;
    if (d->connection && d->connection->isRunning()) {
        const QByteArray name = m_name.toUtf8();
        const QByteArray type = AvahiConnection::avahiName(m_type);
        const QByteArray domain = AvahiConnection::avahiName(m_domain);
        for (const Instance &instance : std::as_const(d->instances)) {
            // Each instance answers with an address of its own protocol.
            if (AvahiServiceResolver *resolver = avahi_service_resolver_new(
                    d->connection->client(), instance.interface, instance.protocol, name.constData(),
                    type.constData(), domain.constData(), AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0), &Lookup::resolved,
                    this))
                d->resolvers.append(resolver);
            else
                d->failure = avahi_client_errno(d->connection->client());
        }
    }
    // Kept between zero and one hour, which also fits an int: 2.5 gives 2500, -1 gives 0, 7200
    // gives 3600000, and NaN or infinity gives 0.
    const double ms = std::isfinite(seconds) ? qBound(0.0, seconds * 1000.0, 3600.0 * 1000.0) : 0.0;
    // With no resolver the zero timer reports the failure from the event loop, not from inside
    // this call.
    d->timer.start(d->resolvers.isEmpty() ? 0 : int(ms));
}

void NetService::stop()
{
    // Ends a resolve without telling the delegate; addresses and TXT data gathered so far remain.
    d->timer.stop();
    d->freeResolvers();
}

// Reports the resolve's end; the delegate may resolve again or release this service, so nothing
// here runs after the report.
void NetService::finish(bool timedOut)
{
    stop();
    NetServiceDelegate *delegate = m_delegate;
    if (!delegate)
        return;
    // One address is enough for success, even if the timer struck while other resolvers were
    // pending.
    if (!m_addresses.isEmpty()) {
        delegate->netServiceDidResolveAddress(this);
        return;
    }
    const ErrorCode code = timedOut ? TimeoutError : errorCodeOf(d->failure);
    delegate->netServiceDidNotResolve(this, {{ErrorCodeKey, int(code)}});
}

void NetService::addInstance(std::shared_ptr<AvahiConnection> connection, int interface, int protocol)
{
    // The first connection is kept and shared, so it outlives the browser's own reference to it.
    if (!d->connection)
        d->connection = std::move(connection);
    const Instance instance{interface, protocol};
    if (!d->instances.contains(instance))
        d->instances.append(instance);
}

void NetService::removeInstance(int interface, int protocol)
{
    // Affects the next resolve; a resolver already running for this instance goes on.
    d->instances.removeAll(Instance{interface, protocol});
}

QMap<QString, QByteArray> NetService::dictionaryFromTXTRecordData(const QByteArray &data)
{
    QMap<QString, QByteArray> dictionary;
    qsizetype at = 0;
    while (at < data.size()) {
        // The length byte is read unsigned, so 200 does not turn negative. For example, the bytes
        // 3 "a=1" 1 "b" give "a" the value "1" and "b" a null value.
        const qsizetype length = uchar(data.at(at++));
        // A string running past the end voids the whole record, including the entries already
        // read.
        if (length > data.size() - at)
            return {};
        const QByteArray entry = data.mid(at, length);
        at += length;
        const qsizetype equals = entry.indexOf('=');
        const QString key = QString::fromUtf8(equals < 0 ? entry : entry.left(equals));
        // Skips strings without a key, such as an empty one or "=x", and lets the first of a
        // repeated key win.
        if (key.isEmpty() || dictionary.contains(key))
            continue;
        dictionary.insert(key, equals < 0 ? QByteArray() : entry.mid(equals + 1));
    }
    return dictionary;
}

} // namespace platform
