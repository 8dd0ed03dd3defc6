/*
 * Turns termination signals into handler calls on the event loop. The signal handler writes a byte
 * to a pipe, a socket notifier drains the pipe and calls the stored handler, and a timer repeats
 * the call for as long as the handler returns.
 */
#include "Platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The self-pipe: the signal handler may only write(); the loop reads the signal number back.
int s_pipe[2] = {-1, -1};
std::function<void()> *s_handler = nullptr;
QTimer *s_retry = nullptr;

extern "C" void noteSignal(int number)
{
    // write() may change errno under the code that the signal interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = saved;
}

bool openPipe()
{
    if (s_pipe[0] >= 0)
        return true;
    // Non-blocking, so that a full pipe cannot hang the signal handler and the draining loop ends
    // once the pipe is empty.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_pipe[0] = s_pipe[1] = -1;
        return false;
    }
    const auto askToQuit = [] {
        if (s_handler && *s_handler)
            (*s_handler)();
        // Still here: the quit was refused for now.
        s_retry->start();
    };
    s_retry = new QTimer(QCoreApplication::instance());
    // Single shot and restarted after the handler returns, so the half second counts from that
    // return.
    s_retry->setInterval(500);
    s_retry->setSingleShot(true);
    QObject::connect(s_retry, &QTimer::timeout, s_retry, askToQuit);
    auto *notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [askToQuit] {
        unsigned char byte = 0;
        bool received = false;
        while (::read(s_pipe[0], &byte, 1) == 1)
            received = true;
        // Several queued signals make one call, and a signal during the wait for a retry adds
        // none.
        if (received && !s_retry->isActive())
            askToQuit();
    });
    return true;
}

} // namespace

void installTerminationSignalHandler(std::function<void()> handler)
{
    if (!QCoreApplication::instance() || !openPipe())
        return;
    delete s_handler;
    // Stored before the signals are hooked, so the first one finds both pipe and handler ready.
    s_handler = new std::function<void()>(std::move(handler));
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

} // namespace platform
