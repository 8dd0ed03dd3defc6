/*
 * Works through a list of picture records and writes a reduced JPEG for those that need one. A
 * subclass's load() puts the records in order, replaceListLocked() copies them, and a worker
 * thread enters loadLocked(), which drops records from the head until one needs a cache file and
 * gives that one to the loader. didFinishLoading() saves the picture, removes the head and calls
 * loadLocked() again, so the chain carries itself on until the list is empty, paused or stopped.
 * m_mutex guards the list and the pause flag, and the methods ending in Locked are called with it
 * held.
 */
#include "Viewer/KXCacheManager.h"

#include "Others/KXNSImageCategory.h"
#include "Others/KXRegularFile.h"
#include "Others/KXSystemUtility.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXLoadImageManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace exhibo {

KXCacheManager::~KXCacheManager()
{
    if (m_loadImageManager)
        m_loadImageManager->cancelLoad();
}

void KXCacheManager::setUp()
{
    // shared_from_this() needs an owning shared_ptr, which does not exist yet in the constructor;
    // that is why create() calls this as a second step.
    m_loadImageManager = KXLoadImageManager::create(std::weak_ptr<KXLoadImageManagerDelegate>(shared_from_this()), false);
}

QString KXCacheManager::cachePath(const KXFileInfo &fileInfo)
{
    const QString folder = KXSystemUtility::cacheFolderPath();
    // The name is appended without a separator, so the folder path must bring its own trailing
    // slash.
    if (fileInfo.imageType() == KXFileInfo::ImageType)
        return folder + ImageCacheFileNameFormat.arg(fileInfo.order());
    if (fileInfo.imageType() == KXFileInfo::SourceImageType) {
        // The parent is a file name of the work-list folder; nothing may lead out of the cache folder.
        const QString parent = fileInfo.parentInfo();
        if (parent.contains(QLatin1Char('/')) || parent.startsWith(QLatin1Char('.')))
            return QString();
        return folder + SrcCacheFileNameFormat.arg(parent).arg(fileInfo.order());
    }
    return QString();
}

bool KXCacheManager::createCacheFolder()
{
    return QDir().mkpath(KXSystemUtility::cacheFolderPath());
}

void KXCacheManager::deleteCache()
{
    // didFinishLoading() holds the same lock while it writes, so the folder is not removed in the
    // middle of a save.
    std::lock_guard lock(m_mutex);
    QDir(KXSystemUtility::cacheFolderPath()).removeRecursively();
}

void KXCacheManager::load(const KXFileInfoList &)
{
}

void KXCacheManager::removeQueue(const KXFileInfoPtr &)
{
}

void KXCacheManager::pause()
{
    std::lock_guard lock(m_mutex);
    m_paused = true;
    // Empties only the loader's queue. The head stays in m_imageFileInfoList, so restart() begins
    // with the same picture.
    m_loadImageManager->updateQueue({});
}

void KXCacheManager::restart()
{
    std::lock_guard lock(m_mutex);
    m_paused = false;
    startPassLocked();
}

KXFileInfoList KXCacheManager::pendingList() const
{
    std::lock_guard lock(m_mutex);
    return m_imageFileInfoList;
}

void KXCacheManager::replaceListLocked(const KXFileInfoList &ordered)
{
    m_imageFileInfoList.clear();
    // Copies have addresses of their own, so a late answer for a record of the previous list fails
    // the pointer comparison in didFinishLoading().
    for (const KXFileInfoPtr &fileInfo : ordered)
        m_imageFileInfoList.append(fileInfo->cacheCopy());
    m_loadImageManager->updateQueue({}); // the previous pass's head is not cached any more
    startPassLocked();
}

void KXCacheManager::startPassLocked()
{
    // A waiting pass must not keep the manager alive, hence the weak pointer. The caller still
    // holds m_mutex here, so the pass waits for it to be released, and by then the list or the
    // pause flag may have changed; both are tested again.
    const std::weak_ptr<KXCacheManager> weak = weak_from_this();
    KXWorkerThreads::start([weak] {
        if (const std::shared_ptr<KXCacheManager> self = weak.lock()) {
            std::lock_guard lock(self->m_mutex);
            if (!self->m_paused && !self->m_imageFileInfoList.isEmpty())
                self->loadLocked();
        }
    });
}

