#pragma once

namespace updater {

// What the progress window tells the one it works for.
class KXProgressBarCtrlDelegate
{
public:
    virtual ~KXProgressBarCtrlDelegate() = default;
    // The Cancel button was pressed; the window has closed already.
    virtual void cancelProgress() = 0;
};

} // namespace updater
