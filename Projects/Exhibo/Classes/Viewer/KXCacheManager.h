#pragma once

#include "Viewer/KXFileInfo.h"
#include "Viewer/KXLoadImageManagerDelegate.h"

#include <QSize>

#include <memory>
#include <mutex>

namespace exhibo {

class KXLoadImageManager;

// The thumbnail cache: in the background, one file at a time and in show order, a 640 × 480 JPEG
// copy of every picture that is a baseline JPEG larger than that, in Lumora's cache folder. The
// subclasses decide the order (load()) and what a deleted work removes (removeQueue()). Works on
// copies of the records; its lock comes before its loader's.
class KXCacheManager : public KXLoadImageManagerDelegate, public std::enable_shared_from_this<KXCacheManager>
{
public:
    static inline const QString ImageCacheFileNameFormat = QStringLiteral("%1.jpg");      // order
    static inline const QString SrcCacheFileNameFormat = QStringLiteral("%1_%2.jpg");     // parent, order
    static inline const QString TemporaryFileNameFormat = QStringLiteral("temp%1");

    ~KXCacheManager() override;

    // The cache file of a record ("image": "<order>.jpg", "srcimage": "<parent>_<order>.jpg");
    // null for other types.
    static QString cachePath(const KXFileInfo &fileInfo);
    // The cache folder exists or was created.
    static bool createCacheFolder();
    // Removes the whole cache folder (errors ignored).
    void deleteCache();

    // Replaces the records still to be cached and starts a pass; the base class does nothing.
    virtual void load(const KXFileInfoList &fileInfos);
    // Forgets the records of a deleted work; the base class does nothing.
    virtual void removeQueue(const KXFileInfoPtr &fileInfo);

    // Stops the running load and keeps the list; restart() goes on from its head.
    void pause();
    void restart();

    // The records still to be cached, the head first.
    KXFileInfoList pendingList() const;

    // No record, or its cache file exists: NO; else whether its file is a baseline JPEG larger
    // than 640 × 480.
    static bool isCreateImageCache(const KXFileInfo &fileInfo);
    // The frame size of a baseline JPEG from its markers alone; 0 × 0 for anything else.
    static QSize jpegPixelSizeAtPath(const QString &path);
    static QSize jpegPixelSize(QIODevice *device);
    static bool isExistCacheFile(const KXFileInfo &fileInfo);
    // Best-quality JPEG without alpha, written as "temp<name>" and moved over the cache file.
    static bool saveCacheImage(const QImage &image, const QString &filePath);

    void didFinishLoading(KXLoadImageManager *loader, const KXFileInfoPtr &fileInfo) override;

protected:
    KXCacheManager() = default;
    // Makes the manager's loader; called by the subclasses' factories.
    void setUp();
    // Under the lock: the new list of copies, then a pass on a thread of its own.
    void replaceListLocked(const KXFileInfoList &ordered);
    void startPassLocked();
    void loadLocked();

    mutable std::mutex m_mutex;
    KXFileInfoList m_imageFileInfoList;
    std::shared_ptr<KXLoadImageManager> m_loadImageManager;
    bool m_paused = false;
};

// The pictures of the image list, nearest the start of the cyclic show first: first, last, second,
// second to last, ...
class KXImageListCacheManager : public KXCacheManager
{
public:
    static std::shared_ptr<KXImageListCacheManager> create();
    static KXFileInfoList cacheOrder(const KXFileInfoList &fileInfos);
    void load(const KXFileInfoList &fileInfos) override;

private:
    KXImageListCacheManager() = default;
};

// The source pictures of the works (given work after work): the first work's, the last work's from
// its last, the second work's, the second-to-last work's, ...
class KXWorkListCacheManager : public KXCacheManager
{
public:
    static std::shared_ptr<KXWorkListCacheManager> create();
    static KXFileInfoList cacheOrder(const KXFileInfoList &fileInfos);
    void load(const KXFileInfoList &fileInfos) override;
    // Removes every record of the given record's work (same non-empty parent).
    void removeQueue(const KXFileInfoPtr &fileInfo) override;

private:
    KXWorkListCacheManager() = default;
};

} // namespace exhibo
