#pragma once

#include <QString>
#include <Qt>

namespace platform {

class Window;

// A key press or release as the view-node layer delivers it to the window's first responder.
struct KeyEvent
{
    int key = 0;                // Qt::Key
    QString text;               // the characters typed, empty for keys that type none
    Qt::KeyboardModifiers modifiers;
    bool isAutoRepeat = false;
    Window *window = nullptr;
};

} // namespace platform
