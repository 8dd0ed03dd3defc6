#include "Platform/Authorization.h"
#include "SystemUtilities/KXArguments.h"
#include "SystemUtilities/KXSystemUtility.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using platform::Authorization;

namespace {

// The tests run as root, so rights come at once; a launcher set by a test stands for pkexec.
class PrivilegedRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "these tests expect to run as root, as in CI"; }
    void TearDown() override { Authorization::setPrivilegeLauncher(QString()); }

    // An executable script in the test's folder.
    QString script(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir m_dir;
};

pid_t spawnShell(const char *command)
{
    const char *argv[] = {"/bin/sh", "-c", command, nullptr};
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char **>(argv), environ), 0);
    return pid;
}

} // namespace

TEST_F(PrivilegedRun, ReportsTheToolsExitStatusAndLeavesAnUnrelatedChildAlone)
{
    auto authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);
    EXPECT_TRUE(authorization->hasAdminRight());

    // This child ends first; a wait for any child would take it instead of the tool.
    const pid_t unrelated = spawnShell("exit 5");
    ASSERT_GT(unrelated, 0);
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), "/bin/sh", 0,
                                                                  {"-c", "sleep 0.3; exit 3"}),
              3);
    int status = 0;
    ASSERT_EQ(::waitpid(unrelated, &status, 0), unrelated) << "the unrelated child was reaped";
    EXPECT_EQ(WEXITSTATUS(status), 5);

    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), "/bin/sh", 0, {"-c", "exit 0"}), 0);
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), "/bin/sh", 0, {"-c", "kill -9 $$"}),
              128 + 9);
    KXSystemUtility::freeAuthorize(&authorization);
    EXPECT_FALSE(authorization);
}

TEST_F(PrivilegedRun, PassesArgvUntouchedAndDrainsTheWholeOutput)
{
    Authorization authorization;
    QByteArray output;
    const KXArguments args = KXArguments::argumentsWithArray(
        {"-c", "printf '%s|' \"$@\"", "sh", "a b", "\xC3\xBC", "$(touch x); rm -rf /nothing", ""});
    EXPECT_EQ(authorization.executeWithPrivileges("/bin/sh", 0, args.args(), &output), Authorization::Success);
    EXPECT_EQ(output, QByteArray("a b|\xC3\xBC|$(touch x); rm -rf /nothing||"));

    // Far more than a pipe holds: a run that stopped reading would block or kill the tool.
    output.clear();
    const KXArguments big = KXArguments::argumentsWithArray({"-c", "head -c 1048576 /dev/zero; exit 0"});
    EXPECT_EQ(authorization.executeWithPrivileges("/bin/sh", 0, big.args(), &output), Authorization::Success);
    EXPECT_EQ(output.size(), 1048576);
}

TEST_F(PrivilegedRun, RefusesToolsItCannotStartAndAMissingAuthorization)
{
    Authorization authorization;
    EXPECT_EQ(authorization.executeWithPrivileges("sh", 0, nullptr), Authorization::ToolExecuteFailure);
    EXPECT_EQ(authorization.executeWithPrivileges(m_dir.filePath("missing"), 0, nullptr),
              Authorization::ToolExecuteFailure);
    EXPECT_EQ(authorization.executeWithPrivileges(QString(), 0, nullptr), Authorization::ToolExecuteFailure);
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(nullptr, "/bin/true", 0, {}), Authorization::InvalidRef);
}

// pkexec answers 126 when the user dismissed its dialog and 127 when the rights were refused.
TEST_F(PrivilegedRun, MapsTheLaunchersRefusalToARefusal)
{
    struct Case
    {
        const char *body;
        qint32 status;
        qint32 runStatus; // a tool's own failure passes through the launcher
    };
    const Case cases[] = {
        {"exit 126", Authorization::Canceled, Authorization::Canceled},
        {"exit 127", Authorization::Denied, Authorization::Denied},
        {"exit 1", Authorization::Denied, 1},
    };
    for (const Case &c : cases) {
        Authorization::setPrivilegeLauncher(script("launcher", c.body));
        Authorization authorization;
        EXPECT_EQ(authorization.copyRights({{QString(Authorization::AdminRight), {}, 0}},
                                           Authorization::FlagInteractionAllowed | Authorization::FlagExtendRights),
                  c.status)
            << c.body;
        EXPECT_FALSE(authorization.hasAdminRight());
        EXPECT_FALSE(KXSystemUtility::createAuthorization()) << c.body;
        std::unique_ptr<Authorization> challenged;
        EXPECT_FALSE(KXSystemUtility::challengeAuthorize(&challenged)) << c.body;
        EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(&authorization, "/bin/true", 0, {}), c.runStatus)
            << c.body;
    }
}

TEST_F(PrivilegedRun, RunsTheToolThroughTheLauncherWithItsArgv)
{
    const QString seen = m_dir.filePath("seen");
    Authorization::setPrivilegeLauncher(script("launcher", "printf '%s\\n' \"$@\" > '" + seen.toUtf8() + "'\nexec \"$@\""));

    auto authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), "/bin/sh", 0,
                                                                  {"-c", "exit 3", "two words"}),
              3);
    QFile file(seen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("/bin/sh\n-c\nexit 3\ntwo words\n"));

    Authorization quiet;
    EXPECT_EQ(quiet.copyRights({{QString(Authorization::AdminRight), {}, 0}}, Authorization::FlagDefaults),
              Authorization::InteractionNotAllowed);
    EXPECT_EQ(quiet.copyRights({{"system.other.right", {}, 0}}, Authorization::FlagInteractionAllowed),
              Authorization::Denied);
}

TEST(KXArguments, CopiesEveryStringIntoANullTerminatedVector)
{
    const QStringList cases[] = {{}, {""}, {"-w", "/Library/Preferences/x", "\xC3\xA9t\xC3\xA9"}};
    for (const QStringList &strings : cases) {
        const KXArguments args = KXArguments::argumentsWithArray(strings);
        ASSERT_EQ(args.count(), quint32(strings.size()));
        for (int k = 0; k < strings.size(); ++k)
            EXPECT_EQ(QByteArray(args.args()[k]), strings[k].toUtf8());
        EXPECT_EQ(args.args()[strings.size()], nullptr);
    }
    const KXArguments own = KXArguments::arguments();
    EXPECT_EQ(own.count(), quint32(QCoreApplication::arguments().size() - 1));
    EXPECT_EQ(own.args()[own.count()], nullptr);

    KXArguments moved = KXArguments::argumentsWithArray({"keep"});
    const char *before = moved.args()[0];
    KXArguments target = std::move(moved);
    EXPECT_EQ(target.args()[0], before);
    EXPECT_STREQ(target.args()[0], "keep");
}
