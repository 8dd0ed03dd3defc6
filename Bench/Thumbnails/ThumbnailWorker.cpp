// Lumora's side of the thumbnail benchmark, as a whole process: the picture files given are cached
// by the image-list cache manager (one at a time, each read, decoded to fit 640 × 480, turned
// upright and written as a 640 × 480 JPEG thumbnail), exactly as Lumora builds its cache.
// Usage: ThumbnailWorker FILE...   (HOME names the folder that receives the cache)

#include "Others/KXWorkerThreads.h"
#include "Viewer/KXCacheManager.h"

#include <QCoreApplication>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    exhibo::KXFileInfoList records;
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < files.size(); ++i) {
        auto record = std::make_shared<exhibo::KXFileInfo>();
        record->setFilePath(files.at(i));
        record->setImageType(exhibo::KXFileInfo::ImageType);
        record->setOrder(i);
        records.append(record);
    }
    auto cache = exhibo::KXImageListCacheManager::create();
    cache->load(records);
    while (!cache->pendingList().isEmpty())
        QThread::msleep(2);
    exhibo::KXWorkerThreads::joinAll();
    return 0;
}
