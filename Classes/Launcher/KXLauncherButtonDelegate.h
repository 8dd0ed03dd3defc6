#pragma once

#include <QImage>
#include <QPointF>

class KXLauncherButton;

// What a shortcut tells its owner; a delegate that is not one hears nothing.
class KXLauncherButtonDelegate
{
public:
    virtual ~KXLauncherButtonDelegate() = default;
    // A drag of the shortcut has ended.
    virtual void launcherButtonMouseUp() {}
    // The drag ended while the shortcut was outside every strip: point is where the drag image
    // ended, in screen space, offset the mouse's place on the image.
    virtual void deleteLauncherButton(KXLauncherButton *, const QImage &, const QPointF &, const QPointF &) {}
};
