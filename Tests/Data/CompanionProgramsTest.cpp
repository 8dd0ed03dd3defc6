/*
 * Tests how VantoMenu deals with Lumora and the Updater: asking whether they can exit, telling
 * them to, deciding whether Lumora starts too, and launching both with the right option. In the
 * connection tests the companion lives in the test process, as a CompanionServer that answers or a
 * hungServer that stays silent, and calls that expect an answer go through onThread while the
 * server belongs to the test's own thread. The launch tests start recorder programs and compare
 * the options these wrote down.
 */
#include "Tests/TestSupport/EventLoopWait.h"
#include "Tests/Data/CompanionFixture.h"

#include "Share/Classes/KXCompanionConnection.h"
#include "Define/KXDefine.h"
#include "Companion/KXExhiboManager.h"
#include "Updater/KXUpdaterManager.h"

#include "Platform/NamedConnection.h"
#include "Platform/NamedConnectionServer.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace {

// A companion stand-in in this process: answers canExit with the given value and counts exits.
struct CompanionServer
{
    // The handlers are set before the name is registered, so a caller that finds the name also
    // finds both methods. The exit handler holds this, so the object must stay where it was built
    // for as long as it serves.
    CompanionServer(const QString &name, bool canExit)
    {
        server.setHandler(KXCompanionConnection::canExitMethod,
                          [canExit](const QByteArray &) { return KXCompanionConnection::replyWithBool(canExit); });
        server.setHandler(KXCompanionConnection::exitMethod, [this](const QByteArray &) {
            ++exits;
            return QByteArray();
        });
        registered = server.registerName(name);
    }
    NamedConnectionServer server;
    int exits = 0;
    // ASSERT_TRUE can't be used in a constructor, so the outcome is kept here and each test
    // asserts on it before it relies on the server.
    bool registered = false;
};

// A bound, listening socket that never accepts or answers: a hung companion.
int hungServer(const QString &name)
{
    const QByteArray path = NamedConnection::socketPath(name).toUtf8();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Listening is enough for a client to connect, because the system queues the connection
    // without an accept. The client then waits for a reply that nobody sends. On failure the
    // result is -1, which the test catches with ASSERT_GE.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Companion
{
    const char *connectionName;
    bool (*canExit)();
    void (*exit)();
};

// Both managers offer the same static methods, so plain function pointers let one test body run
// over the two connections.
const Companion Companions[] = {
    {"ExhiboConnection", &KXExhiboManager::canExit, &KXExhiboManager::exit},
    {"VantoMenuUpdaterConnection", &KXUpdaterManager::canExit, &KXUpdaterManager::exit},
};

using CompanionPrograms = CompanionFixture;

} // namespace

TEST_F(CompanionPrograms, CanExitIsTheCompanionsAnswerAndYesWithoutOne)
{
    for (const Companion &companion : Companions) {
        SCOPED_TRACE(companion.connectionName);
        EXPECT_TRUE(onThread(companion.canExit)) << "no companion runs";
        {
            // The inner block ends this server before the next one registers the same name.
            CompanionServer refusing(companion.connectionName, false);
            ASSERT_TRUE(refusing.registered);
            EXPECT_FALSE(onThread(companion.canExit));
        }
        CompanionServer allowing(companion.connectionName, true);
        ASSERT_TRUE(allowing.registered);
        EXPECT_TRUE(onThread(companion.canExit));
    }
}

// Lumora writes its usage counts while it handles exit; VantoMenu writes its own after exit
// returns, so exit must not return before the reply.
TEST_F(CompanionPrograms, ExitReturnsAfterTheCompanionHandledItAndGoesNowhereWithoutOne)
{
    for (const Companion &companion : Companions) {
        SCOPED_TRACE(companion.connectionName);
        // With no server yet, this call only has to return. The server is made afterwards, so its
        // count starts at 0 for the call that matters.
        onThread(companion.exit);
        CompanionServer server(companion.connectionName, true);
        ASSERT_TRUE(server.registered);
        // The count is read on the calling thread straight after exit returns. A 1 there shows
        // that the handler ran before the caller was let go; reading it later in the test would
        // also accept a handler that ran too late.
        const int exitsSeenByCaller = onThread([&] {
            companion.exit();
            return server.exits;
        });
        EXPECT_EQ(exitsSeenByCaller, 1);
    }
}

