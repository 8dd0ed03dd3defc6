#pragma once

#include <QPointF>
#include <Qt>

namespace platform {

class Window;

// A turn of the wheel or a two-finger scroll, delivered to the deepest visible node under the mouse.
struct ScrollWheelEvent
{
    QPointF locationInWindow;   // in the window's content, origin at its lower left
    // Points to scroll, signed as Qt's: a positive y when the wheel turns away from the user
    // (towards the top), a positive x towards the left. A wheel that reports no pixels counts
    // each 15-degree notch as 10 points.
    QPointF delta;
    Qt::KeyboardModifiers modifiers;
    Window *window = nullptr;
};

} // namespace platform
