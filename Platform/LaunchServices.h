#pragma once

#include "Platform/AppleEvent.h"

#include <QString>

#include <optional>

namespace platform {

// Opening applications with a launch event. An application is a ".app" bundle, started through its
// Info.plist (CFBundleExecutable; CFBundleIdentifier names its event socket), or an executable
// file, started as it is. When an instance of the bundle runs, the event goes to it over its event
// socket (an open becomes a reopen); otherwise the executable starts with the event in one
// command-line argument. Programs are started directly from an argv vector, never through a shell,
// and asynchronously.
class LaunchServices
{
public:
    enum LaunchFlag : quint32 {
        LaunchDefaults = 0x00000001,
        LaunchDontSwitch = 0x00000200, // the application does not come to the front
        LaunchAsync = 0x00010000,
    };
    enum Status : qint32 {
        NoError = 0,
        UnknownError = -10810,
        ApplicationNotFound = -10814,
        LaunchFailed = -10822,
    };

    struct Parameters
    {
        quint32 version = 0;
        quint32 flags = LaunchDefaults;
        // The event to send instead of 'aevt'/'oapp'.
        std::optional<AppleEvent> initialEvent;
    };

    // Opens the application with the launch event: the initial event, else an open event, with
    // the keyed parameters added.
    static qint32 openApplication(const QString &applicationPath, const AppleEvent::Parameters &launchParameters,
                                  const Parameters &parameters);

    // The executable and bundle identifier of an absolute application path; false for a relative
    // path and when it is neither a bundle with an executable (Bundle::executablePath) nor an
    // executable file. The executable answered is the file started.
    static bool resolveApplication(const QString &applicationPath, QString *executable, QString *bundleIdentifier);
};

} // namespace platform
