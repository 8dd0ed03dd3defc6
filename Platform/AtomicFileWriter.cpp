/*
 * Writes a file's new content beside it and renames the result into place, so a reader opening the
 * path finds the old bytes or the new ones, not a mixture. Each write first clears leftovers of
 * dead processes. Both steps build the name from the same prefix, which has to stay in line with
 * the parsing of the process ID.
 */
#include "Platform/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// For "/data/a.txt" this gives "/data/.a.txt.tmp-". Staying in the same folder lets rename()
// replace the file in one step.
QString temporaryPrefix(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tmp-");
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A short write just advances the offset, but a zero result counts as failure, so the loop
        // can't spin.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

void AtomicFileWriter::removeStaleTemporaries(const QString &path)
{
    const QString prefix = temporaryPrefix(path);
    const QFileInfo prefixInfo(prefix);
    const QDir dir(prefixInfo.absolutePath());
    const QString namePrefix = prefixInfo.fileName();
    const QStringList entries = dir.entryList({namePrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        // ".<name>.tmp-<pid>-<random>"
        const QStringView rest = QStringView(entry).mid(namePrefix.size());
        const qsizetype dash = rest.indexOf(u'-');
        bool ok = false;
        // From "4321-k9x" this takes 4321; names without a positive number before the dash are
        // left alone.
        const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&ok) : 0;
        if (!ok || pid <= 0)
            continue;
        // Signal 0 only probes. ESRCH means that no such process exists, whereas a process of
        // another user gives EPERM and its file stays.
        if (pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            ::unlink(QFile::encodeName(dir.filePath(entry)).constData());
    }
}

bool AtomicFileWriter::write(const QString &path, const QByteArray &bytes)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    removeStaleTemporaries(absolute);
    const QByteArray target = QFile::encodeName(absolute);
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const QByteArray temporary = QFile::encodeName(
        temporaryPrefix(absolute) + QString::number(::getpid()) + QLatin1Char('-')
        + QString::number(QRandomGenerator::global()->generate64(), 36));
    // O_EXCL makes the open fail if the name already exists, instead of writing into that file.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    // Unlike the mode given to open(), fchmod() ignores the umask, so an old 0640 stays exactly
    // 0640.
    if (ok && replacing)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The calls stand left of "&& ok" so that the descriptor is closed even after a failed write.
    // Syncing before the rename keeps a crash from leaving the final name on incomplete data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace platform
