#include "Share/Classes/KXMainAppStatus.h"

#include <cstdlib>

// Any bytes as the photo organiser's status data: a status is read only from four bytes or more,
// and it is the one its own data form gives back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qint32> status = KXMainAppStatus::statusWithData(bytes);
    if (status.has_value() != (size >= 4))
        std::abort();
    if (status && KXMainAppStatus::statusWithData(KXMainAppStatus::dataWithStatus(*status)) != status)
        std::abort();
    return 0;
}
