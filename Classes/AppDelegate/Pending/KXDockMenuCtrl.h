#pragma once

// The Dock-menu controller as the lifecycle calls it; the Dock menu feature replaces it.
class KXDockMenuCtrl
{
public:
    virtual ~KXDockMenuCtrl() = default;
    virtual void setEnableMenu(bool) {}
};
