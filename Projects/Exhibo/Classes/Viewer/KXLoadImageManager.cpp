/*
 * Loads pictures on worker threads and keeps track of which records are waiting and which have
 * been read. loadFileInfos() queues entries and starts a thread for each; loadWithEntry() reads
 * and decodes without the lock, and finish() stores the result if the entry is still queued.
 * Taking an entry off the queue is therefore what cancels a load, and the flags merely make its
 * thread stop sooner.
 */
#include "Viewer/KXLoadImageManager.h"

#include "Others/KXNSImageCategory.h"
#include "Others/KXRegularFile.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXCacheManager.h"

#include <QFile>
#include <QFileInfo>

namespace exhibo {

std::shared_ptr<KXLoadImageManager> KXLoadImageManager::create(std::weak_ptr<KXLoadImageManagerDelegate> delegate,
                                                               bool useCache)
{
    std::shared_ptr<KXLoadImageManager> loader(new KXLoadImageManager);
    loader->m_delegate = std::move(delegate);
    loader->m_useCache = useCache;
    return loader;
}

void KXLoadImageManager::setDelegate(std::weak_ptr<KXLoadImageManagerDelegate> delegate)
{
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

bool KXLoadImageManager::isQueuedLocked(const KXFileInfoPtr &fileInfo) const
{
    for (const EntryPtr &entry : m_queue) {
        if (entry->fileInfo == fileInfo)
            return true;
    }
    return false;
}

bool KXLoadImageManager::removeEntryLocked(const EntryPtr &entry)
{
    return m_queue.removeOne(entry);
}

void KXLoadImageManager::loadFileInfos(const KXFileInfoList &fileInfos)
{
    QList<EntryPtr> started;
    // Held until the threads have been started: each one first takes this lock in loadWithEntry()
    // and so waits for the complete queue.
    std::lock_guard lock(m_mutex);
    // Nothing sets m_cancel back to false, so a cancelled loader takes no more work and has to be
    // replaced.
    if (m_cancel.load())
        return;
    for (const KXFileInfoPtr &fileInfo : fileInfos) {
        // A record given twice is skipped the second time, since its first entry is already in the
        // queue.
        if (!fileInfo || isQueuedLocked(fileInfo) || m_loadedList.contains(fileInfo))
            continue;
        fileInfo->setImageData(QImage(), KXFileInfo::NotLoaded);
        auto entry = std::make_shared<Entry>();
        entry->fileInfo = fileInfo;
        m_queue.append(entry);
        started.append(entry);
    }
    // Every record is queued before the first thread starts, so no thread sees a partial queue.
    const std::shared_ptr<KXLoadImageManager> self = shared_from_this();
    for (const EntryPtr &entry : std::as_const(started)) {
        if (!KXWorkerThreads::start([self, entry] { self->loadWithEntry(entry); })) {
            removeEntryLocked(entry); // the program is ending
        }
    }
}

void KXLoadImageManager::updateQueue(const KXFileInfoList &fileInfos)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (fileInfos.contains((*it)->fileInfo)) {
            ++it;
            continue;
        }
        (*it)->dequeued.store(true);
        (*it)->fileInfo->setImageLoadResult(KXFileInfo::Dequeued);
        // The thread shares ownership of the entry, so it can still read the dequeued flag after
        // this erase.
        it = m_queue.erase(it);
    }
    for (auto it = m_loadedList.begin(); it != m_loadedList.end();) {
        if (fileInfos.contains(*it)) {
            ++it;
            continue;
        }
        (*it)->setImageData(QImage(), KXFileInfo::NotLoaded);
        it = m_loadedList.erase(it);
    }
}

