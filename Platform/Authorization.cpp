#include "Platform/Authorization.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace platform {

namespace {

QString &launcherOverride()
{
    static QString program;
    return program;
}

constexpr int LauncherDismissed = 126;
constexpr int LauncherRefused = 127;

struct RunResult
{
    bool started = false;
    int waitStatus = 0;
};

// Spawns argv[0] with argv, stdin from /dev/null and stdout into a pipe that is read to its end,
// then waits for that pid alone.
RunResult run(const std::vector<QByteArray> &argv, QByteArray *output)
{
    RunResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    std::vector<char *> args;
    for (const QByteArray &arg : argv)
        args.push_back(const_cast<char *>(arg.constData()));
    args.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }

    // Drained to the end: a tool writing into a full pipe that nobody reads would never finish.
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            if (output)
                output->append(buffer, n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeFds[0]);

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return result;
    result.started = true;
    result.waitStatus = status;
    return result;
}

QString trueProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("true"));
    return found.isEmpty() ? QStringLiteral("/bin/true") : found;
}

} // namespace

void Authorization::setPrivilegeLauncher(const QString &program)
{
    launcherOverride() = program;
}

QString Authorization::privilegeLauncher()
{
    if (!launcherOverride().isEmpty())
        return launcherOverride();
    const QString found = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    return found.isEmpty() ? QStringLiteral("/usr/bin/pkexec") : found;
}

bool Authorization::viaLauncher()
{
    return !launcherOverride().isEmpty() || ::geteuid() != 0;
}

qint32 Authorization::launcherStatus(int exitCode)
{
    switch (exitCode) {
    case 0:
        return Success;
    case LauncherDismissed:
        return Canceled;
    default:
        return Denied;
    }
}

qint32 Authorization::copyRights(const QList<Item> &rights, quint32 flags)
{
    for (const Item &item : rights) {
        if (item.name != AdminRight)
            return Denied;
    }
    if (rights.isEmpty() || m_admin)
        return Success;
    if (!viaLauncher()) {
        m_admin = true;
        return Success;
    }
    if (!(flags & FlagInteractionAllowed))
        return InteractionNotAllowed;
    if (!(flags & FlagExtendRights))
        return Denied;
    // Asks the user now, as the host would, by running a tool that does nothing.
    const RunResult result = run({QFile::encodeName(privilegeLauncher()), QFile::encodeName(trueProgram())}, nullptr);
    if (!result.started || !WIFEXITED(result.waitStatus))
        return Denied;
    const qint32 status = launcherStatus(WEXITSTATUS(result.waitStatus));
    m_admin = status == Success;
    return status;
}

qint32 Authorization::executeWithPrivileges(const QString &toolPath, quint32 flags, const char *const *arguments,
                                            QByteArray *output)
{
    Q_UNUSED(flags);
    if (toolPath.isEmpty() || !QDir::isAbsolutePath(toolPath))
        return ToolExecuteFailure;
    const bool launcher = viaLauncher();
    std::vector<QByteArray> argv;
    if (launcher)
        argv.push_back(QFile::encodeName(privilegeLauncher()));
    argv.push_back(QFile::encodeName(toolPath));
    for (const char *const *arg = arguments; arg && *arg; ++arg)
        argv.push_back(QByteArray(*arg));

    const RunResult result = run(argv, output);
    if (!result.started)
        return ToolExecuteFailure;
    if (WIFSIGNALED(result.waitStatus))
        return 128 + WTERMSIG(result.waitStatus);
    const int code = WEXITSTATUS(result.waitStatus);
    if (launcher && (code == LauncherDismissed || code == LauncherRefused))
        return launcherStatus(code);
    return code;
}

} // namespace platform
