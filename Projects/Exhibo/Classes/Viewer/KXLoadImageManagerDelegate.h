#pragma once

#include "Viewer/KXFileInfo.h"

namespace exhibo {

class KXLoadImageManager;

// Told of each record a loader finished (loaded or failed), on the loading thread, with no loader
// lock held. The loader comes along, so a delegate can ignore a loader it has replaced.
class KXLoadImageManagerDelegate
{
public:
    virtual ~KXLoadImageManagerDelegate() = default;
    virtual void didFinishLoading(KXLoadImageManager *loader, const KXFileInfoPtr &fileInfo) = 0;
};

} // namespace exhibo
