#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct AvahiClient;

namespace platform {

class AvahiQtPoll;

// One connection to the local Avahi daemon over the system bus (DBUS_SYSTEM_BUS_ADDRESS), with its
// callbacks on the Qt event loop. Browsers and the services they find share it.
class AvahiConnection
{
public:
    // A running connection, or null when the daemon cannot be reached.
    static std::shared_ptr<AvahiConnection> open();
    ~AvahiConnection();
    AvahiConnection(const AvahiConnection &) = delete;
    AvahiConnection &operator=(const AvahiConnection &) = delete;

    AvahiClient *client() const { return m_client; }
    // False once the daemon has gone away; lookups made then fail.
    bool isRunning() const { return m_running; }

    // Types and domains are dotted here ("_scanner._tcp.", "local.") and bare in Avahi.
    static QByteArray avahiName(const QString &dotted);
    static QString dottedName(const char *avahiName);

private:
    AvahiConnection();
    static void stateChanged(AvahiClient *client, int state, void *userdata);

    std::unique_ptr<AvahiQtPoll> m_poll;
    AvahiClient *m_client = nullptr;
    bool m_running = false;
};

} // namespace platform
