#pragma once

#include <QPointF>
#include <Qt>

namespace platform {

class Window;

// A mouse event as the view-node layer delivers it: positions in y-up points.
struct MouseEvent
{
    QPointF locationInWindow;   // in the window's content, origin at its lower left
    QPointF locationInScreen;   // in the suite's screen space (origin at the lower left of the primary screen)
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    int clickCount = 1;
    Window *window = nullptr;
};

} // namespace platform
