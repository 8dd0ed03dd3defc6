#include "Tests/Lumora/LumoraFixture.h"

#include "Others/KXWorkerThreads.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXImageListManager.h"
#include "Viewer/KXLoadImageManager.h"

#include <atomic>

using namespace exhibo;

namespace {

// Many list managers read and load at once while their loaders are moved, cancelled and replaced:
// each manager sends exactly one first-load notification, always on the main thread. Also run in
// the ThreadSanitizer build.
struct Counter : KXImageListManagerDelegate
{
    void didFinishImageLoading(KXImageListManager *) override
    {
        ++firstLoads;
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    void didFinishUpdateImageLoading(KXImageListManager *, const KXFileInfoPtr &) override { ++updates; }
    int firstLoads = 0;
    int updates = 0;
    bool onMainThread = true;
};

class LumoraLoaderStress : public LumoraFixture
{
};

TEST_F(LumoraLoaderStress, ExactlyOneFirstLoadNotificationPerManager)
{
    QStringList infos;
    for (int i = 0; i < 12; ++i)
        infos.append(infoXml(i, "image", writeJpeg(QStringLiteral("~/p/%1.jpg").arg(i), 700 + i, 500)));
    const QString list = m_root.write("~/p/PictureList.xml", imageListXml(infos).toUtf8());

    constexpr int Managers = 24;
    QList<std::shared_ptr<Counter>> counters;
    QList<std::shared_ptr<KXImageListManager>> managers;
    for (int i = 0; i < Managers; ++i) {
        counters.append(std::make_shared<Counter>());
        managers.append(KXImageListManager::create());
        managers.last()->setDelegate(counters.last());
        managers.last()->read(list);
    }
    // Meanwhile the windows move over every manager's records, from the main thread.
    for (int round = 0; round < 20; ++round) {
        for (const auto &manager : std::as_const(managers)) {
            const KXFileInfoList records = manager->fileInfos();
            if (records.size() >= 3)
                manager->updateLoadWithImageList(records.mid(round % (records.size() - 2), 3));
        }
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(spinUntil([&] {
        for (const auto &counter : std::as_const(counters)) {
            if (counter->firstLoads == 0)
                return false;
        }
        return true;
    }, 60000));
    KXWorkerThreads::joinAll();
    spinFor(50);
    for (const auto &counter : std::as_const(counters)) {
        EXPECT_EQ(counter->firstLoads, 1);
        EXPECT_TRUE(counter->onMainThread);
    }

    // Updates after the swap, while caches run and loaders are cancelled and dropped.
    for (const auto &manager : std::as_const(managers)) {
        manager->setLoadNotificationType(KXListManager::UpdateNotification);
        manager->cacheManager()->load(manager->fileInfos());
        manager->updateLoadWithImageList(manager->fileInfos());
    }
    for (int i = 0; i < Managers; i += 2) {
        managers[i]->cacheManager()->pause();
        managers[i]->resetLoadImageManagerWithDelegate(counters[i]);
        managers[i]->cacheManager()->restart();
    }
    managers.clear();
    KXWorkerThreads::joinAll();
    QCoreApplication::processEvents();
    for (const auto &counter : std::as_const(counters))
        EXPECT_EQ(counter->firstLoads, 1);
}

} // namespace
