// Paints the stand-in organiser's pictures at build time: photographs of its own (landscapes of
// gradients, a sun and hills), 1600 × 1200 JPEGs, some stored turned with an EXIF orientation as
// cameras do, and the works' files and thumbnails.
// Usage: FernlyPictures OUTPUT_FOLDER

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>

namespace {

// The arguments alone decide the picture, so repeated runs paint the same one. Seed 1, for
// example, gives a sky from hue 237 to hue 83 and a sun at 0.35 of the width, which is 560 of 1600
// pixels.
QImage landscape(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv((200 + seed * 37) % 360, 120, 250));
    sky.setColorAt(1, QColor::fromHsv((30 + seed * 53) % 360, 90, 255));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 240, 180));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(width * (0.2 + 0.15 * (seed % 4)), height * 0.28), height * 0.09, height * 0.09);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        hills.moveTo(0, height);
        // The step must not be zero, so the width has to be at least 16. Widths of 1600 and 400
        // give steps of 100 and 25, and both land exactly on the right edge.
        for (int x = 0; x <= width; x += width / 16) {
            const double wave = std::sin((x / double(width)) * (3 + layer + seed) + seed);
            // The layers' base lines lie at 0.55, 0.67 and 0.79 of the height, drawn from back to
            // front so that nearer hills cover farther ones.
            hills.lineTo(x, height * (0.55 + 0.12 * layer) + wave * height * 0.06);
        }
        hills.lineTo(width, height);
        hills.closeSubpath();
        painter.setBrush(QColor::fromHsv((100 + seed * 29 + layer * 15) % 360, 140 + layer * 30, 170 - layer * 40));
        painter.drawPath(hills);
    }
    return image;
}

// As a camera stores a picture taken turned: the pixels turned back, with the orientation that
// turns them upright again.
QImage stored(const QImage &upright, int orientation)
{
    switch (orientation) {
    case 3: return upright.transformed(QTransform().rotate(180));
    // Orientation 6 has a viewer turn the image 90 degrees clockwise, so the pixels are turned the
    // other way here, and 1600 × 1200 is stored as 1200 × 1600.
    case 6: return upright.transformed(QTransform().rotate(-90));
    case 8: return upright.transformed(QTransform().rotate(90));
    default: return upright;
    }
}

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    if (orientation <= 1)
        return jpeg;
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01", 18);
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(6, '\0');
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The segment length is big-endian and counts its own two bytes but not the marker: a 32-byte
    // payload gives 34.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xFF);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// The JPEG is encoded in memory first, because the orientation segment has to go in directly after
// the two-byte start marker.
bool writeJpeg(const QString &path, const QImage &upright, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!stored(upright, orientation).save(&buffer, "JPEG", 88))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(withOrientation(jpeg, orientation)) > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when the application object is made, so this has to come first;
    // "offscreen" lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: FernlyPictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    bool written = true;
    const int orientations[] = {1, 6, 3};
    // The call stands left of &&, so the remaining pictures are still written after one fails,
    // while the failure stays in the result.
    for (int n = 1; n <= 3; ++n)
        written = writeJpeg(folder.filePath(QStringLiteral("picture%1.jpg").arg(n)), landscape(1600, 1200, n), orientations[n - 1]) && written;
    // A thumbnail shares its work's seed, 11 or 12, and so shows the same scene at a quarter of
    // the width and height.
    for (int n = 1; n <= 2; ++n) {
        written = writeJpeg(folder.filePath(QStringLiteral("work%1.jpg").arg(n)), landscape(1600, 1200, 10 + n), 1) && written;
        written = writeJpeg(folder.filePath(QStringLiteral("work%1_thumb.jpg").arg(n)), landscape(400, 300, 10 + n), 1) && written;
    }
    return written ? 0 : 1;
}
