#pragma once

#include "Viewer/KXFileInfo.h"
#include "Viewer/KXLoadImageManagerDelegate.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace exhibo {

// Loads picture records, one worker thread per record: reads the file (or its thumbnail cache
// file), decodes it to fit 640 × 480, turns it upright, stores it in the record and tells the
// delegate. Keeps only the records it is told to keep (updateQueue()). Its lock comes after a
// cache manager's and before a record's; the delegate is called with no lock held.
class KXLoadImageManager : public std::enable_shared_from_this<KXLoadImageManager>
{
public:
    static constexpr int MaximumWidth = 640;
    static constexpr int MaximumHeight = 480;
    // Files larger than this are not read (they fail to load).
    static constexpr qint64 MaximumFileSize = 256ll * 1024 * 1024;

    static std::shared_ptr<KXLoadImageManager> create(std::weak_ptr<KXLoadImageManagerDelegate> delegate, bool useCache);

    void setDelegate(std::weak_ptr<KXLoadImageManagerDelegate> delegate);
    bool isUseCache() const { return m_useCache.load(); }
    void setUseCache(bool useCache) { m_useCache.store(useCache); }

    // Queues every record that is neither queued nor loaded (image cleared, result 0), then starts
    // one thread per newly queued record.
    void loadFileInfos(const KXFileInfoList &fileInfos);
    // Keeps only the given records: queued ones not given get result 3 and leave the queue; loaded
    // ones not given drop their image (result 0) and leave the loaded list.
    void updateQueue(const KXFileInfoList &fileInfos);
    // Clears the delegate and stops every load for good; every queued and loaded record gets result
    // 0 (loaded records keep their images) and both lists are emptied.
    void cancelLoad();

    int queueCount() const;
    bool isQueued(const KXFileInfoPtr &fileInfo) const;
    KXFileInfoList loadedList() const;

private:
    struct Entry
    {
        KXFileInfoPtr fileInfo;
        std::atomic<bool> dequeued{false};
    };
    using EntryPtr = std::shared_ptr<Entry>;

    KXLoadImageManager() = default;
    void loadWithEntry(const EntryPtr &entry);
    // Under the lock.
    bool isQueuedLocked(const KXFileInfoPtr &fileInfo) const;
    bool removeEntryLocked(const EntryPtr &entry);
    // Stores the result when the entry is still queued and tells the delegate; a record whose file
    // was read joins the loaded list (also when it is no picture), one that could not be read not.
    void finish(const EntryPtr &entry, const QImage &image, bool wasRead);
    bool shouldStop(const EntryPtr &entry) const;

    mutable std::mutex m_mutex;
    QList<EntryPtr> m_queue;
    KXFileInfoList m_loadedList;
    std::weak_ptr<KXLoadImageManagerDelegate> m_delegate;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_useCache{false};
};

} // namespace exhibo
