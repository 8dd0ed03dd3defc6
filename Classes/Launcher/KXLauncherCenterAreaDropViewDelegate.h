#pragma once

// Told when a drag hovers over one of the centre's edge zones (side 1-4).
class KXLauncherCenterAreaDropViewDelegate
{
public:
    virtual ~KXLauncherCenterAreaDropViewDelegate() = default;
    virtual void hitToggleArea(int direction) = 0;
};