TEST_F(CompanionPrograms, AHungCompanionHoldsQuittingOnlyUntilTheTimeOut)
{
    const int fd = hungServer("ExhiboConnection");
    ASSERT_GE(fd, 0);
    // The margin of 1500 ms covers the overhead around the connection's own time-out. It is meant
    // for one call that times out, not for two in a row.
    const qint64 bound = NamedConnection::DefaultTimeoutMs + 1500;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(KXExhiboManager::canExit());
    // restart() also sets the clock back to zero, so exit below is measured against the full bound
    // by itself.
    EXPECT_LT(clock.restart(), bound);
    KXExhiboManager::exit();
    EXPECT_LT(clock.elapsed(), bound);
    ::close(fd);
}

TEST_F(CompanionPrograms, ABoolReplyIsOneByte)
{
    EXPECT_EQ(KXCompanionConnection::replyWithBool(true), QByteArray(1, '\1'));
    EXPECT_EQ(KXCompanionConnection::boolWithReply(KXCompanionConnection::replyWithBool(false)), false);
    EXPECT_EQ(KXCompanionConnection::boolWithReply(QByteArray(1, '\1')), true);
    EXPECT_FALSE(KXCompanionConnection::boolWithReply(QByteArray()));
    // Two bytes of text aren't a yes, although the first byte isn't zero.
    EXPECT_FALSE(KXCompanionConnection::boolWithReply("NO"));
}

TEST_F(CompanionPrograms, LumoraStartsWithVantoMenuUnlessBothListPreferencesAreStoredNo)
{
    const QVariant no(false), yes(true);
    // Just the last two rows expect false. A missing key counts as yes, so a single stored no
    // isn't enough, and a stored number 0 counts like a stored false.
    const struct
    {
        const char *name;
        // Tells a domain without a file (nullopt) from a file that holds an empty dictionary.
        std::optional<QVariantMap> stored;
        bool expected;
    } cases[] = {
        {"no domain", std::nullopt, true},
        {"empty domain", QVariantMap{}, true},
        {"start NO, lists YES", QVariantMap{{KXLaunchExhiboAtStartupPrefKey, no}, {KXCreateWorkListPrefKey, yes}}, true},
        {"start YES, lists NO", QVariantMap{{KXLaunchExhiboAtStartupPrefKey, yes}, {KXCreateWorkListPrefKey, no}}, true},
        {"only start NO", QVariantMap{{KXLaunchExhiboAtStartupPrefKey, no}}, true},
        {"only lists NO", QVariantMap{{KXCreateWorkListPrefKey, no}}, true},
        {"both NO", QVariantMap{{KXLaunchExhiboAtStartupPrefKey, no}, {KXCreateWorkListPrefKey, no}}, false},
        {"both NO as numbers", QVariantMap{{KXLaunchExhiboAtStartupPrefKey, qlonglong(0)}, {KXCreateWorkListPrefKey, qlonglong(0)}}, false},
    };
    const QString path = UserDefaults::preferencesFilePath(KXExhiboPreferenceDomain);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous row stored; for the row without a domain the file then stays
        // away.
        QFile::remove(path);
        if (c.stored)
            writeDomain(KXExhiboPreferenceDomain, *c.stored);
        EXPECT_EQ(KXExhiboManager::isLaunchAtStartup(), c.expected);
    }
}

TEST_F(CompanionPrograms, LumoraAndTheUpdaterStartFromTheResourcesWithTheirOptions)
{
    EXPECT_EQ(KXExhiboManager::path(), bundlePath() + "/Contents/Resources/Lumora.app");
    EXPECT_EQ(KXUpdaterManager::path(), bundlePath() + "/Contents/Resources/Updater.app");

    // Both companions write to the same recorder file, so the record numbers run on from 0 to 3
    // across them. Waiting for each record before the next launch keeps that order fixed, since
    // programs started together could write in either order.
    KXExhiboManager::launchAtStartup();
    EXPECT_EQ(companionRecord(0)["option"], KXLaunchExhiboOptionAtStartup);
    KXExhiboManager::launchAtInstallFRN(); // no Lumora preferences: it runs at start-up
    EXPECT_EQ(companionRecord(1)["option"], KXLaunchExhiboOptionAtInstallFRN);
    // With both preferences at no, Lumora no longer starts with VantoMenu, so the same call now
    // has to pass the plain option.
    writeDomain(KXExhiboPreferenceDomain, {{KXLaunchExhiboAtStartupPrefKey, false}, {KXCreateWorkListPrefKey, false}});
    KXExhiboManager::launchAtInstallFRN();
    EXPECT_EQ(companionRecord(2)["option"], KXLaunchExhiboOption);
    KXUpdaterManager::launch();
    EXPECT_EQ(companionRecord(3)["option"], KXLaunchUpdaterOption);
}
