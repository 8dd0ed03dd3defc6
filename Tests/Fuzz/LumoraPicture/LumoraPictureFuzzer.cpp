#include "Others/KXNSImageCategory.h"
#include "Viewer/KXCacheManager.h"

#include <QBuffer>

#include <cstdlib>

// Any bytes as a picture file: the JPEG marker walk and the fitted, upright decode never fault, and
// a decoded picture never exceeds 640 × 480 (480 × 640 once turned).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    (void)exhibo::KXCacheManager::jpegPixelSize(&buffer);
    const QImage image = exhibo::KXNSImageCategory::decodeFittedImage(bytes, 640, 480);
    if (!image.isNull() && (qMax(image.width(), image.height()) > 640 || qMin(image.width(), image.height()) > 480))
        std::abort();
    return 0;
}
