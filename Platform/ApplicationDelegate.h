#pragma once

namespace platform {

// What the application object asks and tells its delegate; every answer has the usual default.
class ApplicationDelegate
{
public:
    enum TerminateReply { TerminateCancel = 0, TerminateNow = 1 };

    virtual ~ApplicationDelegate() = default;

    virtual void applicationWillFinishLaunching() {}
    virtual void applicationDidFinishLaunching() {}
    virtual TerminateReply applicationShouldTerminate() { return TerminateNow; }
    virtual void applicationWillTerminate() {}
    virtual void applicationDidBecomeActive() {}
    // The reopen event is the current event while this runs.
    virtual bool applicationShouldHandleReopen(bool hasVisibleWindows)
    {
        (void)hasVisibleWindows;
        return true;
    }
};

} // namespace platform
