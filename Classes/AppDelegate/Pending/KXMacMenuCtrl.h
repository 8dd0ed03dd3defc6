#pragma once

// The menu-bar controller as the lifecycle calls it; the menu bar feature replaces it.
class KXMacMenuCtrl
{
public:
    virtual ~KXMacMenuCtrl() = default;
    virtual void setEnableMenu(bool) {}
};
