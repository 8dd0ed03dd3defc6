/*
 * Tests how pictures are decoded, turned, scaled, loaded by workers and cached as thumbnails. Most
 * tests write pictures under the fixture's private root, wrap them in records and hand these to a
 * loader or a cache. Loading is asynchronous: the tests wait with spinUntil for a delegate count
 * or an empty pending list, then join the workers before checking that nothing more happened.
 * Expected sizes follow from a box of 640 × 480 pixels.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "Others/KXNSImageCategory.h"
#include "Others/KXSystemUtility.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXLoadImageManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <sys/stat.h>

using namespace exhibo;

namespace {

using Gravity = KXNSImageCategory::Gravity;

// Collects the reported records under a lock, so that a report may arrive on another thread while
// the test polls count().
struct LoaderDelegate : KXLoadImageManagerDelegate
{
    void didFinishLoading(KXLoadImageManager *, const KXFileInfoPtr &fileInfo) override
    {
        std::lock_guard lock(mutex);
        finished.append(fileInfo);
    }
    int count()
    {
        std::lock_guard lock(mutex);
        return int(finished.size());
    }
    std::mutex mutex;
    KXFileInfoList finished;
};

// Builds a record in memory without looking at the file, so it can also stand for a missing or
// broken picture. The parent matters for source images, whose cache names are built from it.
KXFileInfoPtr record(const QString &path, const QString &type = KXFileInfo::ImageType, int order = 1,
                     const QString &parent = QString())
{
    auto fileInfo = std::make_shared<KXFileInfo>();
    fileInfo->setFilePath(path);
    fileInfo->setImageType(type);
    fileInfo->setOrder(order);
    fileInfo->setParentInfo(parent);
    return fileInfo;
}

class LumoraImage : public LumoraFixture
{
protected:
    std::shared_ptr<LoaderDelegate> m_delegate = std::make_shared<LoaderDelegate>();
};

// The colour nearest a corner of the picture: its top-left quadrant is red, top-right green,
// bottom-left blue, bottom-right white.
QColor corner(const QImage &image, bool right, bool bottom)
{
    // Samples one pixel in from the edges; in a picture 40 wide that is x = 1 or x = 38.
    return image.pixelColor(right ? image.width() - 2 : 1, bottom ? image.height() - 2 : 1);
}

// JPEG coding and scaling shift colours a little, so each channel may be off by up to 59. That is
// still narrow enough to tell red, green, blue and white apart.
bool near(const QColor &a, Qt::GlobalColor b)
{
    const QColor c(b);
    return qAbs(a.red() - c.red()) < 60 && qAbs(a.green() - c.green()) < 60 && qAbs(a.blue() - c.blue()) < 60;
}

TEST_F(LumoraImage, ExifOrientationTurnsThePictureUpright)
{
    // Where the red (top-left) and green (top-right) corners of the stored picture end up.
    struct Case
    {
        // The flags name the corner where a colour is expected. For orientation 6 the stored
        // top-left ends at the top right and the stored top-right at the bottom right, as after a
        // quarter turn clockwise.
        int orientation;
        bool redRight, redBottom, greenRight, greenBottom;
    };
    const QList<Case> cases{
        {1, false, false, true, false}, {2, true, false, false, false}, {3, true, true, false, true},
        {4, false, true, true, true},   {5, false, false, false, true}, {6, true, false, true, true},
        {7, true, true, true, false},   {8, false, true, false, false},
    };
    for (const Case &c : cases) {
        QImage stored(40, 30, QImage::Format_RGB32);
        stored.fill(Qt::white);
        // Only the upper 15 of the 30 rows are coloured, red on the left and green on the right.
        // Two marked corners are enough to tell all eight orientations apart, mirrored ones
        // included.
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 40; ++x)
                stored.setPixelColor(x, y, x < 20 ? QColor(Qt::red) : QColor(Qt::green));
        }
        const QByteArray jpeg = jpegWithOrientation(stored, c.orientation);
        EXPECT_EQ(KXNSImageCategory::exifOrientation(jpeg), c.orientation);
        const QImage upright = KXNSImageCategory::decodeFittedImage(jpeg, 640, 480);
        // Orientations 5 to 8 exchange width and height, so 40 × 30 becomes 30 × 40. The picture
        // is smaller than the box and is expected to keep its size, not to be enlarged.
        const bool swapped = KXNSImageCategory::isNeedSizeReplaceAtValue(c.orientation);
        EXPECT_EQ(upright.size(), swapped ? QSize(30, 40) : QSize(40, 30)) << c.orientation;
        EXPECT_TRUE(near(corner(upright, c.redRight, c.redBottom), Qt::red)) << c.orientation;
        EXPECT_TRUE(near(corner(upright, c.greenRight, c.greenBottom), Qt::green)) << c.orientation;
    }
    // Null is the answer both for 1, where there is nothing to turn, and for 9, which lies outside
    // the range. A caller has to go on with its own image then.
    EXPECT_TRUE(KXNSImageCategory::newExifOrientedImage(QImage(4, 3, QImage::Format_RGB32), 1).isNull());
    EXPECT_TRUE(KXNSImageCategory::newExifOrientedImage(QImage(4, 3, QImage::Format_RGB32), 9).isNull());
}

TEST_F(LumoraImage, ResizeFitsOrFills)
{
    struct Case
    {
        QSize size;
        Gravity gravity;
        QSize expected;
    };
    // Fitting takes the smaller of the two scales and filling the larger. For 100 × 50 these are
    // 6.4 and 9.6, giving 640 × 320 and 960 × 480. Small pictures are enlarged, and filling does
    // not crop what sticks out of the box: 480 × 640 becomes 640 × 853, rounded from 853.3.
    const QList<Case> cases{
        {{100, 50}, Gravity::ResizeAspect, {640, 320}},   {{100, 50}, Gravity::ResizeAspectFill, {960, 480}},
        {{4000, 3000}, Gravity::ResizeAspect, {640, 480}}, {{480, 640}, Gravity::ResizeAspect, {360, 480}},
        {{480, 640}, Gravity::ResizeAspectFill, {640, 853}},
    };
    for (const Case &c : cases) {
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_EQ(KXNSImageCategory::resizeImage(image, 640, 480, c.gravity).size(), c.expected) << c.size.width();
    }
    EXPECT_TRUE(KXNSImageCategory::resizeImage(QImage(), 640, 480, Gravity::ResizeAspect).isNull());
}

TEST_F(LumoraImage, ReflectionFadesOverItsBand)
{
    QImage image(20, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A rate of 0.25 on 200 rows makes a band of 50 rows, 150 to 199. The result keeps the full
    // height, transparent above the band.
    const QImage reflection = KXNSImageCategory::reflectionImageWithHeightRate(image, 0.25);
    ASSERT_EQ(reflection.size(), image.size());
    EXPECT_NEAR(reflection.pixelColor(10, 199).alpha(), 127, 6) << "half at the bottom edge";
    // Row 175 is halfway through the band, so its alpha should be around 64. The wide limits only
    // ask for a value clearly between both ends.
    EXPECT_GT(reflection.pixelColor(10, 175).alpha(), 20);
    EXPECT_LT(reflection.pixelColor(10, 175).alpha(), 110);
    EXPECT_EQ(reflection.pixelColor(10, 149).alpha(), 0) << "nothing above the band";
    EXPECT_EQ(reflection.pixelColor(10, 0).alpha(), 0);
}

TEST_F(LumoraImage, JpegSizeFromMarkers)
{
    const QString jpeg = writeJpeg("~/p/a.jpg", 641, 480, 6);
    // The size is the stored one: orientation 6 does not exchange width and height here.
    EXPECT_EQ(KXCacheManager::jpegPixelSizeAtPath(jpeg), QSize(641, 480));
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        // QImage::save has no switch for progressive output, so this one goes through
        // QImageWriter.
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        QImage image(700, 500, QImage::Format_RGB32);
        image.fill(Qt::red);
        writer.write(image);
    }
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Each entry has to give the size 0 × 0. The cut one ends after the marker, the length, the
    // precision and the first byte of the height. A segment length counts its own two bytes, so 0
    // is impossible and must not send the reader backwards or round in a loop.
    const QList<std::pair<const char *, QByteArray>> cases{
        {"empty", QByteArray()},
        {"not a JPEG", "GIF89a"},
        {"cut inside the frame header", bytes.left(bytes.indexOf("\xFF\xC0") + 6)},
        {"progressive", progressive},
        {"end of image first", QByteArray("\xFF\xD8\xFF\xD9", 4)},
        {"segment length 0", QByteArray("\xFF\xD8\xFF\xE0\x00\x00", 6)},
    };
    for (const auto &[name, data] : cases) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(KXCacheManager::jpegPixelSize(&buffer), QSize(0, 0)) << name;
    }
    EXPECT_EQ(KXCacheManager::jpegPixelSizeAtPath(m_root.path("~/none.jpg")), QSize(0, 0));
}

TEST_F(LumoraImage, LoaderShrinksTurnsAndReportsEachRecord)
{
    const KXFileInfoPtr big = record(writeJpeg("~/p/big.jpg", 4000, 3000, 6));
    const KXFileInfoPtr png = record(writePng("~/p/wide.png", 1280, 480));
    const KXFileInfoPtr broken = record(m_root.write("~/p/broken.jpg", "no picture"));
    const KXFileInfoPtr missing = record(m_root.path("~/p/missing.jpg"));
    auto loader = KXLoadImageManager::create(m_delegate, false);
    // Five entries but four distinct records, as big is listed twice.
    loader->loadFileInfos({big, png, broken, missing, big});
    ASSERT_TRUE(spinUntil([&] { return m_delegate->count() == 4; }));
    // The count reached 4 already; joining gives a wrongly started second load of big the time to
    // show up.
    KXWorkerThreads::joinAll();
    EXPECT_EQ(m_delegate->count(), 4) << "a record given twice is loaded once";
    EXPECT_EQ(big->imageLoadResult(), KXFileInfo::Loaded);
    // The box applies to the stored picture, before turning: 4000 × 3000 shrinks to 640 × 480 and
    // then turns into 480 × 640. The PNG is halved, from 1280 × 480 to 640 × 240.
    EXPECT_EQ(big->imageData().size(), QSize(480, 640));
    EXPECT_EQ(png->imageData().size(), QSize(640, 240));
    EXPECT_EQ(broken->imageLoadResult(), KXFileInfo::LoadFailed);
    EXPECT_EQ(missing->imageLoadResult(), KXFileInfo::LoadFailed) << "a file that cannot be opened is reported";
    EXPECT_EQ(loader->queueCount(), 0);

    loader->loadFileInfos({big});
    KXWorkerThreads::joinAll();
    EXPECT_EQ(m_delegate->count(), 4) << "a loaded record is not loaded again";

    // The new list states what to keep. A loaded record that is not on it loses its image and can
    // be loaded again later; one that is on it stays as it was.
    loader->updateQueue({png});
    EXPECT_TRUE(big->imageData().isNull());
    EXPECT_EQ(big->imageLoadResult(), KXFileInfo::NotLoaded);
    EXPECT_EQ(png->imageLoadResult(), KXFileInfo::Loaded);
}

TEST_F(LumoraImage, UpdateQueueWithNothingStopsEveryLoad)
{
    KXFileInfoList records;
    for (int i = 0; i < 6; ++i)
        records.append(record(writeJpeg(QStringLiteral("~/p/%1.jpg").arg(i), 2000, 1500)));
    auto loader = KXLoadImageManager::create(m_delegate, false);
    loader->loadFileInfos(records);
    // Follows the load at once, so some records may still be waiting while others are already
    // being read.
    loader->updateQueue({});
    KXWorkerThreads::joinAll();
    EXPECT_EQ(loader->queueCount(), 0);
    EXPECT_TRUE(loader->loadedList().isEmpty());
    for (const KXFileInfoPtr &r : records) {
        // Which of the two states a record ends in depends on how far its load had come. Neither
        // may keep an image.
        EXPECT_TRUE(r->imageLoadResult() == KXFileInfo::Dequeued || r->imageLoadResult() == KXFileInfo::NotLoaded);
        EXPECT_TRUE(r->imageData().isNull());
    }
}

TEST_F(LumoraImage, CancelStopsTheLoaderForGood)
{
    const KXFileInfoList records{record(writeJpeg("~/p/a.jpg", 800, 600)), record(writeJpeg("~/p/b.jpg", 800, 600))};
    auto loader = KXLoadImageManager::create(m_delegate, false);
    loader->loadFileInfos(records);
    // Waits for both loads, so that the cancel below meets finished records and not running ones.
    ASSERT_TRUE(spinUntil([&] { return m_delegate->count() == 2; }));
    loader->cancelLoad();
    EXPECT_TRUE(loader->loadedList().isEmpty());
    for (const KXFileInfoPtr &r : records) {
        EXPECT_EQ(r->imageLoadResult(), KXFileInfo::NotLoaded);
        // This differs from updateQueue, which also drops the images of the records it removes.
        EXPECT_FALSE(r->imageData().isNull()) << "loaded records keep their images";
    }
    loader->loadFileInfos({record(writeJpeg("~/p/c.jpg", 80, 60))});
    KXWorkerThreads::joinAll();
    EXPECT_EQ(loader->queueCount(), 0);
    EXPECT_EQ(m_delegate->count(), 2) << "a cancelled loader loads nothing more";
}

TEST_F(LumoraImage, APipeNamedByAListFailsAtOnce)
{
    // Reading a pipe would wait for a writer for good, and hold its worker (and the program's end).
    const QString path = m_root.path("~/p/pipe.jpg");
    // m_root.path only answers a path, so the folder has to be made before the pipe can be created
    // in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    auto loader = KXLoadImageManager::create(m_delegate, false);
    const KXFileInfoPtr pipe = record(path);
    loader->loadFileInfos({pipe});
    // The explicit limit makes a blocked read show as a failed test instead of a long wait.
    ASSERT_TRUE(spinUntil([&] { return m_delegate->count() == 1; }, 5000));
    EXPECT_EQ(pipe->imageLoadResult(), KXFileInfo::LoadFailed);
    // The size reader opens the same kind of paths and must refuse a pipe as well.
    EXPECT_EQ(KXCacheManager::jpegPixelSizeAtPath(path), QSize(0, 0));
}

TEST_F(LumoraImage, LoaderReadsTheCacheFileWhenAsked)
{
    const KXFileInfoPtr picture = record(writeJpeg("~/p/big.jpg", 1600, 1200), KXFileInfo::ImageType, 7);
    ASSERT_TRUE(KXCacheManager::createCacheFolder());
    // The cached picture has a size the original could not produce: 1600 × 1200 would load as 640
    // × 480. The size therefore shows which file was read.
    QImage cached(64, 48, QImage::Format_RGB32);
    cached.fill(Qt::yellow);
    ASSERT_TRUE(KXCacheManager::saveCacheImage(cached, KXCacheManager::cachePath(*picture)));
    // The second argument makes the loader look for the cache file; the other tests pass false.
    auto loader = KXLoadImageManager::create(m_delegate, true);
    loader->loadFileInfos({picture});
    ASSERT_TRUE(spinUntil([&] { return m_delegate->count() == 1; }));
    EXPECT_EQ(picture->imageData().size(), QSize(64, 48));
}

TEST_F(LumoraImage, CacheFileNames)
{
    const QString folder = KXSystemUtility::cacheFolderPath();
    // A picture is named by its order alone, a source image by its parent and order. Orders repeat
    // from work to work, so without the parent two works would share a file.
    EXPECT_EQ(KXCacheManager::cachePath(*record("/a", KXFileInfo::ImageType, 12)), folder + "12.jpg");
    EXPECT_EQ(KXCacheManager::cachePath(*record("/a", KXFileInfo::SourceImageType, 3, "WorkList001")),
              folder + "WorkList001_3.jpg");
    // No name is given for another type, nor for a parent holding a path, which could lead out of
    // the cache folder.
    EXPECT_TRUE(KXCacheManager::cachePath(*record("/a", "work", 3)).isNull());
    EXPECT_TRUE(KXCacheManager::cachePath(*record("/a", KXFileInfo::SourceImageType, 3, "../x")).isNull());
}

TEST_F(LumoraImage, CacheOrders)
{
    KXFileInfoList five;
    for (int i = 1; i <= 5; ++i)
        five.append(record("/p", KXFileInfo::ImageType, i));
    QList<int> orders;
    for (const KXFileInfoPtr &r : KXImageListCacheManager::cacheOrder(five))
        orders.append(r->order());
    // The order alternates between the two ends, because a cyclic show can be left in either
    // direction from its first picture: first, last, second, second to last, middle.
    EXPECT_EQ(orders, (QList<int>{1, 5, 2, 4, 3}));

    // Works A (2 sources), B (1), C (3).
    KXFileInfoList sources{record("/p", KXFileInfo::SourceImageType, 1, "A"), record("/p", KXFileInfo::SourceImageType, 2, "A"),
                           record("/p", KXFileInfo::SourceImageType, 1, "B"), record("/p", KXFileInfo::SourceImageType, 1, "C"),
                           record("/p", KXFileInfo::SourceImageType, 2, "C"), record("/p", KXFileInfo::SourceImageType, 3, "C")};
    QStringList names;
    for (const KXFileInfoPtr &r : KXWorkListCacheManager::cacheOrder(sources))
        names.append(r->parentInfo() + QString::number(r->order()));
    // Whole works alternate in the same way: A, then C from the end, then B. A work reached from
    // the end has its sources reversed, as they would appear when going backwards.
    EXPECT_EQ(names, (QStringList{"A1", "A2", "C3", "C2", "C1", "B1"}));
}

TEST_F(LumoraImage, CacheWritesThumbnailsOfLargeBaselineJpegsOnly)
{
    const KXFileInfoList records{
        record(writeJpeg("~/p/turned.jpg", 4000, 3000, 6), KXFileInfo::ImageType, 1),
        record(writeJpeg("~/p/exact.jpg", 640, 480), KXFileInfo::ImageType, 2),
        record(writeJpeg("~/p/wider.jpg", 641, 480), KXFileInfo::ImageType, 3),
        record(writePng("~/p/big.png", 2000, 2000), KXFileInfo::ImageType, 4),
    };
    auto cache = KXImageListCacheManager::create();
    cache->load(records);
    // An empty pending list may still leave a worker finishing its last file, hence the join after
    // it.
    ASSERT_TRUE(spinUntil([&] { return cache->pendingList().isEmpty(); }));
    KXWorkerThreads::joinAll();
    const QString folder = KXSystemUtility::cacheFolderPath();
    // The cache fits the picture after turning it: 3000 × 4000 scales by 0.12 to 360 × 480. The
    // loader, which fits first, gets 480 × 640 from the same file.
    EXPECT_EQ(QImageReader(folder + "1.jpg").size(), QSize(360, 480));
    // A picture that just fits the box needs no thumbnail. One pixel more is enough for one: 641 ×
    // 480 becomes 640 × 479, rounded from 479.25.
    EXPECT_FALSE(QFile::exists(folder + "2.jpg"));
    EXPECT_EQ(QImageReader(folder + "3.jpg").size(), QSize(640, 479));
    EXPECT_FALSE(QFile::exists(folder + "4.jpg"));
    // The name used while writing must be gone once the thumbnail is in place.
    EXPECT_FALSE(QFile::exists(folder + "temp1.jpg"));
    for (const KXFileInfoPtr &r : records)
        EXPECT_TRUE(r->imageData().isNull()) << "the display records are never touched";

    cache->deleteCache();
    EXPECT_FALSE(QFile::exists(folder));
}

TEST_F(LumoraImage, CachePauseRestartAndRemove)
{
    KXFileInfoList sources;
    for (const char *work : {"WorkList001", "WorkList002", "WorkList003"}) {
        for (int n = 1; n <= 2; ++n)
            sources.append(record(writeJpeg(QStringLiteral("~/p/%1_%2.jpg").arg(work).arg(n), 1600, 1200),
                                  KXFileInfo::SourceImageType, n, work));
    }
    auto cache = KXWorkListCacheManager::create();
    // Pausing before the load makes sure that no worker starts on the list.
    cache->pause();
    cache->load(sources);
    KXWorkerThreads::joinAll();
    EXPECT_EQ(cache->pendingList().size(), 6) << "paused: nothing cached, the list kept";

    // One record stands for its whole work: both sources of WorkList003 go, leaving 4 of 6. The
    // next call has no parent and must remove nothing.
    cache->removeQueue(record("/p", KXFileInfo::SourceImageType, 1, "WorkList003"));
    cache->removeQueue(record("/p", KXFileInfo::SourceImageType, 1, QString()));
    EXPECT_EQ(cache->pendingList().size(), 4);

    cache->restart();
    ASSERT_TRUE(spinUntil([&] { return cache->pendingList().isEmpty(); }));
    KXWorkerThreads::joinAll();
    const QString folder = KXSystemUtility::cacheFolderPath();
    EXPECT_TRUE(QFile::exists(folder + "WorkList001_2.jpg"));
    EXPECT_TRUE(QFile::exists(folder + "WorkList002_1.jpg"));
    EXPECT_FALSE(QFile::exists(folder + "WorkList003_1.jpg"));
}

TEST_F(LumoraImage, DecoderRefusesPicturesBeyondTheAllocationLimit)
{
    // A PNG header claiming 40000 × 40000 pixels (6.4 GB decoded).
    QByteArray png;
    {
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    // Overwrites four bytes, most significant first, as PNG stores its numbers. 40000 becomes 00
    // 00 9C 40.
    const auto putU32 = [&png](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(v >> (24 - 8 * i));
    };
    // Eight signature bytes, four of length and four of chunk type come first, so the width starts
    // at 16 and the height at 20.
    putU32(16, 40000);
    putU32(20, 40000);
    // The header chunk's CRC over its type and data, so that the reader takes the header.
    quint32 crc = 0xFFFFFFFFu;
    // Covers the chunk type at 12 to 15 and the 13 data bytes up to 28; the checksum itself
    // follows at 29.
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        // The bracketed term is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    putU32(29, ~crc);
    QBuffer header(&png);
    header.open(QIODevice::ReadOnly);
    // Proves that the changed header is accepted. Otherwise a null image below could simply come
    // from a wrong checksum.
    ASSERT_EQ(QImageReader(&header).size(), QSize(40000, 40000));
    EXPECT_TRUE(KXNSImageCategory::decodeFittedImage(png, 640, 480).isNull());
}

} // namespace
