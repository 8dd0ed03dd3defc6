#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace exhibo {

// Lumora's image functions (another set than VantoMenu's category of the same name): resizing with
// fit or fill, a fading reflection, EXIF orientation, decoding untrusted picture files at reduced
// size, and resource images.
class KXNSImageCategory
{
public:
    KXNSImageCategory() = delete;

    enum class Gravity {
        ResizeAspect,     // fit inside the target
        ResizeAspectFill, // cover the target
    };

    // The largest decoded image a picture may need, in megabytes; larger ones fail to decode.
    static constexpr int DecodeAllocationLimitMB = 256;

    // The file of that name in the main bundle's resources; null when it does not exist.
    static QImage commonImageNamed(const QString &fileName);

    // The image drawn at width W and the height that keeps its shape; then, with ResizeAspectFill,
    // at height H when that covers more, and otherwise at height H when it fits less. A 0-sized
    // image is answered as it is. The result may be larger than the image.
    static QImage resizeImage(const QImage &image, qreal width, qreal height, Gravity gravity);
    // The size resizeImage() gives.
    static QSize resizedSize(const QSize &size, qreal width, qreal height, Gravity gravity);

    // The image shown where a mask lets it through: half opacity at the bottom edge, fading to
    // none at height rate × height (truncated), nothing above.
    static QImage reflectionImageWithHeightRate(const QImage &image, qreal rate);

    // EXIF orientations 5 to 8 swap width and height.
    static bool isNeedSizeReplaceAtValue(int orientation);
    // The image turned upright for its EXIF orientation; null for orientations outside 2 ... 8
    // (the caller keeps the image as it is).
    static QImage newExifOrientedImage(const QImage &image, int orientation);

    // A picture file's bytes decoded to fit maxWidth × maxHeight (only shrunk, aspect kept; decoded
    // at reduced size where the format allows) and turned upright by its EXIF orientation. Null
    // when the bytes are no picture or would need more than the allocation limit.
    static QImage decodeFittedImage(const QByteArray &bytes, int maxWidth, int maxHeight);
    // The EXIF orientation (1 ... 8) of a picture's bytes; 1 when it has none.
    static int exifOrientation(const QByteArray &bytes);
};

} // namespace exhibo
