#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace platform {

class AvahiConnection;
class NetServiceDelegate;

// One DNS-SD service, as a NetServiceBrowser found it on the Avahi daemon. Resolving asks for its
// addresses and TXT record; the delegate hears how that ended, on the main loop.
class NetService
{
public:
    // The key of a failed resolve's error dictionary, and its codes.
    static const QString ErrorCodeKey;
    enum ErrorCode {
        UnknownError = -72000,
        NotFoundError = -72002,
        CancelledError = -72005,
        TimeoutError = -72007,
    };

    // type and domain in their dotted form ("_scanner._tcp.", "local.").
    NetService(const QString &domain, const QString &type, const QString &name);
    virtual ~NetService();
    NetService(const NetService &) = delete;
    NetService &operator=(const NetService &) = delete;

    QString domain() const { return m_domain; }
    QString type() const { return m_type; }
    QString name() const { return m_name; }
    // Same domain, type and name.
    bool isEqual(const NetService &other) const;

    NetServiceDelegate *delegate() const { return m_delegate; }
    void setDelegate(NetServiceDelegate *delegate) { m_delegate = delegate; }

    // Of the last resolve: one address per interface and protocol the service was seen on, and
    // the TXT record in its wire form (length-prefixed "key=value" strings).
    QList<QHostAddress> addresses() const { return m_addresses; }
    QByteArray TXTRecordData() const { return m_txtRecordData; }

    // Ends with netServiceDidResolveAddress once an address is known, or netServiceDidNotResolve
    // (TimeoutError when nothing answered within the time). A resolve in progress is dropped.
    virtual void resolveWithTimeout(double seconds);
    virtual void stop();

    // The keys and values of a TXT record (the first of a repeated key); empty when the record
    // is not well-formed.
    static QMap<QString, QByteArray> dictionaryFromTXTRecordData(const QByteArray &data);

protected:
    void setAddresses(const QList<QHostAddress> &addresses) { m_addresses = addresses; }
    void setTXTRecordData(const QByteArray &data) { m_txtRecordData = data; }

private:
    friend class NetServiceBrowser;
    struct Lookup;

    // Where the browser saw the service (Avahi interface and protocol).
    void addInstance(std::shared_ptr<AvahiConnection> connection, int interface, int protocol);
    void removeInstance(int interface, int protocol);
    void finish(bool timedOut);

    QString m_domain;
    QString m_type;
    QString m_name;
    NetServiceDelegate *m_delegate = nullptr;
    QList<QHostAddress> m_addresses;
    QByteArray m_txtRecordData;
    std::unique_ptr<Lookup> d;
};

} // namespace platform
