/*
 * Connects to a named server's local socket and makes blocking calls over it. Each call sends one
 * frame with a fresh serial number, then reads frames until the reply with that serial arrives.
 * One deadline covers the writing and all the reading.
 */
#include "Platform/NamedConnection.h"

#include "Platform/ConnectionMessage.h"
#include "Platform/FrameServer.h"
#include "Platform/RuntimeFolder.h"

#include <QDeadlineTimer>

namespace platform {

QString NamedConnection::socketPath(const QString &name)
{
    return RuntimeFolder::socketPath(name);
}

bool NamedConnection::resolves(const QString &name)
{
    return FrameServer::answers(socketPath(name));
}

std::unique_ptr<NamedConnection> NamedConnection::connectionWithRegisteredName(const QString &name, int timeoutMs)
{
    const QString path = socketPath(name);
    // An empty path marks an unusable name.
    if (path.isEmpty())
        return nullptr;
    std::unique_ptr<NamedConnection> connection(new NamedConnection(name));
    connection->m_socket.connectToServer(path);
    // Returning here destroys the unfinished connection together with its socket.
    if (!connection->m_socket.waitForConnected(timeoutMs))
        return nullptr;
    return connection;
}

std::optional<QByteArray> NamedConnection::call(const QString &method, const QByteArray &payload, int timeoutMs)
{
    if (!isValid())
        return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    ConnectionMessage message;
    message.serial = ++m_serial;
    message.method = method;
    message.payload = payload;
    if (FrameCodec::writeFrame(m_socket, message.encode(), deadline)) {
        while (const std::optional<QByteArray> frame = m_codec.readFrame(m_socket, deadline)) {
            const std::optional<ConnectionMessage> reply = ConnectionMessage::decode(*frame);
            // Leaves the loop for the abort below: after a frame that is no reply, the stream
            // cannot be relied on.
            if (!reply || reply->kind != ConnectionMessage::Kind::Reply)
                break;
            if (reply->serial != message.serial)
                continue; // the late reply of a call that timed out
            // The reply was matched to its call, so the connection stays open for further calls.
            if (reply->status != ConnectionMessage::Status::Ok)
                return std::nullopt;
            return reply->payload;
        }
    }
    // Timed out or broken: what comes later on this socket cannot be matched safely.
    m_socket.abort();
    return std::nullopt;
}

} // namespace platform
