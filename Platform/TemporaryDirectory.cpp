#include "Platform/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A real folder (not a link) owned by us, opened to us alone. Checked and fixed on the opened
// folder itself, so that nothing can be swapped in between.
bool isPrivateFolder(const QByteArray &path)
{
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && st.st_uid == geteuid();
    if (ok && (st.st_mode & 0777) != 0700)
        ok = fchmod(fd, 0700) == 0;
    close(fd);
    return ok;
}

} // namespace

QString TemporaryDirectory::path()
{
    const QString base = QDir::tempPath();
    const QByteArray named = QFile::encodeName(base) + "/vanto-" + QByteArray::number(geteuid());
    if ((mkdir(named.constData(), 0700) == 0 || errno == EEXIST) && isPrivateFolder(named))
        return QFile::decodeName(named);

    // The fixed name is taken by someone else: a folder of this process's own, made once per base.
    static QMutex mutex;
    static QHash<QString, QString> fallbacks;
    QMutexLocker lock(&mutex);
    QString &fallback = fallbacks[base];
    if (fallback.isEmpty() || !isPrivateFolder(QFile::encodeName(fallback))) {
        QByteArray unique = named + "-XXXXXX";
        fallback = mkdtemp(unique.data()) ? QFile::decodeName(unique) : QString();
    }
    return fallback;
}

} // namespace platform
