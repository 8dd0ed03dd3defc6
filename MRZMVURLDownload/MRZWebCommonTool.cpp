/*
 * Removes a file or a whole folder with an error report, and cuts file names to a byte limit
 * without splitting a character. Removal depends on a system version check; for names,
 * fittingFileName() only finds the limit and shortenedFileName() does the cutting. The two halves
 * share no state.
 */
#include "MRZMVURLDownload/MRZWebCommonTool.h"

#include "Platform/Error.h"
#include "Platform/Gestalt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Codes of the file-system error domain.
constexpr int kFileNoSuchFileError = 4;
constexpr int kFileWriteUnknownError = 512;

bool systemSupportsRemoval()
{
    qint32 version = 0;
    // The version is coded in decimal digits, 10.5.0 being 0x1050, so 10.4.11 (0x1049 at most)
    // fails and 10.5 passes.
    return platform::Gestalt(platform::gestaltSystemVersion, &version) == platform::gestaltNoErr
        && version > 0x104F;
}

} // namespace

bool MRZWebCommonTool::removeFileItemAtPath(const QString &path, platform::Error *error, QObject *)
{
    // These refusals leave *error untouched, unlike the failures below.
    if (path.isNull() || !systemSupportsRemoval())
        return false;
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; the isSymLink() test keeps such a
    // link removable.
    if (!info.exists() && !info.isSymLink()) {
        if (error)
            *error = platform::Error(platform::CocoaErrorDomain, kFileNoSuchFileError,
                                     QStringLiteral("No such file: %1").arg(path));
        return false;
    }
    // A link to a folder must take the QFile::remove() branch, since the recursive removal is
    // meant for real folders only.
    const bool removed = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively()
                                                            : QFile::remove(path);
    if (!removed && error)
        *error = platform::Error(platform::CocoaErrorDomain, kFileWriteUnknownError,
                                 QStringLiteral("Could not remove %1").arg(path));
    return removed;
}

QString MRZWebCommonTool::fittingFileName(const QString &folder, const QString &name)
{
    // pathconf() gives -1 when it fails or knows no limit, hence the fallback.
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return shortenedFileName(name, limit > 0 ? qsizetype(limit) : 255);
}

QString MRZWebCommonTool::shortenedFileName(const QString &name, qsizetype maximumBytes)
{
    if (name.toUtf8().size() <= maximumBytes)
        return name;
    // An extension is kept when it is short: a dot that is not the first character, then at most
    // 16 characters.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && name.size() - dot <= 17 ? name.mid(dot) : QString();
    const qsizetype room = maximumBytes - extension.toUtf8().size();
    QString stem;
    qsizetype bytes = 0;
    // With a limit of 8 bytes, "abcdef.pdf" keeps ".pdf", which leaves room for 4 bytes and gives
    // "abcd.pdf".
    for (qsizetype i = 0; i < name.size() - extension.size(); ++i) {
        // A surrogate pair is one character: both halves or neither.
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const qsizetype size = QStringView(name).mid(i, length).toUtf8().size();
        if (bytes + size > room)
            break;
        stem += QStringView(name).mid(i, length);
        bytes += size;
        i += length - 1;
    }
    return stem + extension;
}
