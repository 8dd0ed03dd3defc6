/*
 * Exercises running a tool with root's rights, both through Authorization directly and through the
 * KXSystemUtility calls around it, and checks the argument vector that KXArguments builds for
 * them. The fixture demands root and gives each test a temporary folder for shell scripts, which
 * setPolkitPrograms() can put in the place of the checking and the launching program. A run
 * answers with one number, which is the tool's exit status, 128 plus the signal that ended it, or
 * an Authorization error, so the tests compare all of these in the same way.
 */
#include "Platform/Authorization.h"
#include "SystemUtilities/KXArguments.h"
#include "SystemUtilities/KXSystemUtility.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using platform::Authorization;

namespace {

// The tests run as root, so rights come at once; programs set by a test stand for pkcheck and
// pkexec.
class PrivilegedRun : public ::testing::Test
{
protected:
    // A failed assertion in SetUp keeps the test body from running. The bodies need root, since
    // they change owners and expect rights without a question.
    void SetUp() override { ASSERT_EQ(::geteuid(), 0u) << "these tests expect to run as root, as in CI"; }
    // The programs are set through a static call and would outlast the test, while the scripts
    // they name vanish with the folder.
    void TearDown() override { Authorization::setPolkitPrograms(QString(), QString()); }

    // An executable script in the test's folder.
    QString script(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        // Closed before anyone runs it, because Linux can refuse to execute a file that is still
        // open for writing.
        file.close();
        // Owner bits alone give 0700, which has no write bit for group or others and so passes the
        // check on who may change a tool.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir m_dir;
};

// Starts the shell without waiting, so the caller has to reap it. On failure the pid stays -1,
// which callers must rule out first: waitpid(-1) would wait for any child.
pid_t spawnShell(const char *command)
{
    // The vector must end in a null pointer. posix_spawn wants non-const strings but does not
    // change them, hence the cast below.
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
    // waitpid can return this pid only while its status is unclaimed; had the run above reaped it,
    // the answer would be -1.
    ASSERT_EQ(::waitpid(unrelated, &status, 0), unrelated) << "the unrelated child was reaped";
    EXPECT_EQ(WEXITSTATUS(status), 5);

    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), "/bin/sh", 0, {"-c", "exit 0"}), 0);
    // $$ is the shell's own pid, so the tool itself dies from signal 9 and the result is 137.
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(authorization.get(), "/bin/sh", 0, {"-c", "kill -9 $$"}),
              128 + 9);
    // Takes the address of the owning pointer, so that it can leave it empty.
    KXSystemUtility::freeAuthorize(&authorization);
    EXPECT_FALSE(authorization);
}

TEST_F(PrivilegedRun, PassesArgvUntouchedAndDrainsTheWholeOutput)
{
    Authorization authorization;
    QByteArray output;
    // With sh -c the word after the script becomes $0, so "sh" is not printed and "$@" starts at
    // "a b". printf repeats its format for each of the four arguments, and the empty last one
    // shows as the second of the two closing bars.
    const KXArguments args = KXArguments::argumentsWithArray(
        {"-c", "printf '%s|' \"$@\"", "sh", "a b", "\xC3\xBC", "$(touch x); rm -rf /nothing", ""});
    EXPECT_EQ(authorization.executeWithPrivileges("/bin/sh", 0, args.args(), &output), Authorization::Success);
    EXPECT_EQ(output, QByteArray("a b|\xC3\xBC|$(touch x); rm -rf /nothing||"));

    // Far more than a pipe holds: a run that stopped reading would block or kill the tool.
    output.clear();
    // This is 1 MiB, while a Linux pipe holds 64 KiB by default, so the tool can finish only if
    // the output is read while it runs.
    const KXArguments big = KXArguments::argumentsWithArray({"-c", "head -c 1048576 /dev/zero; exit 0"});
    EXPECT_EQ(authorization.executeWithPrivileges("/bin/sh", 0, big.args(), &output), Authorization::Success);
    EXPECT_EQ(output.size(), 1048576);
}

