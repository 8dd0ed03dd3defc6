#include "MRZMVURLDownload/MRZWebCommonTool.h"

#include "Platform/Error.h"
#include "Platform/Gestalt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Codes of the file-system error domain.
constexpr int kFileNoSuchFileError = 4;
constexpr int kFileWriteUnknownError = 512;

bool systemSupportsRemoval()
{
    qint32 version = 0;
    return platform::Gestalt(platform::gestaltSystemVersion, &version) == platform::gestaltNoErr
        && version > 0x104F;
}

} // namespace

bool MRZWebCommonTool::removeFileItemAtPath(const QString &path, platform::Error *error, QObject *)
{
    if (path.isNull() || !systemSupportsRemoval())
        return false;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (error)
            *error = platform::Error(platform::CocoaErrorDomain, kFileNoSuchFileError,
                                     QStringLiteral("No such file: %1").arg(path));
        return false;
    }
    const bool removed = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively()
                                                            : QFile::remove(path);
    if (!removed && error)
        *error = platform::Error(platform::CocoaErrorDomain, kFileWriteUnknownError,
                                 QStringLiteral("Could not remove %1").arg(path));
    return removed;
}
