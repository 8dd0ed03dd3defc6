/*
 * Writes the input to an archive file, attaches it at a mount point and walks everything unpacked
 * there, aborting on an entry that breaks the rules below. Detach runs after every attempt, even a
 * refused one, so it must also succeed on a point with nothing attached. The temporary folder is
 * shared by all runs in the process, so leftovers would reach the next input.
 */
#include "Platform/DiskImage.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

// Any bytes as an image: attaching never faults, what it unpacks is only plain files, folders and
// links that stay inside the mount point, and detaching leaves nothing behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("image.tar"));
    const QString point = dir.filePath(QStringLiteral("Volumes/Point"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    if (platform::DiskImage::attach(image, point)) {
        // The trailing slash keeps a sibling such as "Point2" from passing as inside "Point".
        const QString inside = QFileInfo(point).canonicalFilePath() + QLatin1Char('/');
        QDirIterator it(point, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st;
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || (st.st_mode & (S_ISUID | S_ISGID)))
                std::abort();
            if (S_ISLNK(st.st_mode)) {
                const QString target = QFileInfo(path).canonicalFilePath();
                if (!target.isEmpty() && !target.startsWith(inside))
                    std::abort();
            } else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
                std::abort();
            }
        }
    }
    // An empty folder counts 2, for "." and "..", and a missing one counts 0.
    if (!platform::DiskImage::detach(point) || QDir(dir.filePath(QStringLiteral("Volumes"))).count() > 2)
        std::abort();
    return 0;
}
