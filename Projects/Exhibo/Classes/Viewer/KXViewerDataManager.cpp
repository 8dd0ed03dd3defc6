/*
 * Keeps two pairs of list managers, one on show and one being read, and answers the viewer's
 * questions about the pair on show. A load call fills a pending slot; updateImageList() or
 * updateWorkList() later moves it on show and hooks it up to its cache. Playback goes through a
 * KXPlayShape, a summary of the lists' sizes that is rebuilt on request, so KXPlayOrder can step a
 * position without knowing the lists. updateLoadWithPosition() turns a position into the few
 * records around it and passes them to both managers as the load window.
 */
#include "Viewer/KXViewerDataManager.h"

#include "Others/KXExhiboDefine.h"
#include "Viewer/KXCacheManager.h"

#include "Platform/UserDefaults.h"
#include "Share/Classes/KXMainAppDataManager.h"

namespace exhibo {

namespace {

// Read afresh on each call, so a changed preference takes effect with the next load and not on the
// lists already made.
bool acceptsUserImages()
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(KXAcceptUseUserImagePrefKey);
}

// Skips null records, which stand for a position without an item, and repeats, which arise when
// neighbouring positions resolve to the same record.
void addOnce(KXFileInfoList *list, const KXFileInfoPtr &fileInfo)
{
    if (fileInfo && !list->contains(fileInfo))
        list->append(fileInfo);
}

} // namespace

KXViewerDataManager *KXViewerDataManager::shareManager()
{
    // Created on first use and never deleted, so pointers to it stay valid until the process ends.
    static KXViewerDataManager *manager = new KXViewerDataManager;
    return manager;
}

KXViewerDataManager::KXViewerDataManager()
{
    reset();
}

void KXViewerDataManager::reset()
{
    // Both lists on show start as fresh managers rather than null, while the pending slots start
    // null, which is how the update methods tell that there is nothing to swap in.
    m_imageListManager = KXImageListManager::create();
    m_workListManager = KXWorkListManager::create();
    m_newImageListManager.reset();
    m_newWorkListManager.reset();
}

void KXViewerDataManager::loadImageListWithDelegate(std::weak_ptr<KXImageListManagerDelegate> delegate)
{
    m_newImageListManager = KXImageListManager::create();
    m_newImageListManager->setDelegate(std::move(delegate));
    const bool user = acceptsUserImages();
    const QString path = user ? KXMainAppDataManager::imageListFilePath() : KXMainAppDataManager::sampleImageListFilePath();
    if (path.isNull())
        return;
    // The sample flag and the delegate have to be in place before read(), since the outcome of the
    // read is reported through that delegate.
    m_newImageListManager->setIsSample(!user);
    m_newImageListManager->read(path);
}

void KXViewerDataManager::loadWorkListWithDelegate(std::weak_ptr<KXWorkListManagerDelegate> delegate)
{
    // The pending list is dropped first, so when there is no path updateWorkList() finds nothing
    // and the list on show stays.
    m_newWorkListManager.reset();
    const bool user = acceptsUserImages();
    const QString path = user ? KXMainAppDataManager::workListFolderPath() : KXMainAppDataManager::sampleWorkListFolderPath();
    if (path.isNull())
        return;
    m_newWorkListManager = KXWorkListManager::create();
    // KXWorkListManager::read() picks the file name prefix by isSample() and can report a failure,
    // so the flag and the delegate come before it.
    m_newWorkListManager->setIsSample(!user);
    m_newWorkListManager->setDelegate(std::move(delegate));
    m_newWorkListManager->read(path);
}

void KXViewerDataManager::updateImageList()
{
    if (!m_newImageListManager)
        return;
    // The exchange also empties the pending slot, so a second call without a new load returns
    // early. Whoever still holds the former manager's shared pointer keeps it alive.
    m_imageListManager = std::exchange(m_newImageListManager, nullptr);
    if (const std::shared_ptr<KXCacheManager> cache = m_imageListManager->cacheManager()) {
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        // The preference is a one-time request to discard the cache: it is cleared and written out
        // as soon as it is served, or each later swap would delete the cache again. The deletion
        // must come before load(), which starts from the new list's records.
        if (defaults.boolForKey(KXIsCreatedImageListPrefKey)) {
            cache->deleteCache();
            defaults.setBool(KXIsCreatedImageListPrefKey, false);
            defaults.synchronize();
        }
        cache->load(m_imageListManager->fileInfos());
    }
    m_imageListManager->setLoadNotificationType(KXListManager::UpdateNotification);
    m_imageListManager->setUseCache(true);
}

void KXViewerDataManager::updateWorkList()
{
    if (!m_newWorkListManager)
        return;
    m_workListManager = std::exchange(m_newWorkListManager, nullptr);
    m_workListManager->setLoadNotificationType(KXListManager::UpdateNotification);
    m_workListManager->setUseCache(true);
    // The cache is given the source pictures alone; the works' own thumbnails are not in this
    // list.
    if (const std::shared_ptr<KXCacheManager> cache = m_workListManager->cacheManager())
        cache->load(m_workListManager->srcImageFileInfos());
}

void KXViewerDataManager::deleteWorkList()
{
    // Dropping the pending list too keeps a read already under way from being swapped in by a
    // later updateWorkList(). Until a new list arrives, the queries here treat the works as
    // absent.
    m_workListManager.reset();
    m_newWorkListManager.reset();
}

