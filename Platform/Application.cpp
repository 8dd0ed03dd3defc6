/*
 * Carries the program from launch to exit. run() settles the launch event, then either claims the
 * event socket for the program's identifier or passes the event to the instance that holds it.
 * After that it brackets the event loop, while deliveries from the socket go to receive(), which
 * picks the delegate or the event manager. The delegate has to be set before run() to see
 * will-finish. terminate() ends the process directly, so the code after the loop runs only when
 * the loop itself returns.
 */
#include "Platform/Application.h"

#include "Platform/ApplicationDelegate.h"
#include "Platform/Bundle.h"
#include "Platform/EventManager.h"
#include "Platform/ModalSession.h"
#include "Platform/TerminationSignals.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace platform {

Application *Application::sharedApplication()
{
    // Lives until the process ends, which terminate() brings about with exit().
    static Application *application = new Application;
    return application;
}

// A plain open event that activates the program stands until run() finds another delivery in the
// arguments.
Application::Application()
    : m_launch{AppleEvent(kCoreEventClass, kAEOpenApplication), true}
{
}

int Application::run()
{
    // Before the event socket shows that this instance runs.
    installTerminationSignalHandler([this] { terminate(); });
    if (std::optional<EventDelivery> launch = EventSocket::launchDelivery(QCoreApplication::arguments()))
        m_launch = *launch;

    const QString identifier = Bundle::mainBundle().bundleIdentifier();
    // A failed listen alone doesn't end the launch: unless another instance answers as running,
    // the program goes on without a listening socket. The same holds for an empty identifier.
    if (!identifier.isEmpty()
        && !m_eventSocket.listen(identifier, [this](const EventDelivery &delivery) { receive(delivery); })
        && EventSocket::isRunning(identifier)) {
        // One instance per program: the running one gets this open as a reopen.
        AppleEvent reopen = m_launch.event;
        // Only a plain open is changed; an event of another kind is forwarded as it came.
        if (reopen.eventClass() == kCoreEventClass && reopen.eventID() == kAEOpenApplication)
            reopen = reopen.withEventID(kAEReopenApplication);
        EventSocket::send(identifier, reopen, m_launch.activate);
        return 0;
    }

    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The running flag is set just before the loop, so activations during will-finish aren't
        // reported.
        if (state == Qt::ApplicationActive && m_delegate && m_running)
            m_delegate->applicationDidBecomeActive();
    });

    if (m_delegate) {
        // The scope makes the launch event current for the length of this block.
        EventManager::CurrentEventScope scope(m_launch.event);
        m_delegate->applicationWillFinishLaunching();
    }
    // Queued now but run by the loop, so did-finish already finds isRunning() true.
    QTimer::singleShot(0, this, [this] { finishLaunching(); });
    m_running = true;
    const int code = QCoreApplication::exec();
    m_running = false;
    m_eventSocket.close();
    return code;
}

void Application::finishLaunching()
{
    if (m_delegate) {
        EventManager::CurrentEventScope scope(m_launch.event);
        m_delegate->applicationDidFinishLaunching();
    }
    // Comes after did-finish, so that windows the delegate opens there can be brought forward.
    if (m_launch.activate)
        activateIgnoringOtherApps(true);
}

void Application::receive(const EventDelivery &delivery)
{
    const AppleEvent &event = delivery.event;
    // Open and reopen are treated alike, since the program is already running when either arrives
    // here.
    if (event.eventClass() == kCoreEventClass
        && (event.eventID() == kAEReopenApplication || event.eventID() == kAEOpenApplication)) {
        if (m_delegate) {
            EventManager::CurrentEventScope scope(event);
            m_delegate->applicationShouldHandleReopen(hasVisibleWindows());
        }
    } else {
        EventManager::sharedManager().dispatch(event);
    }
    if (delivery.activate)
        activateIgnoringOtherApps(true);
}

void Application::terminate()
{
    if (m_terminating)
        return;
    if (m_delegate && m_delegate->applicationShouldTerminate() == ApplicationDelegate::TerminateCancel)
        return;
    // Set only once the delegate has agreed: a cancelled request can be made again, while a call
    // from within applicationWillTerminate() returns at once.
    m_terminating = true;
    if (m_delegate)
        m_delegate->applicationWillTerminate();
    // Closed by hand because the shared object is never destroyed, so exit() doesn't run its
    // members' destructors.
    m_eventSocket.close();
    std::fflush(nullptr);
    std::exit(0);
}

bool Application::isActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void Application::activateIgnoringOtherApps(bool flag)
{
    Q_UNUSED(flag); // there is no other application to ignore here
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        // Without an active window, the first visible top-level one is taken; with none visible,
        // nothing happens.
        for (QWidget *candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && candidate->isWindow()) {
                window = candidate;
                break;
            }
        }
    }
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

QWidget *Application::modalWindow() const
{
    return ModalSession::modalWindow();
}

bool Application::hasVisibleWindows() const
{
    // Every kind of top-level widget counts, tool tips and effect windows included.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return true;
    }
    return false;
}

} // namespace platform
