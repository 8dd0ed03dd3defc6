#pragma once

#include <QString>

class KXLauncherDropAreaView;

namespace platform {
class ViewNode;
}

// What a strip's drop view asks and tells its owner about a drag; item is the drag's source view,
// type the launcher's pasteboard type found on the drag (null when none).
class KXLauncherDropAreaViewDelegate
{
public:
    virtual ~KXLauncherDropAreaViewDelegate() = default;
    virtual bool isAbleReceiveDragEventWithAxis(int axis, platform::ViewNode *item) = 0;
    virtual void dropAreaDraggingEntered(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) = 0;
    virtual void dropAreaDraggingUpdated(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) = 0;
    virtual void dropAreaDraggingExited(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) = 0;
    virtual void performDragOperation(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) = 0;
};
