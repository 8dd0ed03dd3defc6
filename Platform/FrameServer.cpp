/*
 * Accepts local connections, cuts what they send into frames and passes each frame to one handler.
 * Each peer has an entry with its codec, idle timer and order of arrival; reading, idling out and
 * the limits all work on that table, and a peer leaves it through dropPeer() alone. The handler
 * runs inside readPeer() and may drop peers or close the server, so the table is checked again
 * after each call.
 */
#include "Platform/FrameServer.h"

#include "Platform/FrameCodec.h"
#include "Platform/RuntimeFolder.h"

#include <QLocalSocket>

namespace platform {

FrameServer::FrameServer(FrameHandler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    // No access option: with one, Qt binds elsewhere and renames the socket over the path, taking
    // it from a server that runs there. The folder (RuntimeFolder) is closed to others anyway.
    m_server.setSocketOptions(QLocalServer::NoOptions);
    connect(&m_server, &QLocalServer::newConnection, this, &FrameServer::acceptPending);
}

FrameServer::~FrameServer()
{
    close();
}

bool FrameServer::listen(const QString &socketPath)
{
    if (socketPath.isEmpty())
        return false;
    close();
    if (m_server.listen(socketPath))
        return true;
    // The path is cleared only when it is in use and nobody answers there; another error, or a
    // live server, leaves the file in place.
    if (m_server.serverError() != QAbstractSocket::AddressInUseError || answers(socketPath))
        return false;
    QLocalServer::removeServer(socketPath); // stale: its server is gone
    return m_server.listen(socketPath);
}

void FrameServer::close()
{
    // A copy of the keys, since dropPeer() changes the table.
    const QList<QLocalSocket *> peers = m_peers.keys();
    for (QLocalSocket *peer : peers)
        dropPeer(peer);
    m_server.close();
}

bool FrameServer::answers(const QString &socketPath, int timeoutMs)
{
    if (socketPath.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    const bool connected = probe.waitForConnected(timeoutMs);
    probe.abort();
    return connected;
}

void FrameServer::send(QLocalSocket *peer, const QByteArray &payload)
{
    if (!peer || peer->state() != QLocalSocket::ConnectedState)
        return;
    peer->write(FrameCodec::encode(payload));
    peer->flush();
}

void FrameServer::acceptPending()
{
    while (QLocalSocket *peer = m_server.nextPendingConnection()) {
        if (!RuntimeFolder::isSameUserPeer(peer->socketDescriptor())) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        // At least one peer is allowed even if the limit is set to 0. With a limit of 32 and 32
        // peers, one goes before the new one enters; after the limit was lowered, several may.
        while (!m_peers.isEmpty() && m_peers.size() >= qMax(1, m_limits.peers))
            dropOldestPeer();
        // Read in small steps, so that the limit on buffered bytes is checked as data comes.
        peer->setReadBufferSize(64 * 1024);
        Peer entry;
        entry.codec = std::make_shared<FrameCodec>();
        entry.idle = new QTimer(peer);
        entry.idle->setSingleShot(true);
        // Taken from the limits at this moment: a later setLimits() does not change the timers of
        // peers already accepted.
        entry.idle->setInterval(m_limits.idleMs);
        entry.order = ++m_accepted;
        connect(entry.idle, &QTimer::timeout, this, [this, peer] { dropPeer(peer); });
        entry.idle->start();
        m_peers.insert(peer, entry);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readPeer(peer); });
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] { dropPeer(peer); });
        // Data that came before the signal was connected may not be announced again, so it is read
        // here.
        if (peer->bytesAvailable() > 0)
            readPeer(peer);
    }
}

void FrameServer::readPeer(QLocalSocket *peer)
{
    const auto it = m_peers.constFind(peer);
    if (it == m_peers.cend())
        return;
    // An own reference keeps the codec alive should the handler drop the peer and its entry.
    const std::shared_ptr<FrameCodec> codec = it->codec;
    QTimer *idle = it->idle;
    idle->stop(); // a handler may take its time (a modal run): the peer is waiting, not idle
    codec->append(peer->readAll());
    QPointer<QLocalSocket> guard(peer);
    for (;;) {
        QByteArray payload;
        const FrameCodec::Result result = codec->next(&payload);
        if (result == FrameCodec::Result::NeedMore)
            break;
        if (result == FrameCodec::Result::Malformed) {
            dropPeer(peer);
            return;
        }
        m_handler(peer, payload);
        // The guard is null once the socket is deleted; the table test catches a peer that was
        // dropped but still awaits deletion.
        if (!guard || !m_peers.contains(peer))
            return;
    }
    // Any data that arrives starts the full idle time again, even part of a frame.
    idle->start();
    keepBufferedBytesBounded();
}

void FrameServer::keepBufferedBytesBounded()
{
    for (;;) {
        qint64 total = 0;
        QLocalSocket *largest = nullptr;
        qsizetype most = 0;
        for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it) {
            const qsizetype bytes = it->codec->bufferedBytes();
            total += bytes;
            if (bytes > most) {
                most = bytes;
                largest = it.key();
            }
        }
        // With peers holding 10, 9 and 7 MiB, the total of 26 is over the default 24; dropping the
        // first leaves 16 and the loop ends. Peers with nothing buffered are never chosen.
        if (total <= m_limits.bufferedBytes || !largest)
            return;
        dropPeer(largest);
    }
}

void FrameServer::dropOldestPeer()
{
    QLocalSocket *oldest = nullptr;
    quint64 order = 0;
    for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it) {
        if (!oldest || it->order < order) {
            oldest = it.key();
            order = it->order;
        }
    }
    dropPeer(oldest);
}

void FrameServer::dropPeer(QLocalSocket *peer)
{
    const auto it = m_peers.find(peer);
    if (it == m_peers.end())
        return;
    it->idle->stop();
    // The entry goes before the abort, which can emit disconnected: with the entry and the
    // connections gone, that does not lead back here. Deletion is deferred because this may run
    // inside one of the peer's own signals.
    m_peers.erase(it);
    peer->disconnect(this);
    peer->abort();
    peer->deleteLater();
}

} // namespace platform
