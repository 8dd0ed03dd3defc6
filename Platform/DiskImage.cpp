#include "Platform/DiskImage.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool DiskImage::attach(const QString &imagePath, const QString &mountPoint)
{
    if (imagePath.isEmpty() || mountPoint.isEmpty() || !QFileInfo(imagePath).isFile())
        return false;
    if (QFileInfo::exists(mountPoint) || !QDir().mkpath(mountPoint))
        return false;
    QString tar = QStandardPaths::findExecutable(QStringLiteral("tar"));
    if (tar.isEmpty())
        tar = QStringLiteral("/bin/tar");
    QProcess process;
    // GNU tar keeps members inside -C (it refuses ".." and strips leading "/"); --force-local keeps
    // a ':' in the path from meaning a remote host.
    process.start(tar, {QStringLiteral("--extract"), QStringLiteral("--force-local"), QStringLiteral("--no-same-owner"),
                        QStringLiteral("--file"), QFileInfo(imagePath).absoluteFilePath(),
                        QStringLiteral("--directory"), mountPoint});
    const bool unpacked = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (!unpacked) {
        detach(mountPoint);
        return false;
    }
    return QFileInfo(mountPoint).isDir();
}

bool DiskImage::detach(const QString &mountPoint)
{
    if (mountPoint.isEmpty())
        return false;
    const QFileInfo info(mountPoint);
    if (info.isSymLink())
        QFile::remove(mountPoint); // the link, never what it points to
    else if (info.isDir())
        QDir(mountPoint).removeRecursively();
    return !QFileInfo::exists(mountPoint) && !QFileInfo(mountPoint).isSymLink();
}

} // namespace platform
