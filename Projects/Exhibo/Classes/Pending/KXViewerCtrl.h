#pragma once

#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXMainAppConnectionDelegate.h"
#include "Viewer/KXImageListManager.h"
#include "Viewer/KXWorkListManager.h"

#include <memory>

namespace exhibo {

// The slide-show controller as the start-up and the organiser link see it, until the slide show
// itself is built: it shows no window; loadCache() reads the lists and puts them on show, also once
// the organiser has rebuilt them. The
// shared instance is replaceable.
class KXViewerCtrl : public KXMainAppConnectionDelegate,
                     public KXImageListManagerDelegate,
                     public KXWorkListManagerDelegate,
                     public std::enable_shared_from_this<KXViewerCtrl>
{
public:
    static std::shared_ptr<KXViewerCtrl> shareController();
    static void setShareController(std::shared_ptr<KXViewerCtrl> controller);

    virtual void setStartup(bool startup) { m_startup = startup; }
    bool isStartup() const { return m_startup; }
    // Reads the image list and the work list (thumbnail cache on) and puts each on show once read.
    virtual void loadCache();
    virtual void openWindowFromVantoMenu() {}
    // The list viewer was left with its back button.
    virtual void openWindowFromListViewer() {}
    virtual bool isWindowVisible() const { return false; }
    virtual void orderFrontWindowRegardless() {}
    virtual void setWorkImageViewerDisabled(bool disabled) { m_workImageViewerDisabled = disabled; }
    bool isWorkImageViewerDisabled() const { return m_workImageViewerDisabled; }
    // KXPlayPosition's mode of what is on screen.
    virtual qint32 playMode() const { return 1; }

    // The organiser has rebuilt its lists: they are read again.
    void endCreateWorkList() override { loadCache(); }

    void didFinishImageLoading(KXImageListManager *manager) override;
    void didFinishWorkLoading(KXWorkListManager *manager) override;

private:
    bool m_startup = false;
    bool m_workImageViewerDisabled = false;
};

} // namespace exhibo
