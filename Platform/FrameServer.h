#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QLocalSocket;

namespace platform {

class FrameCodec;

// A local server of length-prefixed frames (FrameCodec), shared by the event sockets and the named
// connections. Only peers of this user are served; a peer that sends a malformed frame is dropped.
// So that no local client can exhaust memory or connections, the server holds a bounded number of
// peers (a new one pushes out the oldest), bounds the bytes of unfinished frames it buffers for all
// of them together (the peers holding the most are dropped first), and drops a peer that has been
// silent for the idle time.
class FrameServer : public QObject
{
public:
    using FrameHandler = std::function<void(QLocalSocket *peer, const QByteArray &payload)>;

    struct Limits
    {
        int peers = 32;
        qint64 bufferedBytes = 24 * 1024 * 1024; // one frame of the largest size fits
        int idleMs = 30000;
    };

    explicit FrameServer(FrameHandler handler, QObject *parent = nullptr);
    ~FrameServer() override;

    // Listens at the socket path. A socket file that no server answers on is
    // stale and replaced; false when a running server answers there or listening fails.
    bool listen(const QString &socketPath);
    void close();
    bool isListening() const { return m_server.isListening(); }
    QString socketPath() const { return m_server.fullServerName(); }

    void setLimits(const Limits &limits) { m_limits = limits; }
    Limits limits() const { return m_limits; }
    int peerCount() const { return int(m_peers.size()); }

    // Sends a frame to a peer and pushes it out without waiting for it to be read.
    static void send(QLocalSocket *peer, const QByteArray &payload);
    // Whether a server answers at the socket path.
    static bool answers(const QString &socketPath, int timeoutMs = 1000);

private:
    void acceptPending();
    void readPeer(QLocalSocket *peer);
    void dropPeer(QLocalSocket *peer);
    void dropOldestPeer();
    void keepBufferedBytesBounded();

    struct Peer
    {
        std::shared_ptr<FrameCodec> codec;
        QTimer *idle = nullptr;
        quint64 order = 0;
    };

    FrameHandler m_handler;
    QLocalServer m_server;
    QHash<QLocalSocket *, Peer> m_peers;
    Limits m_limits;
    quint64 m_accepted = 0;
};

} // namespace platform
