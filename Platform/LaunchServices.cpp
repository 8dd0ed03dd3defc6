/*
 * Turns an application path into a program to run and gets a launch event to it. The path is
 * resolved first; the bundle identifier found then decides whether a running instance is tried
 * over its event socket. If there is none or it does not take the event, the launch event is
 * packed into the argument of a newly started process.
 */
#include "Platform/LaunchServices.h"

#include "Platform/Bundle.h"
#include "Platform/EventSocket.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

bool LaunchServices::resolveApplication(const QString &applicationPath, QString *executable, QString *bundleIdentifier)
{
    // A relative path would name whatever the current folder holds.
    if (!QFileInfo(applicationPath).isAbsolute())
        return false;
    const QFileInfo info(applicationPath);
    if (info.isDir()) {
        const Bundle bundle(applicationPath);
        if (!bundle.isValid())
            return false;
        const QFileInfo program(bundle.executablePath());
        // Directories can carry the executable bit too, so being a regular file is checked as
        // well.
        if (!program.isFile() || !program.isExecutable())
            return false;
        *executable = program.absoluteFilePath();
        *bundleIdentifier = bundle.bundleIdentifier();
        return true;
    }
    if (!info.isFile() || !info.isExecutable())
        return false;
    *executable = info.absoluteFilePath();
    // An empty identifier makes openApplication() skip the search for a running instance.
    bundleIdentifier->clear();
    return true;
}

qint32 LaunchServices::openApplication(const QString &applicationPath, const AppleEvent::Parameters &launchParameters,
                                       const Parameters &parameters)
{
    QString executable;
    QString bundleIdentifier;
    if (applicationPath.isEmpty() || !resolveApplication(applicationPath, &executable, &bundleIdentifier))
        return ApplicationNotFound;

    EventDelivery delivery;
    delivery.event = parameters.initialEvent.value_or(AppleEvent(kCoreEventClass, kAEOpenApplication));
    delivery.event.setParameters(launchParameters);
    delivery.activate = !(parameters.flags & LaunchDontSwitch);

    if (!bundleIdentifier.isEmpty() && EventSocket::isRunning(bundleIdentifier)) {
        // Works on a copy, so that a fallback start still carries the open event and not the
        // reopen.
        EventDelivery reopen = delivery;
        if (reopen.event.eventClass() == kCoreEventClass && reopen.event.eventID() == kAEOpenApplication)
            reopen.event = reopen.event.withEventID(kAEReopenApplication);
        if (EventSocket::send(bundleIdentifier, reopen.event, reopen.activate))
            return NoError;
        // It did not take the event (it is ending, say): start a new instance.
    }

    QProcess process;
    process.setProgram(executable);
    process.setArguments({EventSocket::launchArgument(delivery)});
    process.setWorkingDirectory(QFileInfo(executable).absolutePath());
    // Detached, the program outlives this process; NoError means that it started, not that it
    // handled the event.
    return process.startDetached() ? NoError : LaunchFailed;
}

} // namespace platform
