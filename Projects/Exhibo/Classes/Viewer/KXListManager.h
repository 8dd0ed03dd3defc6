#pragma once

#include "Viewer/KXFileInfo.h"
#include "Viewer/KXLoadImageManagerDelegate.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace exhibo {

class KXCacheManager;
class KXLoadImageManager;

// What the picture list and the work list managers share: the read on a worker thread of its own,
// the display loader (replaced by resetLoadImageManager()), the cache manager, and the load
// notifications (the first-load one latched once per manager), always delivered on the main
// thread through a queued call.
class KXListManager : public KXLoadImageManagerDelegate, public std::enable_shared_from_this<KXListManager>
{
public:
    enum NotificationType : qint32 {
        FirstLoadNotification = 0, // one notification once every record of the first load is done
        UpdateNotification = 1,    // one per loaded record
    };

    ~KXListManager() override;

    // Starts reading; the outcome is a first-load or failure notification.
    virtual void read(const QString &path) = 0;

    bool isSample() const;
    void setIsSample(bool isSample);
    qint32 loadNotificationType() const { return m_loadNotificationType.load(); }
    void setLoadNotificationType(qint32 type) { m_loadNotificationType.store(type); }
    void setUseCache(bool useCache);

    std::shared_ptr<KXLoadImageManager> loadImageManager() const;
    std::shared_ptr<KXCacheManager> cacheManager() const { return m_cacheManager; }

    void didFinishLoading(KXLoadImageManager *loader, const KXFileInfoPtr &fileInfo) override;
    void didFailLoading();

protected:
    explicit KXListManager(std::shared_ptr<KXCacheManager> cacheManager);
    // Makes the first loader; called by the factories once the manager is shared.
    void setUp();
    // Cancels the loader and makes a new one (thumbnail cache not used).
    void replaceLoader();
    // Runs work on a reading thread that keeps the manager alive; false when the program ends.
    bool startReading(std::function<void(const std::shared_ptr<KXListManager> &)> work);
    // Each runs on the main thread.
    virtual void deliverFirstLoad() = 0;
    virtual void deliverUpdate(const KXFileInfoPtr &fileInfo) = 0;
    virtual void deliverFailure() = 0;

    mutable std::mutex m_mutex; // the lists, the loader and isSample
    bool m_isSample = false;

private:
    std::shared_ptr<KXLoadImageManager> m_loader;
    std::shared_ptr<KXCacheManager> m_cacheManager;
    std::atomic<qint32> m_loadNotificationType{FirstLoadNotification};
    std::atomic<bool> m_firstLoadSent{false};
};

} // namespace exhibo