TEST_F(PrivilegedRun, RefusesToolsItCannotStartAndAMissingAuthorization)
{
    Authorization authorization;
    // A bare name is refused and not looked up in PATH. The null argument vector stands for no
    // arguments, as the successful runs further down show.
    EXPECT_EQ(authorization.executeWithPrivileges("sh", 0, nullptr), Authorization::ToolExecuteFailure);
    EXPECT_EQ(authorization.executeWithPrivileges(m_dir.filePath("missing"), 0, nullptr),
              Authorization::ToolExecuteFailure);
    EXPECT_EQ(authorization.executeWithPrivileges(QString(), 0, nullptr), Authorization::ToolExecuteFailure);
    // The tool could run here, so the answer is about the missing authorization, and it has a code
    // of its own.
    EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(nullptr, "/bin/true", 0, {}), Authorization::InvalidRef);
}

// pkcheck answers 3 when the user dismissed the question; pkexec 126 for that, 127 for a refusal.
TEST_F(PrivilegedRun, MapsPolkitsRefusalsToARefusal)
{
    // One script plays both programs, so each exit is judged twice. For example, exit 3 from the
    // checker means Canceled, but from the launcher it is just a tool that ended with 3.
    struct Case
    {
        const char *exit;
        qint32 rights; // pkcheck exiting so
        qint32 run;    // pkexec exiting so: a tool's own failure passes through
    };
    const Case cases[] = {
        {"exit 3", Authorization::Canceled, 3},
        {"exit 126", Authorization::Denied, Authorization::Canceled},
        {"exit 127", Authorization::Denied, Authorization::Denied},
        {"exit 1", Authorization::Denied, 1},
        {"kill -9 $$", Authorization::Denied, 128 + 9},
    };
    for (const Case &c : cases) {
        const QString program = script("polkit", c.exit);
        // Once programs are set they are asked even though the process is root; otherwise the
        // refusals below could not come about.
        Authorization::setPolkitPrograms(program, program);
        Authorization authorization;
        EXPECT_EQ(authorization.copyRights({{QString(Authorization::AdminRight), {}, 0}},
                                           Authorization::FlagInteractionAllowed | Authorization::FlagExtendRights),
                  c.rights)
            << c.exit;
        // A refused request must leave the object without the right, and the two helpers below
        // must hand out no authorization either.
        EXPECT_FALSE(authorization.hasAdminRight());
        EXPECT_FALSE(KXSystemUtility::createAuthorization()) << c.exit;
        std::unique_ptr<Authorization> challenged;
        EXPECT_FALSE(KXSystemUtility::challengeAuthorize(&challenged)) << c.exit;
        EXPECT_EQ(KXSystemUtility::authorizationExecuteWithPrivileges(&authorization, "/bin/true", 0, {}), c.run)
            << c.exit;
    }
}

