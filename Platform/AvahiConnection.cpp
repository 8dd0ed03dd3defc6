/*
 * Opens a client on the Avahi daemon and hands it out as a shared connection. open() makes the
 * poll adapter first and gives it to the client, and from then on stateChanged() keeps the running
 * flag current. The two name helpers convert between dotted QStrings and Avahi's bare UTF-8 names.
 */
#include "Platform/AvahiConnection.h"

#include "Platform/AvahiQtPoll.h"

#include <avahi-client/client.h>

namespace platform {

AvahiConnection::AvahiConnection()
    : m_poll(std::make_unique<AvahiQtPoll>())
{
}

AvahiConnection::~AvahiConnection()
{
    // The client frees its watches through the poll, so it goes first.
    if (m_client)
        avahi_client_free(m_client);
}

std::shared_ptr<AvahiConnection> AvahiConnection::open()
{
    std::shared_ptr<AvahiConnection> connection(new AvahiConnection);
    int error = 0;
    // Avahi calls the state callback from inside this call, so m_running is already set when the
    // test below reads it, while m_client is still null during that first callback.
    connection->m_client = avahi_client_new(connection->m_poll->poll(), AvahiClientFlags(0),
                                            [](AvahiClient *client, AvahiClientState state, void *userdata) {
                                                stateChanged(client, int(state), userdata);
                                            },
                                            connection.get(), &error);
    if (!connection->m_client || !connection->m_running)
        return nullptr;
    return connection;
}

QByteArray AvahiConnection::avahiName(const QString &dotted)
{
    QByteArray name = dotted.toUtf8();
    if (name.endsWith('.'))
        name.chop(1);
    return name;
}

// Null or empty gives ".", "local" gives "local.", and a name that already ends in a dot is left
// alone.
QString AvahiConnection::dottedName(const char *avahiName)
{
    QString name = QString::fromUtf8(avahiName ? avahiName : "");
    if (!name.endsWith(QLatin1Char('.')))
        name += QLatin1Char('.');
    return name;
}

void AvahiConnection::stateChanged(AvahiClient *client, int state, void *userdata)
{
    Q_UNUSED(client);
    auto *connection = static_cast<AvahiConnection *>(userdata);
    connection->m_running = state == AVAHI_CLIENT_S_RUNNING || state == AVAHI_CLIENT_S_REGISTERING
                            || state == AVAHI_CLIENT_S_COLLISION;
}

} // namespace platform
