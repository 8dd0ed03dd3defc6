#include "Platform/RuntimeFolder.h"

#include "Platform/SystemRoot.h"

#include <QFile>

#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Makes the folder with mode 0700 when missing; answers whether it is a folder of this user
// closed to everyone else (tightening its mode when it is ours).
bool ensurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

// "$XDG_RUNTIME_DIR/morva" when that is a folder of this user, else a folder in the home folder,
// where no other user can make it first (a shared place such as /tmp lets anyone plant it).
QString baseFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        struct stat info;
        if (::stat(QFile::encodeName(runtime).constData(), &info) == 0 && S_ISDIR(info.st_mode)
            && info.st_uid == ::geteuid())
            return runtime + QStringLiteral("/morva");
    }
    return SystemRoot::resolve(QStringLiteral("~/.morva-runtime"));
}

} // namespace

QString RuntimeFolder::path(const QString &subfolder)
{
    const QString base = baseFolder();
    if (!ensurePrivateFolder(base))
        return QString();
    if (subfolder.isEmpty())
        return base;
    if (!isPlainName(subfolder))
        return QString();
    const QString folder = base + QLatin1Char('/') + subfolder;
    return ensurePrivateFolder(folder) ? folder : QString();
}

QString RuntimeFolder::socketPath(const QString &name, const QString &subfolder)
{
    if (!isPlainName(name))
        return QString();
    const QString folder = path(subfolder);
    if (folder.isEmpty())
        return QString();
    const QString socket = folder + QLatin1Char('/') + name;
    // A local socket's address holds at most 107 bytes and a NUL.
    return QFile::encodeName(socket).size() < qsizetype(sizeof(sockaddr_un::sun_path)) ? socket : QString();
}

bool RuntimeFolder::isPlainName(const QString &name)
{
    // Leaves room in a socket address (108 bytes) for the folder.
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('_')
            || c == QLatin1Char('-');
        if (!plain)
            return false;
    }
    return true;
}

bool RuntimeFolder::isSameUserPeer(qintptr socketDescriptor)
{
    struct ucred credentials;
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace platform
