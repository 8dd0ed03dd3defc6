#pragma once

#include "Viewer/KXListFormInfo.h"
#include "Viewer/KXListManager.h"

#include <QByteArray>

namespace exhibo {

class KXImageListManager;

// Told on the main thread; each callback is optional.
class KXImageListManagerDelegate
{
public:
    virtual ~KXImageListManagerDelegate() = default;
    virtual void didFinishImageLoading(KXImageListManager *) {}
    virtual void didFinishUpdateImageLoading(KXImageListManager *, const KXFileInfoPtr &) {}
    virtual void didFailImageLoading(KXImageListManager *) {}
};

// The organiser's picture list: read on a worker thread, the pictures whose files exist, in
// display order.
class KXImageListManager : public KXListManager
{
public:
    static std::shared_ptr<KXImageListManager> create();

    // The picture list file; a missing file fails at once.
    void read(const QString &path) override;
    // The parse alone (the reading thread's work, and the fuzz target's): the header, the sample
    // flag and every "info" whose path is allowed, in file order; false without "/imageList".
    static bool parse(const QByteArray &data, KXListFormInfo *formInfo, bool *isSample, KXFileInfoList *fileInfos);

    void setDelegate(std::weak_ptr<KXImageListManagerDelegate> delegate) { m_delegate = std::move(delegate); }

    KXListFormInfo formInfo() const;
    KXFileInfoList fileInfos() const;
    int imageCount() const;
    // Null outside the list.
    KXFileInfoPtr fileInfoAtIndex(int index) const;

    // Keeps exactly these records loaded (the others drop their images) and loads them.
    void updateLoadWithImageList(const KXFileInfoList &fileInfos);
    void resetLoadImageManagerWithDelegate(std::weak_ptr<KXImageListManagerDelegate> delegate);

private:
    KXImageListManager();
    void startRead(const QString &path);
    void deliverFirstLoad() override;
    void deliverUpdate(const KXFileInfoPtr &fileInfo) override;
    void deliverFailure() override;

    std::weak_ptr<KXImageListManagerDelegate> m_delegate; // main thread only
    KXListFormInfo m_formInfo;
    KXFileInfoList m_fileInfos;
};

} // namespace exhibo
