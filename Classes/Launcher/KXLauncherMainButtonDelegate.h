#pragma once

// What the launcher's centre button tells its owner; a delegate that is not one hears nothing.
class KXLauncherMainButtonDelegate
{
public:
    virtual ~KXLauncherMainButtonDelegate() = default;
    // The window moved with the dragged centre button.
    virtual void launcherMainBttonDragged() {}
    // A press of the centre button ended (click or drag alike).
    virtual void launcherMainBttonUp() {}
};
