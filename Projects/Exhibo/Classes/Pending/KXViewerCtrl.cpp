/*
 * Holds the shared viewer and passes finished lists on to the data manager. loadCache() starts
 * both loads with the viewer as weak delegate, and each callback puts its list on show only if it
 * is still the newest one.
 */
#include "Pending/KXViewerCtrl.h"

#include "Viewer/KXViewerDataManager.h"

namespace exhibo {

namespace {
std::shared_ptr<KXViewerCtrl> &sharedViewer()
{
    // Owned by a shared_ptr from the start, since shared_from_this() in loadCache() needs one.
    static std::shared_ptr<KXViewerCtrl> controller = std::make_shared<KXViewerCtrl>();
    return controller;
}
} // namespace

std::shared_ptr<KXViewerCtrl> KXViewerCtrl::shareController()
{
    return sharedViewer();
}

void KXViewerCtrl::setShareController(std::shared_ptr<KXViewerCtrl> controller)
{
    sharedViewer() = controller ? std::move(controller) : std::make_shared<KXViewerCtrl>();
}

void KXViewerCtrl::loadCache()
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    data->loadImageListWithDelegate(std::weak_ptr<KXImageListManagerDelegate>(shared_from_this()));
    data->loadWorkListWithDelegate(std::weak_ptr<KXWorkListManagerDelegate>(shared_from_this()));
}

void KXViewerCtrl::didFinishImageLoading(KXImageListManager *manager)
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    // An answer from a manager that has since been replaced is dropped.
    if (data->newImageListManager().get() == manager)
        data->updateImageList();
}

void KXViewerCtrl::didFinishWorkLoading(KXWorkListManager *manager)
{
    KXViewerDataManager *data = KXViewerDataManager::shareManager();
    if (data->newWorkListManager().get() == manager)
        data->updateWorkList();
}

} // namespace exhibo
