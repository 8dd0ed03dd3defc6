#include "Viewer/KXImageListManager.h"

#include <cstdlib>

// Any bytes as the organiser's picture list: reading never faults, and every record read has a path
// that is absolute and clean, or none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    exhibo::KXListFormInfo formInfo;
    bool isSample = false;
    exhibo::KXFileInfoList records;
    exhibo::KXImageListManager::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
                                      &formInfo, &isSample, &records);
    for (const exhibo::KXFileInfoPtr &record : records) {
        const QString path = record->filePath();
        if (!path.isNull() && (!path.startsWith(QLatin1Char('/')) || path.contains(QStringLiteral("/../"))))
            std::abort();
    }
    return 0;
}
