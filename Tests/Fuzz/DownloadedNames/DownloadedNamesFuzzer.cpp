#include "MRZMVURLDownload/MRZWebCommonTool.h"

#include "Platform/URLResponse.h"

#include <cstdlib>

// Any bytes as a Content-Disposition header: the name taken from it is a plain name that stays in
// its folder, and shortened it fits a file name and keeps whole characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray header = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = platform::URLResponse::plainFileName(platform::URLResponse::dispositionFileName(header));
    if (name.isEmpty())
        return 0;
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        std::abort();
    const QString shortened = MRZWebCommonTool::shortenedFileName(name, 255);
    if (shortened.toUtf8().size() > 255 || shortened.isEmpty() || !name.startsWith(shortened.left(1)))
        std::abort();
    if (shortened.back().isHighSurrogate() && !name.endsWith(shortened))
        std::abort();
    return 0;
}
