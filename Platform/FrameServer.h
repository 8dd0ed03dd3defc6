#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QLocalSocket;

namespace platform {

class FrameCodec;

// A local server of length-prefixed frames (FrameCodec), shared by the event sockets and the named
// connections. Only peers of this user are served; a peer that sends a malformed frame is dropped.
class FrameServer : public QObject
{
public:
    using FrameHandler = std::function<void(QLocalSocket *peer, const QByteArray &payload)>;

    explicit FrameServer(FrameHandler handler, QObject *parent = nullptr);
    ~FrameServer() override;

    // Listens at the socket path. A socket file that no server answers on is
    // stale and replaced; false when a running server answers there or listening fails.
    bool listen(const QString &socketPath);
    void close();
    bool isListening() const { return m_server.isListening(); }
    QString socketPath() const { return m_server.fullServerName(); }

    // Sends a frame to a peer and pushes it out without waiting for it to be read.
    static void send(QLocalSocket *peer, const QByteArray &payload);
    // Whether a server answers at the socket path.
    static bool answers(const QString &socketPath, int timeoutMs = 1000);

private:
    void acceptPending();
    void readPeer(QLocalSocket *peer);
    void dropPeer(QLocalSocket *peer);

    FrameHandler m_handler;
    QLocalServer m_server;
    QHash<QLocalSocket *, std::shared_ptr<FrameCodec>> m_peers;
};

} // namespace platform
