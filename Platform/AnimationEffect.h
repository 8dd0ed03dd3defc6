#pragma once

#include <QPointF>
#include <QSizeF>

namespace platform {

// Short visual effects shown at a point of the screen, such as the puff of smoke when an item
// is dragged away and removed.
class AnimationEffect
{
public:
    enum Effect { Poof };

    // Shows the effect centred at a point of screen space (y-up) at the given size and returns at
    // once; the effect's window goes away by itself when it has played.
    static void show(Effect effect, const QPointF &centre, const QSizeF &size);
    // Effect windows on screen now.
    static int runningCount();
};

} // namespace platform
