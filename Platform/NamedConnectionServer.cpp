/*
 * Answers method calls that arrive as frames on a named local socket. A frame is decoded, its
 * handler is looked up and run, and the reply goes to the same peer. Handlers are held apart from
 * the socket server, so they survive invalidate() and may be set before or after registerName().
 */
#include "Platform/NamedConnectionServer.h"

#include "Platform/ConnectionMessage.h"
#include "Platform/FrameServer.h"
#include "Platform/NamedConnection.h"

#include <QLocalSocket>
#include <QPointer>

namespace platform {

NamedConnectionServer::NamedConnectionServer(QObject *parent)
    : QObject(parent)
{
}

NamedConnectionServer::~NamedConnectionServer() = default;

bool NamedConnectionServer::registerName(const QString &name)
{
    // The old name is given up first, so a failed registration leaves the object without a name.
    invalidate();
    m_server = new FrameServer(
        [this](QLocalSocket *peer, const QByteArray &payload) {
            const std::optional<ConnectionMessage> call = ConnectionMessage::decode(payload);
            if (!call || call->kind != ConnectionMessage::Kind::Call) {
                peer->abort();
                return;
            }
            ConnectionMessage reply;
            reply.kind = ConnectionMessage::Kind::Reply;
            // Echoes the serial, by which the caller matches the reply to its call.
            reply.serial = call->serial;
            // A copy: the handler may replace or remove itself, or invalidate the server.
            const Handler handler = m_handlers.value(call->method);
            // The peer may be deleted while the handler runs; the guard is then null and the reply
            // is dropped.
            QPointer<QLocalSocket> guard(peer);
            if (handler)
                reply.payload = handler(call->payload);
            else
                reply.status = ConnectionMessage::Status::NoSuchMethod;
            if (guard)
                FrameServer::send(guard, reply.encode());
        },
        this);
    if (!m_server->listen(NamedConnection::socketPath(name))) {
        invalidate();
        return false;
    }
    m_name = name;
    return true;
}

void NamedConnectionServer::invalidate()
{
    if (m_server) {
        m_server->close();
        m_server->deleteLater(); // may be inside one of its own handlers
        m_server = nullptr;
    }
    m_name.clear();
}

bool NamedConnectionServer::isValid() const
{
    return m_server && m_server->isListening();
}

void NamedConnectionServer::setHandler(const QString &method, Handler handler)
{
    m_handlers.insert(method, std::move(handler));
}

void NamedConnectionServer::removeHandler(const QString &method)
{
    m_handlers.remove(method);
}

} // namespace platform