// Starts at most one load and returns. Records that need no cache file are dropped on the way, so
// the head is the picture being loaded whenever a load is under way.
void KXCacheManager::loadLocked()
{
    while (!m_imageFileInfoList.isEmpty() && !KXWorkerThreads::stopping()) {
        const KXFileInfoPtr head = m_imageFileInfoList.first();
        if (isCreateImageCache(*head)) {
            m_loadImageManager->updateQueue({head});
            m_loadImageManager->loadFileInfos({head});
            return; // didFinishLoading() goes on
        }
        m_imageFileInfoList.removeFirst();
    }
}

void KXCacheManager::didFinishLoading(KXLoadImageManager *, const KXFileInfoPtr &fileInfo)
{
    std::lock_guard lock(m_mutex);
    // Compares pointers, not contents: only the record now at the head may be saved and removed.
    if (m_imageFileInfoList.isEmpty() || m_imageFileInfoList.first() != fileInfo)
        return; // removed meanwhile (a deleted work, a new list)
    // The folder is made again for each picture, because deleteCache() may have removed it since
    // the last one.
    if (fileInfo->imageLoadResult() == KXFileInfo::Loaded && createCacheFolder()) {
        const QImage thumbnail = KXNSImageCategory::resizeImage(fileInfo->imageData(), 640, 480,
                                                                KXNSImageCategory::Gravity::ResizeAspect);
        saveCacheImage(thumbnail, cachePath(*fileInfo));
    }
    // Frees the full-size image at once. The head goes whether or not loading and saving worked,
    // so a broken picture is not retried and cannot hold up the rest.
    fileInfo->setImageData(QImage(), KXFileInfo::NotLoaded);
    m_imageFileInfoList.removeFirst();
    if (!m_paused && !m_imageFileInfoList.isEmpty())
        loadLocked();
}

bool KXCacheManager::isExistCacheFile(const KXFileInfo &fileInfo)
{
    const QString path = cachePath(fileInfo);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool KXCacheManager::isCreateImageCache(const KXFileInfo &fileInfo)
{
    if (cachePath(fileInfo).isEmpty() || isExistCacheFile(fileInfo))
        return false;
    const QSize size = jpegPixelSizeAtPath(fileInfo.filePath());
    // One side over the limit is enough: 800 × 400 is cached, 640 × 480 is not. The 0 × 0 answered
    // for an unreadable or unsupported file fails both tests, so such a file is skipped.
    return size.width() > 640 || size.height() > 480;
}

QSize KXCacheManager::jpegPixelSizeAtPath(const QString &path)
{
    QFile file;
    if (!KXRegularFile::open(path, &file))
        return QSize(0, 0);
    return jpegPixelSize(&file);
}

// Walks the JPEG from marker to marker without decoding it, until the baseline frame header gives
// the size. Each round expects 0xFF and a marker code; anything else ends the walk with 0 × 0.
QSize KXCacheManager::jpegPixelSize(QIODevice *device)
{
    const auto readBytes = [device](int count, QByteArray *bytes) {
        *bytes = device->read(count);
        return bytes->size() == count;
    };
    QByteArray bytes;
    for (;;) {
        if (!readBytes(2, &bytes) || quint8(bytes.at(0)) != 0xFF)
            return QSize(0, 0);
        const quint8 marker = quint8(bytes.at(1));
        if (marker == 0xC0) {
            if (!readBytes(7, &bytes))
                return QSize(0, 0);
            // The seven bytes are length (2), precision (1), height (2) and width (2), high byte
            // first, so height comes before width. 00 11 08 01 E0 02 80 gives height 0x01E0 = 480
            // and width 0x0280 = 640.
            const auto u16 = [&bytes](int at) { return (quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)); };
            return QSize(u16(5), u16(3));
        }
        // The start-of-image marker has no length field, so the next marker follows directly.
        if (marker == 0xD8)
            continue;
        if (marker == 0xD9)
            return QSize(0, 0);
        if (!readBytes(2, &bytes))
            return QSize(0, 0);
        // The length counts its own two bytes, already read: a segment of length 16 has 14 left to
        // skip. A value below 2 would move the position backwards.
        const int length = (quint8(bytes.at(0)) << 8) | quint8(bytes.at(1));
        if (length < 2 || !device->seek(device->pos() + length - 2) || device->atEnd())
            return QSize(0, 0);
    }
}

