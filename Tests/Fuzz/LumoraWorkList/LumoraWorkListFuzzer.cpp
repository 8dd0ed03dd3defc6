#include "Viewer/KXWorkListManager.h"

#include <cstdlib>

// Any bytes as one of the organiser's work list files, read as a sample joined to a sample folder:
// reading never faults and no path of the work leads out of that folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = QStringLiteral("/Samples");
    const exhibo::KXWorkFileInfoPtr work = exhibo::KXWorkListManager::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), folder);
    if (!work || !work->isSample())
        return 0;
    const auto inside = [](const QString &path) { return path.isNull() || path.startsWith(folder + QLatin1Char('/')); };
    if (!inside(work->originalPath()) || (work->workFileInfo() && !inside(work->workFileInfo()->filePath())))
        std::abort();
    for (const exhibo::KXFileInfoPtr &source : work->imageFileInfos()) {
        if (!inside(source->filePath()))
            std::abort();
    }
    (void)work->monthString();
    return 0;
}
