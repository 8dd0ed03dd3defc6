#pragma once

#include "Viewer/KXImageListManager.h"
#include "Viewer/KXPlayOrder.h"
#include "Viewer/KXWorkListManager.h"

#include <memory>

namespace exhibo {

// The picture list and the work list on show, the ones being read (swapped in when the viewer says
// so), the play order over them, the load window (previous, current and next records keep their
// images) and the counts the viewer decides by. Main thread only.
class KXViewerDataManager
{
public:
    static KXViewerDataManager *shareManager();

    std::shared_ptr<KXImageListManager> imageListManager() const { return m_imageListManager; }
    std::shared_ptr<KXImageListManager> newImageListManager() const { return m_newImageListManager; }
    // Null after deleteWorkList() until a work list is swapped in.
    std::shared_ptr<KXWorkListManager> workListManager() const { return m_workListManager; }
    std::shared_ptr<KXWorkListManager> newWorkListManager() const { return m_newWorkListManager; }

    // Starts reading the user's lists when "AcceptUseUserImage" is YES, else the samples; without a
    // path nothing is read and the delegate hears nothing.
    void loadImageListWithDelegate(std::weak_ptr<KXImageListManagerDelegate> delegate);
    void loadWorkListWithDelegate(std::weak_ptr<KXWorkListManagerDelegate> delegate);
    // The list just read goes on show; nothing when none was read.
    void updateImageList();
    void updateWorkList();
    void deleteWorkList();

    KXPlayShape playShape() const;
    void incrementIndex(KXPlayPosition *position) const;
    void decrementIndex(KXPlayPosition *position) const;
    KXFileInfoPtr fileInfoAtPosition(const KXPlayPosition &position) const;
    // The records of the position, the next and the previous one, each once, by list.
    void fileInfosAtPosition(const KXPlayPosition &position, KXFileInfoList *imageFileList, KXFileInfoList *workFileList) const;
    // Keeps exactly those records loaded.
    void updateLoadWithPosition(const KXPlayPosition &position);

    // Pictures, plus each work's sources and the work itself.
    int allImageCount() const;
    bool isExistEnableImage() const;
    bool isExistEnableWorkImage() const;

    // Back to the start state (tests).
    void reset();

private:
    KXViewerDataManager();

    std::shared_ptr<KXImageListManager> m_imageListManager;
    std::shared_ptr<KXImageListManager> m_newImageListManager;
    std::shared_ptr<KXWorkListManager> m_workListManager;
    std::shared_ptr<KXWorkListManager> m_newWorkListManager;
};

} // namespace exhibo