bool KXCacheManager::saveCacheImage(const QImage &image, const QString &filePath)
{
    if (image.isNull() || filePath.isEmpty())
        return false;
    const QFileInfo target(filePath);
    // Placed beside the target so that the rename stays within one folder: "3.jpg" is first
    // written as "temp3.jpg".
    const QString temporary = target.absolutePath() + QLatin1Char('/') + TemporaryFileNameFormat.arg(target.fileName());
    {
        QSaveFile file(temporary);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(100);
        // Returning before commit() makes QSaveFile discard what it wrote, so a failed write
        // leaves the existing cache file as it was.
        if (!writer.write(image.convertToFormat(QImage::Format_RGB32)) || !file.commit())
            return false;
    }
    // QFile::rename() does not overwrite, so the old file has to go first.
    QFile::remove(filePath);
    return QFile::rename(temporary, filePath);
}

// ---- KXImageListCacheManager ----

std::shared_ptr<KXImageListCacheManager> KXImageListCacheManager::create()
{
    std::shared_ptr<KXImageListCacheManager> manager(new KXImageListCacheManager);
    manager->setUp();
    return manager;
}

// Takes from both ends in turn: 0 1 2 3 4 becomes 0 4 1 3 2. The middle record of an odd count is
// taken once, and an empty list skips the loop because back is -1.
KXFileInfoList KXImageListCacheManager::cacheOrder(const KXFileInfoList &fileInfos)
{
    KXFileInfoList ordered;
    qsizetype front = 0;
    qsizetype back = fileInfos.size() - 1;
    bool fromFront = true;
    while (front <= back) {
        ordered.append(fromFront ? fileInfos.at(front++) : fileInfos.at(back--));
        fromFront = !fromFront;
    }
    return ordered;
}

void KXImageListCacheManager::load(const KXFileInfoList &fileInfos)
{
    std::lock_guard lock(m_mutex);
    replaceListLocked(cacheOrder(fileInfos));
}

// ---- KXWorkListCacheManager ----

std::shared_ptr<KXWorkListCacheManager> KXWorkListCacheManager::create()
{
    std::shared_ptr<KXWorkListCacheManager> manager(new KXWorkListCacheManager);
    manager->setUp();
    return manager;
}

// Keeps to one end until the next record there belongs to another work, then changes ends. A1 A2
// B1 C1 C2 becomes A1 A2 C2 C1 B1; a work reached from the back comes out in reverse.
KXFileInfoList KXWorkListCacheManager::cacheOrder(const KXFileInfoList &fileInfos)
{
    // A missing parent never changes the direction.
    const auto sameWork = [](const KXFileInfoPtr &a, const KXFileInfoPtr &b) {
        return a->parentInfo().isEmpty() || b->parentInfo().isEmpty() || a->parentInfo() == b->parentInfo();
    };
    KXFileInfoList ordered;
    qsizetype front = 0;
    qsizetype back = fileInfos.size() - 1;
    bool fromFront = true;
    while (front <= back) {
        if (fromFront) {
            ordered.append(fileInfos.at(front++));
            if (front <= back && !sameWork(ordered.last(), fileInfos.at(front)))
                fromFront = false;
        } else {
            ordered.append(fileInfos.at(back--));
            if (front <= back && !sameWork(ordered.last(), fileInfos.at(back)))
                fromFront = true;
        }
    }
    return ordered;
}

void KXWorkListCacheManager::load(const KXFileInfoList &fileInfos)
{
    std::lock_guard lock(m_mutex);
    replaceListLocked(cacheOrder(fileInfos));
}

void KXWorkListCacheManager::removeQueue(const KXFileInfoPtr &fileInfo)
{
    if (!fileInfo || fileInfo->parentInfo().isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    // Holding the old head keeps it alive through the removal, so the comparison below is with a
    // valid, unreused address.
    const KXFileInfoPtr head = m_imageFileInfoList.isEmpty() ? nullptr : m_imageFileInfoList.first();
    // Matches by parent, because the list holds copies and the caller's record is not one of them.
    m_imageFileInfoList.removeIf([&](const KXFileInfoPtr &record) { return record->parentInfo() == fileInfo->parentInfo(); });
    if (head && (m_imageFileInfoList.isEmpty() || m_imageFileInfoList.first() != head)) {
        m_loadImageManager->updateQueue({}); // the head being cached went with the work
        if (!m_paused)
            loadLocked();
    }
}

} // namespace exhibo
