#pragma once

#include "Platform/FrameCodec.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// The calling side of a named connection. A connection "resolves" when a connect to its socket
// succeeds; a socket file nobody serves is a program that does not run. A call waits for its reply
// on the socket alone (no events are handled meanwhile) up to its timeout; a connection whose call
// failed or timed out is closed.
class NamedConnection
{
public:
    static constexpr int DefaultTimeoutMs = 3000;

    // Null when no server of the name answers.
    static std::unique_ptr<NamedConnection> connectionWithRegisteredName(const QString &name,
                                                                         int timeoutMs = DefaultTimeoutMs);
    static bool resolves(const QString &name);
    // "<runtime folder>/<name>"; empty for a name that is not a plain name.
    static QString socketPath(const QString &name);

    NamedConnection(const NamedConnection &) = delete;
    NamedConnection &operator=(const NamedConnection &) = delete;

    QString name() const { return m_name; }
    bool isValid() const { return m_socket.state() == QLocalSocket::ConnectedState; }

    // The reply's payload; nothing when the server has no such method, the connection broke or
    // the timeout passed.
    std::optional<QByteArray> call(const QString &method, const QByteArray &payload = QByteArray(),
                                   int timeoutMs = DefaultTimeoutMs);

private:
    explicit NamedConnection(const QString &name) : m_name(name) {}

    QString m_name;
    QLocalSocket m_socket;
    FrameCodec m_codec;
    quint32 m_serial = 0;
};

} // namespace platform
