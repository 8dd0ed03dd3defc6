#include "Platform/Authorization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// VANTO_REGION_RECORD_HELPER, the helper's installed path, comes from Share/RegionRecordHelper.

namespace platform {

namespace {

const QString PkcheckPath = QStringLiteral("/usr/bin/pkcheck");
const QString PkexecPath = QStringLiteral("/usr/bin/pkexec");

struct Overrides
{
    QString checker;
    QString launcher;
    QString helper;
};

Overrides &overrides()
{
    static Overrides value;
    return value;
}

// pkcheck: 0 authorized, 3 the dialog was dismissed; pkexec: 126 dismissed, 127 not authorized.
constexpr int CheckerDismissed = 3;
constexpr int LauncherDismissed = 126;
constexpr int LauncherRefused = 127;

struct RunResult
{
    bool started = false;
    int waitStatus = 0;
};

// Spawns argv[0] with argv and an environment of a fixed PATH alone, stdin from /dev/null and
// stdout into a pipe that is read to its end, then waits for that pid alone.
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
    char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char *environment[] = {path, nullptr};

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environment);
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

QString checker()
{
    return overrides().checker.isEmpty() ? PkcheckPath : overrides().checker;
}

QString launcher()
{
    return overrides().launcher.isEmpty() ? PkexecPath : overrides().launcher;
}

// This process as polkit names a subject: "pid,start-time,uid", so that a reused pid is not
// taken for it. The start time is field 22 of /proc/self/stat, after the parenthesised name.
QByteArray processSubject()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QByteArray startTime;
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 19)
            startTime = fields.at(19);
    }
    QByteArray subject = QByteArray::number(::getpid());
    if (!startTime.isEmpty())
        subject += ',' + startTime + ',' + QByteArray::number(::getuid());
    return subject;
}

bool isRootsAlone(const struct stat &st)
{
    return st.st_uid == 0 && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

// The tool as it will be run: its real path, links resolved, so that the path checked is the path
// run; empty when that file or its folder is not root's alone.
QString checkedToolPath(const QString &toolPath)
{
    if (!QDir::isAbsolutePath(toolPath))
        return {};
    const QString path = QFileInfo(toolPath).canonicalFilePath();
    if (path.isEmpty())
        return {};
    struct stat folderStat;
    struct stat fileStat;
    if (::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folderStat) != 0
        || !S_ISDIR(folderStat.st_mode) || !isRootsAlone(folderStat))
        return {};
    if (::lstat(QFile::encodeName(path).constData(), &fileStat) != 0 || !S_ISREG(fileStat.st_mode)
        || !isRootsAlone(fileStat))
        return {};
    return path;
}

} // namespace

void Authorization::setPolkitPrograms(const QString &checkerProgram, const QString &launcherProgram)
{
    overrides().checker = checkerProgram;
    overrides().launcher = launcherProgram;
}

QString Authorization::regionRecordHelper()
{
    return overrides().helper.isEmpty() ? QStringLiteral(VANTO_REGION_RECORD_HELPER) : overrides().helper;
}

void Authorization::setRegionRecordHelper(const QString &path)
{
    overrides().helper = path;
}

bool Authorization::isRootOwnedTool(const QString &toolPath)
{
    return !checkedToolPath(toolPath).isEmpty();
}

bool Authorization::viaPolkit()
{
    return !overrides().checker.isEmpty() || !overrides().launcher.isEmpty() || ::geteuid() != 0;
}

qint32 Authorization::copyRights(const QList<Item> &rights, quint32 flags)
{
    for (const Item &item : rights) {
        if (item.name != AdminRight)
            return Denied;
    }
    if (rights.isEmpty() || m_admin)
        return Success;
    if (!viaPolkit()) {
        m_admin = true;
        return Success;
    }
    if (!(flags & FlagInteractionAllowed))
        return InteractionNotAllowed;
    if (!(flags & FlagExtendRights))
        return Denied;
    // Asks polkit for the action now, the user answering its agent; nothing runs as root yet.
    const RunResult result = run({QFile::encodeName(checker()), QByteArrayLiteral("--action-id"),
                                  QByteArray(PolkitAction.data(), PolkitAction.size()),
                                  QByteArrayLiteral("--process"), processSubject(),
                                  QByteArrayLiteral("--allow-user-interaction")},
                                 nullptr);
    if (!result.started || !WIFEXITED(result.waitStatus))
        return Denied;
    const int code = WEXITSTATUS(result.waitStatus);
    m_admin = code == 0;
    return m_admin ? Success : code == CheckerDismissed ? Canceled : Denied;
}

qint32 Authorization::executeWithPrivileges(const QString &toolPath, quint32 flags, const char *const *arguments,
                                            QByteArray *output)
{
    Q_UNUSED(flags);
    const QString tool = checkedToolPath(toolPath);
    if (tool.isEmpty())
        return ToolExecuteFailure;
    const bool polkit = viaPolkit();
    std::vector<QByteArray> argv;
    if (polkit)
        argv.push_back(QFile::encodeName(launcher()));
    argv.push_back(QFile::encodeName(tool));
    for (const char *const *arg = arguments; arg && *arg; ++arg)
        argv.push_back(QByteArray(*arg));

    const RunResult result = run(argv, output);
    if (!result.started)
        return ToolExecuteFailure;
    if (WIFSIGNALED(result.waitStatus))
        return 128 + WTERMSIG(result.waitStatus);
    const int code = WEXITSTATUS(result.waitStatus);
    if (polkit && code == LauncherDismissed)
        return Canceled;
    if (polkit && code == LauncherRefused)
        return Denied;
    return code;
}

} // namespace platform
