#include "Outside/UpdateFramework/WUDownloadInfo.h"

#include <cstdlib>

// Any bytes as the update service's answer: reading never faults, and what reads is whole (a
// 32-byte digest).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<WUDownloadInfo> info = WUDownloadInfo::infoWithData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (info && info->sha256().size() != 32)
        std::abort();
    return 0;
}
