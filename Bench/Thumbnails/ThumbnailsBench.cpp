// Thumbnails of 4000 × 3000 JPEGs with EXIF orientations: Lumora's thumbnail cache (ThumbnailWorker)
// beside vipsthumbnail and ImageMagick (its -thumbnail operation in the batch form, mogrify, with
// -auto-orient), each as a whole process over the same files in the same run, for 25, 100 and 400
// pictures. Time is the process's wall time; memory is its peak resident size as the kernel counts
// it for that process (wait4). Prints the table and the ratios:
//   build-bench/Bench/Thumbnails/ThumbnailsBench [--sizes 25,100,400]
// Goals: faster than ImageMagick, at least 0.7 of vips's speed, memory flat in the number of pictures.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The size of a picture as it is seen upright; picture() swaps the two for those stored on their
// side.
constexpr int Width = 4000;
constexpr int Height = 3000;
// Larger sets reuse these through links, so a set of 400 holds each picture four times and the
// costly generation does not grow.
constexpr int DistinctPictures = 100;

// Inserts a segment with the orientation after the JPEG's first two bytes and leaves the image
// data as it is. Orientation 1 is the upright default, so such a picture is returned unchanged.
QByteArray exifOrientation(const QByteArray &jpeg, int orientation)
{
    if (orientation <= 1)
        return jpeg;
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01", 18);
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(6, '\0');
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length goes in high byte first and counts its own two bytes. The payload is 6 + 26 = 32
    // bytes, so 34 is written, as 0 and 34.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xFF);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// A photograph-like picture (gradients and shapes, a different one per n), stored with an orientation.
QByteArray picture(int n)
{
    // Picked by n % 4, so every set of four or more pictures has all four, and half of the
    // pictures are stored on their side.
    const int orientations[] = {1, 6, 3, 8};
    const int orientation = orientations[n % 4];
    // Orientations 6 and 8 are quarter turns. Storing these pictures as 3000 x 4000 makes them
    // 4000 x 3000 once a tool has turned them, like the rest.
    const bool turned = orientation == 6 || orientation == 8;
    QImage image(turned ? Height : Width, turned ? Width : Height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Colours and positions depend on n alone, so every run of the benchmark works on the same
    // pictures.
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor::fromHsv(n * 37 % 360, 140, 240));
    gradient.setColorAt(1, QColor::fromHsv(n * 91 % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((n * 13 + i * 29) % 360, 180, 200, 160));
        painter.setPen(Qt::NoPen);
        // The remainder keeps each centre inside the image, whichever way round it is stored.
        const int x = (n * 131 + i * 977) % image.width();
        const int y = (n * 71 + i * 613) % image.height();
        painter.drawEllipse(QPoint(x, y), 80 + i * 9, 60 + i * 7);
    }
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return exifOrientation(jpeg, orientation);
}

// The initial values describe a failed run. runProcess returns them as they are when the fork or
// the wait fails.
struct Run
{
    double seconds = 0;
    double peakMB = 0;
    bool ok = false;
};

// Runs the program as a child and measures it; HOME is set for it.
Run runProcess(const QStringList &argv, const QString &home)
{
    std::vector<QByteArray> bytes;
    for (const QString &arg : argv)
        bytes.push_back(QFile::encodeName(arg));
    std::vector<char *> args;
    // The pointers lead into bytes, which has to stay alive and unchanged until execv; the null
    // added below ends the list for it.
    for (QByteArray &b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);
    const QByteArray homeValue = QFile::encodeName(home);
    std::fflush(nullptr); // the child inherits no buffered output
    // Started before the fork, so the time includes starting the process, for each tool alike.
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // Set in the child alone; this process keeps its own environment.
        setenv("HOME", homeValue.constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The tools' output is thrown away so that it does not mix with the table. The codes 126
        // and 127 mark a child that never became the program, and both make ok false. _exit leaves
        // the exit handlers inherited from the parent unrun.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return {};
    Run run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    // Linux gives the peak in KiB, hence the division.
    run.peakMB = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

QString program(const QString &name)
{
    // The real tools only, never a stand-in earlier on the PATH.
    for (const QString &folder : {QStringLiteral("/usr/bin"), QStringLiteral("/bin")}) {
        const QString path = folder + QLatin1Char('/') + name;
        // An empty result means that neither folder has the tool, and its cells then read
        // "missing".
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before the application object is created, which chooses its platform plugin
    // then; without a display the default one could not start.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QList<int> sizes{25, 100, 400};
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--sizes"));
    // Without a value after --sizes the three default sizes stay.
    if (at >= 0 && at + 1 < arguments.size()) {
        sizes.clear();
        for (const QString &size : arguments.at(at + 1).split(QLatin1Char(',')))
            sizes.append(size.toInt());
    }
    // The worker is expected in the same folder as this program.
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/ThumbnailWorker");
    const QString vips = program(QStringLiteral("vipsthumbnail"));
    const QString mogrify = program(QStringLiteral("mogrify"));

    QTemporaryDir work;
    const QString originals = work.filePath(QStringLiteral("originals"));
    QDir().mkpath(originals);
    std::fprintf(stderr, "Generating %d pictures of %d x %d...\n", DistinctPictures, Width, Height);
    for (int n = 0; n < DistinctPictures; ++n) {
        QFile file(QStringLiteral("%1/p%2.jpg").arg(originals).arg(n, 3, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(picture(n)) <= 0)
            return 1;
    }

    std::printf("%-8s %12s %12s %12s %10s %10s %10s %10s %10s\n", "pictures", "Lumora s", "vips s", "IM s",
                "Lumora MB", "vips MB", "IM MB", "vips/Lum", "IM/Lum");
    for (const int size : std::as_const(sizes)) {
        // The same files for every tool: beyond the distinct pictures, links to them.
        const QString set = work.filePath(QStringLiteral("set%1").arg(size));
        QDir().mkpath(set);
        QStringList files;
        for (int i = 0; i < size; ++i) {
            const QString file = QStringLiteral("%1/f%2.jpg").arg(set).arg(i, 4, 10, QLatin1Char('0'));
            // File number 123 gets picture 23, so f0123.jpg leads to p023.jpg.
            const QString original = QStringLiteral("%1/p%2.jpg").arg(originals).arg(i % DistinctPictures, 3, 10, QLatin1Char('0'));
            // A hard link costs no space and no copying; the copy is for file systems that refuse
            // one.
            if (::link(QFile::encodeName(original).constData(), QFile::encodeName(file).constData()) != 0)
                QFile::copy(original, file);
            files.append(file);
        }
        const QString out = work.filePath(QStringLiteral("out%1").arg(size));
        // Gives each tool an empty folder, so that no output of an earlier run is found and
        // reused.
        const auto fresh = [&](const QString &name) {
            const QString folder = out + QLatin1Char('/') + name;
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            return folder;
        };
        // The folder is the worker's HOME, so its cache starts empty and every picture has to be
        // decoded. The count below looks for the thumbnails under this same folder.
        const Run ours = runProcess(QStringList{worker} + files, fresh(QStringLiteral("lumora")));
        // No value means the tool is not installed, which is kept apart from a run that failed.
        std::optional<Run> vipsRun;
        if (!vips.isEmpty())
            vipsRun = runProcess(QStringList{vips, QStringLiteral("--size"), QStringLiteral("640x480"), QStringLiteral("-o"),
                                             fresh(QStringLiteral("vips")) + QStringLiteral("/%s.jpg[Q=100]")} + files, work.path());
        std::optional<Run> magick;
        // With -path the results go to another folder. mogrify otherwise writes over its input,
        // and the inputs here are links to the originals that the later sizes still need.
        if (!mogrify.isEmpty())
            magick = runProcess(QStringList{mogrify, QStringLiteral("-path"), fresh(QStringLiteral("im")), QStringLiteral("-auto-orient"),
                                            QStringLiteral("-thumbnail"), QStringLiteral("640x480"), QStringLiteral("-quality"),
                                            QStringLiteral("100")} + files, work.path());
        const auto cell = [](const std::optional<Run> &run, bool memory) {
            if (!run)
                return QStringLiteral("missing");
            if (!run->ok)
                return QStringLiteral("failed");
            return QString::number(memory ? run->peakMB : run->seconds, 'f', memory ? 1 : 3);
        };
        const auto ratio = [&ours](const std::optional<Run> &run) {
            // The tool's time divided by ours: 6 s against 5 s gives 1.20. A dash stands in when
            // either run has no usable time.
            return run && run->ok && ours.ok && ours.seconds > 0 ? QString::number(run->seconds / ours.seconds, 'f', 2)
                                                                   : QStringLiteral("-");
        };
        std::printf("%-8d %12s %12s %12s %10s %10s %10s %10s %10s\n", size, qPrintable(cell(ours, false)),
                    qPrintable(cell(vipsRun, false)), qPrintable(cell(magick, false)), qPrintable(cell(ours, true)),
                    qPrintable(cell(vipsRun, true)), qPrintable(cell(magick, true)), qPrintable(ratio(vipsRun)),
                    qPrintable(ratio(magick)));
        std::fflush(stdout);
        // Counted before the folder is removed below. A difference is reported on stderr alone, so
        // the table and the exit code stay as they are.
        const int thumbnails = int(QDir(out + QStringLiteral("/lumora/Library/Caches/Morva/ork.morva.Exhibo/caches"))
                                       .entryList({QStringLiteral("*.jpg")}, QDir::Files).size());
        if (thumbnails != size)
            std::fprintf(stderr, "Lumora wrote %d thumbnails of %d\n", thumbnails, size);
        QDir(out).removeRecursively();
        // Removes the links only; the originals keep their own names and serve the next size.
        QDir(set).removeRecursively();
    }
    std::printf("vips/Lum and IM/Lum: the tool's time over Lumora's (above 1: Lumora is faster); goals: IM/Lum > 1, "
                "vips/Lum >= 0.7.\n");
    return 0;
}
