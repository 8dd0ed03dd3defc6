/*
 * Runs named connections against live servers, a server that never answers, a dead server's
 * leftover socket, a modal run and a process of another user. Servers register a name and answer
 * through handlers; clients look the name up, call a method and get an optional reply, where no
 * value means failure and an empty value is a real answer. Calls that need a reply are made
 * through onThread or std::async, while the server belongs to the test's own thread. Each test
 * creates its PrivateRuntime first, so the runtime folder outlives the server using it.
 */
#include "Tests/TestSupport/EventLoopWait.h"
#include "Platform/ModalSession.h"
#include "Platform/NamedConnection.h"
#include "Platform/NamedConnectionServer.h"
#include "Tests/Process/ProcessFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QWidget>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// The struct starts zeroed, so the copied path stays terminated. The path must be shorter than
// sun_path, as the length is not checked here.
sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toUtf8();
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return address;
}

// A server that accepts nothing and answers nothing: its socket is bound and listening.
int hungServer(const QString &path)
{
    // Nobody calls accept, yet clients can connect: the kernel completes up to the backlog of
    // waiting connections by itself. The caller owns the returned descriptor and closes it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST(NamedConnection, ACallGetsItsReplyAndAnUnknownMethodNone)
{
    PrivateRuntime runtime;
    NamedConnectionServer server;
    bool exitWorkDone = false;
    server.setHandler("canExit", [](const QByteArray &) { return QByteArray("YES"); });
    server.setHandler("echo", [](const QByteArray &payload) { return payload; });
    server.setHandler("exit", [&](const QByteArray &) {
        exitWorkDone = true;
        return QByteArray();
    });
    ASSERT_TRUE(server.registerName("ExhiboConnection"));
    EXPECT_TRUE(NamedConnection::resolves("ExhiboConnection"));
    EXPECT_FALSE(NamedConnection::resolves("VantoMenuUpdaterConnection"));
    EXPECT_FALSE(NamedConnection::connectionWithRegisteredName("VantoMenuUpdaterConnection"));

    // 3145728 bytes, more than a local socket normally passes in one go, so both sides have to put
    // the payload together from pieces.
    const QByteArray big(3 * 1024 * 1024, 'b');
    const auto results = onThread([&] {
        std::vector<std::optional<QByteArray>> r;
        auto connection = NamedConnection::connectionWithRegisteredName("ExhiboConnection");
        // An early return leaves the vector empty, and the size check below then stops the test
        // before any element is read.
        if (!connection)
            return r;
        r.push_back(connection->call("canExit"));
        r.push_back(connection->call("echo", big));
        r.push_back(connection->call("noSuchMethod"));
        r.push_back(connection->isValid() ? std::optional<QByteArray>("valid") : std::nullopt);
        r.push_back(connection->call("exit"));
        return r;
    });
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0], QByteArray("YES"));
    EXPECT_EQ(results[1], big);
    EXPECT_FALSE(results[2]);
    EXPECT_EQ(results[3], QByteArray("valid")) << "an unknown method leaves the connection usable";
    // Compares with an empty value, not with no value: a handler that returns nothing still sends
    // a reply.
    EXPECT_EQ(results[4], QByteArray());
    EXPECT_TRUE(exitWorkDone);

    // A second server cannot take the name while the first serves it.
    NamedConnectionServer rival;
    EXPECT_FALSE(rival.registerName("ExhiboConnection"));
    // Invalidating gives the name back at once, while the server object still exists.
    server.invalidate();
    EXPECT_FALSE(NamedConnection::resolves("ExhiboConnection"));
    EXPECT_TRUE(rival.registerName("ExhiboConnection"));
}

TEST(NamedConnection, ACallToAHungServerReturnsAtItsTimeout)
{
    PrivateRuntime runtime;
    const int fd = hungServer(NamedConnection::socketPath("VantoMenuUpdaterConnection"));
    ASSERT_GE(fd, 0);
    // Resolving only shows that something listens, not that it will answer.
    EXPECT_TRUE(NamedConnection::resolves("VantoMenuUpdaterConnection"));
    auto connection = NamedConnection::connectionWithRegisteredName("VantoMenuUpdaterConnection");
    ASSERT_TRUE(connection);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(connection->call("canExit", QByteArray(), 300));
    const qint64 elapsed = clock.elapsed();
    // The lower bound leaves 10 ms for timer rounding; the upper one is wide, so a busy machine
    // does not fail the test.
    EXPECT_GE(elapsed, 290);
    EXPECT_LT(elapsed, 3000);
    // Unlike an unknown method, a timeout ends the connection, and the next call on it gives no
    // reply either.
    EXPECT_FALSE(connection->isValid());
    EXPECT_FALSE(connection->call("canExit", QByteArray(), 300));
    ::close(fd);
}

