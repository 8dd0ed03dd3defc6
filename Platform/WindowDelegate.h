#pragma once

namespace platform {

class Window;

// What a window tells its delegate (typically its controller); every message is optional.
class WindowDelegate
{
public:
    virtual ~WindowDelegate() = default;
    virtual void windowWillClose(Window *) {}
    virtual void windowDidMove(Window *) {}
    virtual void windowDidResize(Window *) {}
};

} // namespace platform