// pkcheck is asked about the suite's action for this very process, and pkexec runs the tool with
// its argv; the tool sees an environment of a fixed PATH alone, whatever this process holds.
TEST_F(PrivilegedRun, AsksPolkitForTheActionAndRunsTheToolInACleanEnvironment)
{
    const QString asked = m_dir.filePath("asked");
    const QString seen = m_dir.filePath("seen");
    // The checker ends with 0 after writing its arguments, which counts as a grant. The launcher
    // records its arguments and then replaces itself by the tool through exec, so the tool's exit
    // status comes back unchanged. The paths stand in single quotes inside the scripts, so they
    // must not contain one.
    Authorization::setPolkitPrograms(script("checker", "printf '%s\\n' \"$@\" > '" + asked.toUtf8() + "'"),
                                     script("launcher", "printf '%s\\n' \"$@\" > '" + seen.toUtf8() + "'\nexec \"$@\""));
    // Set in this process before the run, so its absence from the tool's output shows that the
    // environment was not inherited.
    qputenv("LD_PRELOAD_PROBE", "planted");
    auto authorization = KXSystemUtility::createAuthorization();
    ASSERT_TRUE(authorization);
    // If the checker was not run, the file is missing and the list stays empty, so the size check
    // stops the test before at() is reached.
    const QList<QByteArray> question = [&] {
        QFile file(asked);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    }();
    // Five arguments are printed, each ended by a newline, so the split gives a sixth, empty
    // piece.
    ASSERT_EQ(question.size(), 6);
    EXPECT_EQ(question.mid(0, 3), (QList<QByteArray>{"--action-id", "orj.morva.vantomenu.write-installation-record", "--process"}));
    EXPECT_EQ(question.at(3).split(',').value(0), QByteArray::number(::getpid()));
    // pkcheck takes the process as pid, start time and uid. The start time keeps a later process
    // with a reused pid from passing as this one.
    EXPECT_EQ(question.at(3).split(',').size(), 3);
    EXPECT_EQ(question.at(4), "--allow-user-interaction");

    QByteArray output;
    const KXArguments args = KXArguments::argumentsWithArray({"-c", "env; exit 3", "two words"});
    EXPECT_EQ(authorization->executeWithPrivileges("/bin/sh", 0, args.args(), &output), 3);
    qunsetenv("LD_PRELOAD_PROBE");
    QFile file(seen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The tool is run by its real path: the path checked.
    const QByteArray sh = QFile::encodeName(QFileInfo("/bin/sh").canonicalFilePath());
    EXPECT_EQ(file.readAll(), sh + "\n-c\nenv; exit 3\ntwo words\n");
    EXPECT_FALSE(output.contains("LD_PRELOAD_PROBE")) << output.toStdString();
    EXPECT_FALSE(output.contains("HOME=")) << output.toStdString();
    EXPECT_TRUE(output.contains("PATH=/usr/sbin:/usr/bin:/sbin:/bin")) << output.toStdString();

    Authorization quiet;
    // The checker set above would still say yes, so this refusal comes from the flags alone.
    EXPECT_EQ(quiet.copyRights({{QString(Authorization::AdminRight), {}, 0}}, Authorization::FlagDefaults),
              Authorization::InteractionNotAllowed);
    // The same holds for a right other than AdminRight: it is denied although interaction is
    // allowed and the checker would agree.
    EXPECT_EQ(quiet.copyRights({{"system.other.right", {}, 0}}, Authorization::FlagInteractionAllowed),
              Authorization::Denied);
}

// Root runs only what root alone could have put there.
TEST_F(PrivilegedRun, RefusesToolsThatAreNotRootsAlone)
{
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    // The unchanged tool runs first, so that each refusal below can be put down to the one thing
    // its case changes.
    const QString tool = script("tool", "exit 0");
    Authorization authorization;
    EXPECT_EQ(authorization.executeWithPrivileges(tool, 0, nullptr), Authorization::Success);

    struct Case
    {
        const char *what;
        const char *path; // relative to the folder
        uid_t owner;
        mode_t mode;
    };
    // Seen from root's 0755, 0775 adds the write bit of the group and 0757 that of others. The
    // group stays 0 throughout, so even root's own group may not have write access. The folder
    // counts as well, because whoever can write there can swap the tool.
    const Case cases[] = {
        {"a tool of another user", "tool", 65534, 0755},
        {"a tool others may change", "tool", 0, 0757},
        {"a tool its group may change", "tool", 0, 0775},
        {"a folder others may change", ".", 0, 0777},
        {"a folder of another user", ".", 65534, 0755},
    };
    for (const Case &c : cases) {
        const QByteArray path = QFile::encodeName(QDir(m_dir.path()).filePath(c.path));
        ASSERT_EQ(::chown(path.constData(), c.owner, 0), 0);
        ::chmod(path.constData(), c.mode);
        // The check and the run must agree. Owner and mode are put back at the end of each round,
        // so that no case passes because of the one before.
        EXPECT_FALSE(Authorization::isRootOwnedTool(tool)) << c.what;
        EXPECT_EQ(authorization.executeWithPrivileges(tool, 0, nullptr), Authorization::ToolExecuteFailure) << c.what;
        ::chown(path.constData(), 0, 0);
        ::chmod(path.constData(), 0755);
    }
    // A link is judged by the file it leads to.
    const QString link = m_dir.filePath("link");
    ASSERT_TRUE(QFile::link(tool, link));
    EXPECT_EQ(authorization.executeWithPrivileges(link, 0, nullptr), Authorization::Success);
    // Only the target changes hands; the link stays as it was, so the refusal that follows must
    // come from the file behind it.
    ASSERT_EQ(::chown(QFile::encodeName(tool).constData(), 65534, 0), 0);
    EXPECT_EQ(authorization.executeWithPrivileges(link, 0, nullptr), Authorization::ToolExecuteFailure);
}

// A user who puts pkcheck, pkexec and true early in PATH gets none of them run: the probe runs as
// another user, as VantoMenu does outside root, with that PATH.
TEST_F(PrivilegedRun, APlantedPathIsNeverRun)
{
    if (!QFileInfo::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "setpriv is needed to run the probe as another user";
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
    const QString planted = m_dir.filePath("bin");
    QDir().mkpath(planted);
    ::chmod(QFile::encodeName(planted).constData(), 0755);
    // Each script placed in the folder appends to this file, so its mere existence tells that one
    // of them ran. The temporary folder is opened to all users above, so that the other user could
    // create it.
    const QString marker = m_dir.filePath("ran");
    for (const char *name : {"pkcheck", "pkexec", "true"})
        ::chmod(QFile::encodeName(script(QStringLiteral("bin/") + name, "echo x >> '" + marker.toUtf8() + "'")).constData(), 0755);

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", planted + ":/usr/sbin:/usr/bin:/sbin:/bin");
    probe.setProcessEnvironment(environment);
    // setpriv is named by its full path, since the changed PATH is meant for the probe. Clearing
    // the groups matters because root's supplementary groups would otherwise stay with the new
    // user.
    probe.start("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", VANTO_RIGHTS_PROBE});
    ASSERT_TRUE(probe.waitForFinished(60000));
    // A probe that failed to start would leave no marker either, so its success has to be settled
    // before the marker means anything.
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QList<QByteArray> statuses = probe.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(statuses.size(), 2);
    // Which refusal comes back is left open, as it can depend on the machine; only Success is
    // ruled out.
    EXPECT_NE(statuses.at(0).toInt(), int(Authorization::Success)) << "nobody was granted rights";
    EXPECT_NE(statuses.at(1).toInt(), int(Authorization::Success));
    EXPECT_FALSE(QFileInfo::exists(marker)) << "a program of the planted PATH ran";
}

TEST(KXArguments, CopiesEveryStringIntoANullTerminatedVector)
{
    // The cases are no strings at all, one empty string, which must still count as an argument,
    // and text outside ASCII, which must arrive as UTF-8.
    const QStringList cases[] = {{}, {""}, {"-w", "/Library/Preferences/x", "\xC3\xA9t\xC3\xA9"}};
    for (const QStringList &strings : cases) {
        const KXArguments args = KXArguments::argumentsWithArray(strings);
        ASSERT_EQ(args.count(), quint32(strings.size()));
        for (int k = 0; k < strings.size(); ++k)
            EXPECT_EQ(QByteArray(args.args()[k]), strings[k].toUtf8());
        // The slot after the last string is null, as the exec calls require. For the empty list
        // that is slot 0, so the vector exists even without strings.
        EXPECT_EQ(args.args()[strings.size()], nullptr);
    }
    const KXArguments own = KXArguments::arguments();
    // The program's own name is left out, hence one less than Qt reports.
    EXPECT_EQ(own.count(), quint32(QCoreApplication::arguments().size() - 1));
    EXPECT_EQ(own.args()[own.count()], nullptr);

    KXArguments moved = KXArguments::argumentsWithArray({"keep"});
    const char *before = moved.args()[0];
    KXArguments target = std::move(moved);
    // The same address after the move shows that the strings were handed over and not copied, so
    // pointers taken earlier stay valid while the target lives.
    EXPECT_EQ(target.args()[0], before);
    EXPECT_STREQ(target.args()[0], "keep");
}
