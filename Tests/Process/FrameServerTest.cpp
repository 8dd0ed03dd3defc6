#include "Platform/FrameCodec.h"
#include "Platform/FrameServer.h"
#include "Platform/NamedConnection.h"
#include "Platform/NamedConnectionServer.h"
#include "Tests/Process/ProcessFixture.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QtEndian>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// The first bytes of a frame announcing length bytes, followed by sent bytes of it.
QByteArray partialFrame(quint32 length, int sent)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes + QByteArray(sent, 'x');
}

using Sockets = std::vector<std::unique_ptr<QLocalSocket>>;

std::unique_ptr<QLocalSocket> connectTo(const QString &path)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    EXPECT_TRUE(socket->waitForConnected(3000));
    return socket;
}

int cutOff(const Sockets &sockets)
{
    int count = 0;
    for (const auto &socket : sockets)
        count += socket->state() == QLocalSocket::UnconnectedState;
    return count;
}

} // namespace

// Many connections of this user, each sending the start of a 16 MiB frame, are cut off by the peer
// and byte limits, while a named connection's call is still answered.
TEST(FrameServer, AFloodOfLargeFramesIsCutOffWhileCallsAreStillAnswered)
{
    PrivateRuntime runtime;
    NamedConnectionServer server;
    server.setHandler("echo", [](const QByteArray &payload) { return payload; });
    ASSERT_TRUE(server.registerName("FloodTest"));
    const FrameServer::Limits limits;

    Sockets flood;
    const int connections = limits.peers + 16;
    for (int i = 0; i < connections; ++i) {
        flood.push_back(connectTo(NamedConnection::socketPath("FloodTest")));
        flood.back()->write(partialFrame(FrameCodec::MaximumFrame, 1024 * 1024));
    }
    // Past the peer limit the oldest go; past the byte limit those holding the most.
    const int expected = connections - int(limits.bufferedBytes / (1024 * 1024));
    EXPECT_TRUE(spinUntil([&] { return cutOff(flood) >= expected; }, 20000)) << cutOff(flood) << " cut off";

    const std::optional<QByteArray> reply = onThread([] {
        auto connection = NamedConnection::connectionWithRegisteredName("FloodTest");
        return connection ? connection->call("echo", "still here") : std::nullopt;
    });
    EXPECT_EQ(reply, QByteArray("still here"));
}

TEST(FrameServer, BoundsPeersBufferedBytesAndSilence)
{
    QTemporaryDir dir;
    FrameServer server([](QLocalSocket *peer, const QByteArray &payload) { FrameServer::send(peer, payload); });
    server.setLimits({2, 1024, 300});
    const QString path = dir.filePath("frames");
    ASSERT_TRUE(server.listen(path));

    // A third peer pushes out the first.
    Sockets peers;
    for (int i = 0; i < 3; ++i) {
        peers.push_back(connectTo(path));
        ASSERT_TRUE(spinUntil([&] { return server.peerCount() == qMin(i + 1, 2); }, 3000));
    }
    EXPECT_TRUE(spinUntil([&] { return peers[0]->state() == QLocalSocket::UnconnectedState; }, 3000));
    EXPECT_EQ(peers[1]->state(), QLocalSocket::ConnectedState);

    // A peer holding more than the byte limit in an unfinished frame goes; whole frames are served.
    peers[1]->write(partialFrame(4096, 2000));
    peers[2]->write(FrameCodec::encode("ping"));
    EXPECT_TRUE(spinUntil([&] { return peers[1]->state() == QLocalSocket::UnconnectedState; }, 3000));
    ASSERT_TRUE(spinUntil([&] { return peers[2]->bytesAvailable() >= 8; }, 3000));
    EXPECT_EQ(peers[2]->readAll(), FrameCodec::encode("ping"));

    // A silent peer is dropped after the idle time, one that keeps talking is not.
    auto talker = connectTo(path);
    for (int i = 0; i < 4; ++i) {
        spinFor(150);
        talker->write(FrameCodec::encode("tick"));
    }
    EXPECT_EQ(talker->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(peers[2]->state(), QLocalSocket::UnconnectedState) << "silent for 600 ms";
    EXPECT_TRUE(spinUntil([&] { return talker->state() == QLocalSocket::UnconnectedState; }, 3000));
}

// A peer waiting for a handler that takes longer than the idle time (a modal run) is not idle.
TEST(FrameServer, APeerWaitingForASlowHandlerIsNotDropped)
{
    QTemporaryDir dir;
    FrameServer server([](QLocalSocket *peer, const QByteArray &payload) {
        spinFor(500);
        FrameServer::send(peer, payload);
    });
    server.setLimits({4, 1024, 200});
    const QString path = dir.filePath("frames");
    ASSERT_TRUE(server.listen(path));
    auto peer = connectTo(path);
    peer->write(FrameCodec::encode("slow"));
    ASSERT_TRUE(spinUntil([&] { return peer->bytesAvailable() >= 8; }, 3000));
    EXPECT_EQ(peer->readAll(), FrameCodec::encode("slow"));
}
