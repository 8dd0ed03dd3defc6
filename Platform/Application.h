#pragma once

#include "Platform/AppleEvent.h"
#include "Platform/EventSocket.h"

#include <QObject>

class QWidget;

namespace platform {

class ApplicationDelegate;

// The program's application object, over the Qt application that must exist first. run() finishes
// launching and runs the event loop: it listens on the event socket of the main bundle's identifier
// (handing the launch event to an instance that already runs, and returning, when there is one),
// tells the delegate will-finish and then, from the loop, did-finish, with the launch event as the
// current event. Reopens reach the delegate with their event current; other events go to the
// EventManager's handlers. Closing the last window does not end the program; terminate() does.
class Application : public QObject
{
public:
    static Application *sharedApplication();

    // Not owned; it must outlive the application's use of it.
    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }
    ApplicationDelegate *delegate() const { return m_delegate; }

    // Answers the event loop's exit code, or 0 when an instance already ran.
    int run();
    bool isRunning() const { return m_running; }

    // Asks should-terminate; unless cancelled, runs will-terminate and ends the process (exit 0),
    // before the event loop runs as well as inside it. Nothing after a terminate that goes ahead runs.
    void terminate();

    bool isActive() const;
    void activateIgnoringOtherApps(bool flag);
    // The window of the innermost modal run, null when none (ModalSession::modalWindow()).
    QWidget *modalWindow() const;
    bool hasVisibleWindows() const;

    // The event the program was started with ('aevt'/'oapp' without parameters when none came).
    const AppleEvent &launchEvent() const { return m_launch.event; }

private:
    Application();

    void receive(const EventDelivery &delivery);
    void finishLaunching();

    ApplicationDelegate *m_delegate = nullptr;
    EventSocket m_eventSocket;
    EventDelivery m_launch;
    bool m_running = false;
    bool m_terminating = false;
};

} // namespace platform