KXPlayShape KXViewerDataManager::playShape() const
{
    // Three pictures and two works with 2 and 0 sources give imageCount 3 and sourceCounts [2, 0].
    // A work without sources still has its entry, so the position in sourceCounts equals the work
    // index.
    KXPlayShape shape;
    shape.imageCount = m_imageListManager ? m_imageListManager->imageCount() : 0;
    if (m_workListManager) {
        for (const KXWorkFileInfoPtr &work : m_workListManager->workFileInfoList())
            shape.sourceCounts.append(work->srcImageCount());
    }
    return shape;
}

void KXViewerDataManager::incrementIndex(KXPlayPosition *position) const
{
    KXPlayOrder::increment(position, playShape());
}

void KXViewerDataManager::decrementIndex(KXPlayPosition *position) const
{
    KXPlayOrder::decrement(position, playShape());
}

KXFileInfoPtr KXViewerDataManager::fileInfoAtPosition(const KXPlayPosition &position) const
{
    // Gives null for an unknown mode, a missing list or an index that has no work or source, so
    // callers have to check the result.
    switch (position.playMode) {
    case KXPlayPosition::PictureMode:
        return m_imageListManager ? m_imageListManager->fileInfoAtIndex(position.slideIndex) : nullptr;
    case KXPlayPosition::SourceMode:
        if (m_workListManager) {
            if (const KXWorkFileInfoPtr work = m_workListManager->workFileInfoAtIndex(position.workIndex))
                return work->srcImageInfoAtIndex(position.sourceIndex);
        }
        return nullptr;
    case KXPlayPosition::WorkMode:
        if (m_workListManager) {
            if (const KXWorkFileInfoPtr work = m_workListManager->workFileInfoAtIndex(position.workIndex))
                return work->workFileInfo();
        }
        return nullptr;
    default:
        return nullptr;
    }
}

void KXViewerDataManager::fileInfosAtPosition(const KXPlayPosition &position, KXFileInfoList *imageFileList,
                                              KXFileInfoList *workFileList) const
{
    // One shape serves both steps, so forward and back are worked out from the same counts.
    const KXPlayShape shape = playShape();
    const auto add = [&](const KXPlayPosition &at) {
        const KXFileInfoPtr fileInfo = fileInfoAtPosition(at);
        // Each record is filed by the mode of its own position, not by that of the starting one,
        // so a window that spans two modes fills both lists.
        if (at.playMode == KXPlayPosition::PictureMode)
            addOnce(imageFileList, fileInfo);
        else if (at.playMode == KXPlayPosition::SourceMode || at.playMode == KXPlayPosition::WorkMode)
            addOnce(workFileList, fileInfo);
    };
    add(position);
    KXPlayPosition forward = position;
    KXPlayOrder::increment(&forward, shape);
    add(forward);
    KXPlayPosition back = position;
    KXPlayOrder::decrement(&back, shape);
    add(back);
}

void KXViewerDataManager::updateLoadWithPosition(const KXPlayPosition &position)
{
    KXFileInfoList images;
    KXFileInfoList works;
    fileInfosAtPosition(position, &images, &works);
    // An empty list is passed on as well. The manager with no record near the position thereby
    // gets an empty window instead of keeping its former one.
    if (m_imageListManager)
        m_imageListManager->updateLoadWithImageList(images);
    if (m_workListManager)
        m_workListManager->updateLoadWithWorkList(works);
}

int KXViewerDataManager::allImageCount() const
{
    // Three pictures and two works with 2 and 0 sources give 3 + (2 + 1) + (0 + 1) = 7.
    int count = m_imageListManager ? m_imageListManager->imageCount() : 0;
    if (m_workListManager) {
        for (const KXWorkFileInfoPtr &work : m_workListManager->workFileInfoList())
            count += work->srcImageCount() + 1;
    }
    return count;
}

bool KXViewerDataManager::isExistEnableWorkImage() const
{
    if (!m_workListManager)
        return false;
    for (const KXWorkFileInfoPtr &work : m_workListManager->workFileInfoList()) {
        // One usable work is enough. The check looks at files on disk, so the answer can change
        // between calls.
        if (work->isExistOriginalPath())
            return true;
    }
    return false;
}

bool KXViewerDataManager::isExistEnableImage() const
{
    if (allImageCount() == 0)
        return false;
    if (m_imageListManager) {
        for (const KXFileInfoPtr &picture : m_imageListManager->fileInfos()) {
            // Only a recorded load failure rules out a file that exists; any other load result
            // counts as usable.
            if (picture->isExistFile() && picture->imageLoadResult() != KXFileInfo::LoadFailed)
                return true;
        }
    }
    if (!m_workListManager)
        return false;
    for (const KXWorkFileInfoPtr &work : m_workListManager->workFileInfoList()) {
        if (!work->isExistOriginalPath())
            continue;
        const KXFileInfoPtr own = work->workFileInfo();
        if (own && own->imageLoadResult() != KXFileInfo::LoadFailed)
            return true;
        if (work->srcImageCount() == 0)
            return true;
        for (int i = 0; i + 1 < work->srcImageCount(); ++i) {
            if (work->srcImageInfoAtIndex(i)->imageLoadResult() != KXFileInfo::LoadFailed)
                return true;
        }
    }
    return false;
}

} // namespace exhibo