void KXLoadImageManager::cancelLoad()
{
    std::lock_guard lock(m_mutex);
    // Cleared under the lock that finish() uses to fetch the delegate, so a load finishing later
    // finds none. A finish() that has already fetched it can still make its call.
    m_delegate.reset();
    m_cancel.store(true);
    for (const EntryPtr &entry : std::as_const(m_queue)) {
        entry->dequeued.store(true);
        entry->fileInfo->setImageLoadResult(KXFileInfo::NotLoaded);
    }
    for (const KXFileInfoPtr &fileInfo : std::as_const(m_loadedList))
        fileInfo->setImageLoadResult(KXFileInfo::NotLoaded);
    m_queue.clear();
    m_loadedList.clear();
}

int KXLoadImageManager::queueCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

bool KXLoadImageManager::isQueued(const KXFileInfoPtr &fileInfo) const
{
    std::lock_guard lock(m_mutex);
    return isQueuedLocked(fileInfo);
}

KXFileInfoList KXLoadImageManager::loadedList() const
{
    std::lock_guard lock(m_mutex);
    return m_loadedList;
}

bool KXLoadImageManager::shouldStop(const EntryPtr &entry) const
{
    return m_cancel.load() || entry->dequeued.load() || KXWorkerThreads::stopping();
}

void KXLoadImageManager::loadWithEntry(const EntryPtr &entry)
{
    QString path;
    {
        std::lock_guard lock(m_mutex);
        // This looks for the record, not the entry. A record dropped and queued again has a second
        // entry, and the old thread is then stopped by its own dequeued flag.
        if (!isQueuedLocked(entry->fileInfo))
            return;
        path = entry->fileInfo->filePath();
        if (m_useCache.load()) {
            const QString cachePath = KXCacheManager::cachePath(*entry->fileInfo);
            // Without a cache file the original path stays in use.
            if (!cachePath.isEmpty() && QFileInfo(cachePath).isFile())
                path = cachePath;
        }
    }

    // Only a regular file is read (a pipe or device named by a list would block or never end), in
    // pieces, so that a load taken off the queue stops soon.
    QFile file;
    // The size is checked before reserve(), which also keeps the cast to int in range.
    if (!KXRegularFile::open(path, &file) || file.size() > MaximumFileSize) {
        finish(entry, QImage(), false); // a file that cannot be opened is a failed load
        return;
    }
    QByteArray data;
    data.reserve(int(file.size()));
    constexpr qint64 Piece = 1 << 20;
    while (!file.atEnd()) {
        if (shouldStop(entry))
            return;
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError) {
            finish(entry, QImage(), false);
            return;
        }
        data += piece;
        // Checked again for each piece, because the file may have grown since it was opened.
        if (data.size() > MaximumFileSize) {
            finish(entry, QImage(), false);
            return;
        }
    }
    if (shouldStop(entry))
        return;
    // Decoding runs without the lock, so other loads and queue changes need not wait for it. A
    // null image is recorded as LoadFailed, although the file was read.
    finish(entry, KXNSImageCategory::decodeFittedImage(data, MaximumWidth, MaximumHeight), true);
}

void KXLoadImageManager::finish(const EntryPtr &entry, const QImage &image, bool wasRead)
{
    std::shared_ptr<KXLoadImageManagerDelegate> delegate;
    {
        std::lock_guard lock(m_mutex);
        // Removal succeeds once per entry, so a result is stored at most once, and not at all
        // after updateQueue() or cancelLoad() dropped the entry.
        if (!removeEntryLocked(entry))
            return; // taken off meanwhile: nothing is stored and no one is told
        entry->fileInfo->setImageData(image, image.isNull() ? KXFileInfo::LoadFailed : KXFileInfo::Loaded);
        if (wasRead)
            m_loadedList.append(entry->fileInfo); // a file that was read and is no picture is not read again
        delegate = m_delegate.lock();
    }
    // The lock is released by now; a delegate may call queueCount(), as KXListManager does, and
    // that takes the same non-recursive mutex.
    if (delegate)
        delegate->didFinishLoading(this, entry->fileInfo);
}

} // namespace exhibo
