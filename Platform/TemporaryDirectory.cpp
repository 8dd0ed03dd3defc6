#include "TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A real folder (not a link) owned by us, opened to us alone.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st;
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

QString makePrivateFolder()
{
    const QByteArray base = QFile::encodeName(QDir::tempPath());
    const QByteArray named = base + "/vanto-" + QByteArray::number(geteuid());
    if (mkdir(named.constData(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(named))
            return QFile::decodeName(named);
    }
    QByteArray unique = named + "-XXXXXX";
    if (mkdtemp(unique.data()))
        return QFile::decodeName(unique);
    return QString();
}

} // namespace

QString TemporaryDirectory::path()
{
    static QMutex mutex;
    static QString cached;
    QMutexLocker lock(&mutex);
    // Checked again on every call: the folder may have been removed since.
    if (cached.isEmpty() || !isPrivateFolder(QFile::encodeName(cached)))
        cached = makePrivateFolder();
    return cached;
}

} // namespace platform