TEST(NamedConnection, AStaleSocketDoesNotResolveAndIsReplacedByANewServer)
{
    PrivateRuntime runtime;
    const QString path = NamedConnection::socketPath("ork.morva.Fernly0001");
    const int fd = hungServer(path);
    ASSERT_GE(fd, 0);
    ::close(fd); // the server died; its socket file stays
    ASSERT_TRUE(QFileInfo::exists(path));
    // The file alone does not count: with no listener behind it, connecting is refused.
    EXPECT_FALSE(NamedConnection::resolves("ork.morva.Fernly0001"));
    EXPECT_FALSE(NamedConnection::connectionWithRegisteredName("ork.morva.Fernly0001", 500));

    NamedConnectionServer server;
    server.setHandler("ping", [](const QByteArray &) { return QByteArray("pong"); });
    // Binding to an existing path fails, so registration has to clear the leftover file first.
    ASSERT_TRUE(server.registerName("ork.morva.Fernly0001"));
    EXPECT_EQ(onThread([] {
                  auto c = NamedConnection::connectionWithRegisteredName("ork.morva.Fernly0001");
                  return c ? c->call("ping") : std::nullopt;
              }),
              QByteArray("pong"));
    // A name becomes part of a file path, so one with a slash is refused and yields no socket
    // path.
    EXPECT_FALSE(server.registerName("../outside"));
    EXPECT_TRUE(NamedConnection::socketPath("a/b").isEmpty());
}

TEST(NamedConnection, CallsAreServedDuringAModalRun)
{
    PrivateRuntime runtime;
    NamedConnectionServer server;
    server.setHandler("canExit", [](const QByteArray &) {
        // The reply tells whether the handler ran inside the modal loop.
        return QByteArray(ModalSession::isActive() ? "NO" : "YES");
    });
    ASSERT_TRUE(server.registerName("ExhiboConnection"));
    // The call blocks its thread, while this one must go on to run the modal loop that serves it.
    auto future = std::async(std::launch::async, [] {
        auto c = NamedConnection::connectionWithRegisteredName("ExhiboConnection");
        std::optional<QByteArray> reply = c ? c->call("canExit") : std::nullopt;
        // Queued to the application's thread, where the modal session runs, and posted even if
        // connecting failed, as the dialog would otherwise stay open for good.
        QMetaObject::invokeMethod(qApp, [] { ModalSession::stopModal(0); }, Qt::QueuedConnection);
        return reply;
    });
    QWidget dialog;
    EXPECT_EQ(ModalSession::runModalForWindow(&dialog), 0);
    // "NO" proves that the handler was served by the modal loop and not before or after it.
    EXPECT_EQ(future.get(), QByteArray("NO"));
}

// The folder is closed to other users, and the server refuses a peer of another user even if
// one got in.
TEST(NamedConnection, APeerOfAnotherUserCannotReachAConnection)
{
    // Only root may switch to another user id, which the child process below does.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    PrivateRuntime runtime;
    NamedConnectionServer server;
    server.setHandler("canExit", [](const QByteArray &) { return QByteArray("YES"); });
    ASSERT_TRUE(server.registerName("ExhiboConnection"));
    const QString path = NamedConnection::socketPath("ExhiboConnection");
    struct stat folder;
    ASSERT_EQ(::stat(QFileInfo(path).absolutePath().toUtf8().constData(), &folder), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 gives access to the owner
    // alone.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // Prepared before the fork, because building it allocates memory, which the child must not do.
    const sockaddr_un address = addressOf(path);
    const pid_t child = ::fork();
    // The group is changed first, since the right to do so is lost with the user id. Exit code 0
    // means the connection was refused, 1 that it succeeded, 2 that the switch of user failed.
    if (child == 0) {
        // Only async-signal-safe calls here.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::_exit(connected ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user connected";
}
