/*
 * Connects a list manager to its loader and brings results to the main thread. Loader callbacks
 * arrive in didFinishLoading() on a loading thread, which posts either an update per record or a
 * single first-load call. The posted calls hold a shared pointer, so the manager lives until they
 * have run.
 */
#include "Viewer/KXListManager.h"

#include "Others/KXMainThread.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXLoadImageManager.h"

namespace exhibo {

KXListManager::KXListManager(std::shared_ptr<KXCacheManager> cacheManager)
    : m_cacheManager(std::move(cacheManager))
{
}

KXListManager::~KXListManager()
{
    // Loading threads hold the loader themselves and may outlive the manager, so they have to be
    // told to stop.
    if (m_loader)
        m_loader->cancelLoad();
}

void KXListManager::setUp()
{
    std::lock_guard lock(m_mutex);
    // shared_from_this() needs an existing owner, so this cannot be done in the constructor.
    m_loader = KXLoadImageManager::create(std::weak_ptr<KXLoadImageManagerDelegate>(shared_from_this()), false);
}

void KXListManager::replaceLoader()
{
    std::shared_ptr<KXLoadImageManager> old;
    {
        std::lock_guard lock(m_mutex);
        old = std::exchange(m_loader, KXLoadImageManager::create(
                                          std::weak_ptr<KXLoadImageManagerDelegate>(shared_from_this()), false));
    }
    // Done after m_mutex is released, because cancelLoad() takes the loader's own lock.
    if (old)
        old->cancelLoad();
}

bool KXListManager::isSample() const
{
    std::lock_guard lock(m_mutex);
    return m_isSample;
}

void KXListManager::setIsSample(bool isSample)
{
    std::lock_guard lock(m_mutex);
    m_isSample = isSample;
}

void KXListManager::setUseCache(bool useCache)
{
    loadImageManager()->setUseCache(useCache);
}

std::shared_ptr<KXLoadImageManager> KXListManager::loadImageManager() const
{
    std::lock_guard lock(m_mutex);
    return m_loader;
}

bool KXListManager::startReading(std::function<void(const std::shared_ptr<KXListManager> &)> work)
{
    const std::shared_ptr<KXListManager> self = shared_from_this();
    return KXWorkerThreads::start([self, work = std::move(work)] { work(self); });
}

void KXListManager::didFinishLoading(KXLoadImageManager *loader, const KXFileInfoPtr &fileInfo)
{
    const std::shared_ptr<KXLoadImageManager> current = loadImageManager();
    if (loader != current.get())
        return; // a replaced loader's late record
    const std::shared_ptr<KXListManager> self = shared_from_this();
    if (m_loadNotificationType.load() == UpdateNotification) {
        KXMainThread::post([self, fileInfo] { self->deliverUpdate(fileInfo); });
        return;
    }
    // The loader takes a record off its queue before calling here. Two threads finishing together
    // can both see 0, and the exchange lets one of them post.
    if (current->queueCount() == 0 && !m_firstLoadSent.exchange(true))
        KXMainThread::post([self] { self->deliverFirstLoad(); });
}

void KXListManager::didFailLoading()
{
    const std::shared_ptr<KXListManager> self = shared_from_this();
    KXMainThread::post([self] { self->deliverFailure(); });
}

} // namespace exhibo
