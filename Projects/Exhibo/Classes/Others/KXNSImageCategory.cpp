/*
 * Scales, mirrors, turns and decodes pictures, each function giving back a new image and keeping
 * no state. Decoding is the longest path: the size and orientation are read from the file's
 * header, the picture is shrunk in the decoder or afterwards, and the small result is turned
 * upright last. resizedSize() does the arithmetic for both shrinking steps. A null image stands
 * for failure, except in newExifOrientedImage(), where it can also mean that nothing had to be
 * turned.
 */
#include "Others/KXNSImageCategory.h"

#include "Platform/Bundle.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace exhibo {

namespace {

int exifValueOf(QImageIOHandler::Transformations transformation)
{
    // Qt's flags are mapped to the EXIF numbers that newExifOrientedImage() switches on, so the
    // two tables must stay in step. No transformation, like an unknown combination, becomes 1.
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

} // namespace

QImage KXNSImageCategory::commonImageNamed(const QString &fileName)
{
    // A name with a slash is refused, so the path built below stays directly inside the resources
    // folder.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return QImage();
    const QString path = platform::Bundle::mainBundle().resourcePath() + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return QImage();
    return QImage(path);
}

// For 4000 × 3000 into 800 × 800, the width gives 800 × 600 first. Fitting keeps that, since 600
// is within 800; filling sees 800 > 600 and goes by the height, giving 1067 × 800.
QSize KXNSImageCategory::resizedSize(const QSize &size, qreal width, qreal height, Gravity gravity)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0)
        return size;
    qreal newWidth = width;
    qreal newHeight = width / w * h;
    const bool useHeight = gravity == Gravity::ResizeAspectFill ? height > newHeight : newHeight > height;
    if (useHeight) {
        newWidth = height / h * w;
        newHeight = height;
    }
    // Very flat or narrow pictures keep at least one pixel: 3000 × 2 fitted into 100 × 100 would
    // round to a height of 0.
    return QSize(qMax(1, qRound(newWidth)), qMax(1, qRound(newHeight)));
}

QImage KXNSImageCategory::resizeImage(const QImage &image, qreal width, qreal height, Gravity gravity)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return image;
    const QSize target = resizedSize(image.size(), width, height, gravity);
    if (target == image.size())
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage KXNSImageCategory::reflectionImageWithHeightRate(const QImage &image, qreal rate)
{
    if (image.isNull())
        return QImage();
    const int w = image.width();
    const int h = image.height();
    // The bound keeps the band inside the image for rates below 0 or above 1. With height 200 and
    // rate 0.25 it is 50 rows, 150 to 199.
    const int band = qBound(0, int(h * rate), h);
    // The mask in y-up terms: alpha 0.5 at the bottom edge to 1.0 at the band's top, opaque above.
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        // Source mode replaces the opaque black. The default mode would blend the half-transparent
        // gradient over it and leave the mask opaque everywhere.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (band > 0) {
            QLinearGradient gradient(0, h, 0, h - band);
            gradient.setColorAt(0, QColor(0, 0, 0, 128));
            gradient.setColorAt(1, QColor(0, 0, 0, 255));
            painter.fillRect(QRect(0, h - band, w, band), gradient);
        }
    }
    QImage result = mask;
    {
        QPainter painter(&result);
        // SourceOut keeps the image in proportion to what the mask lacks in alpha: about half at
        // the bottom edge, nothing where the mask is opaque.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOut);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return result;
}

bool KXNSImageCategory::isNeedSizeReplaceAtValue(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

QImage KXNSImageCategory::newExifOrientedImage(const QImage &image, int orientation)
{
    if (image.isNull())
        return QImage();
    // In top-left image coordinates: x' = m11·x + m21·y, y' = m12·x + m22·y, then moved into view.
    QTransform transform;
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    case 5: transform = QTransform(0, 1, 1, 0, 0, 0); break;   // transpose
    case 6: transform = QTransform(0, 1, -1, 0, 0, 0); break;  // a quarter turn clockwise
    case 7: transform = QTransform(0, -1, -1, 0, 0, 0); break; // transverse
    case 8: transform = QTransform(0, -1, 1, 0, 0, 0); break;  // a quarter turn counter-clockwise
    default: return QImage();
    }
    // Quarter turns and transposes move whole pixels, so no smoothing is needed; transformed()
    // also shifts the result back into view.
    return image.transformed(transform, Qt::FastTransformation);
}

int KXNSImageCategory::exifOrientation(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Only the header is needed here; the picture itself is not decoded.
    reader.setAutoTransform(false);
    return exifValueOf(reader.transformation());
}

QImage KXNSImageCategory::decodeFittedImage(const QByteArray &bytes, int maxWidth, int maxHeight)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    // With automatic turning on, read() would give an upright image and newExifOrientedImage()
    // would turn it a second time.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(DecodeAllocationLimitMB);
    const QSize size = reader.size();
    const int orientation = exifValueOf(reader.transformation());
    // A reader that cannot tell the size beforehand gives an invalid one; the picture is then
    // decoded in full and shrunk after reading.
    if (size.isValid() && (size.width() > maxWidth || size.height() > maxHeight)) {
        // Decoded at the fitted size: the JPEG reader scales in the decoder.
        reader.setScaledSize(resizedSize(size, maxWidth, maxHeight, Gravity::ResizeAspect));
    }
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    if (image.width() > maxWidth || image.height() > maxHeight)
        image = resizeImage(image, maxWidth, maxHeight, Gravity::ResizeAspect);
    const QImage oriented = newExifOrientedImage(image, orientation);
    // Orientation 1 gives a null result, which means the decoded image is already upright.
    return oriented.isNull() ? image : oriented;
}

} // namespace exhibo
