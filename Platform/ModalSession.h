#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// One modal run (a modal dialog, an alert, a sheet) for the lifetime of the object. While any
// session runs, default-mode timers stand still (Timer); named-connection servers, event sockets and
// all-modes timers keep being served. Every modal run of the suite is wrapped in one:
//     platform::ModalSession session;
//     dialog.exec();
// or runs through runModalForWindow(), which makes its own session.
class ModalSession
{
public:
    // Codes of runModalForWindow() that stopModal() did not give.
    static constexpr int AbortResponse = -1001;

    ModalSession();
    ~ModalSession();
    ModalSession(const ModalSession &) = delete;
    ModalSession &operator=(const ModalSession &) = delete;

    static bool isActive() { return depth() > 0; }
    static int depth();

    // Shows window application-modal and runs a nested loop in a session until stopModal() or
    // abortModal() ends it; answers the code. A window that is hidden or destroyed before that
    // ends the run with AbortResponse.
    static int runModalForWindow(QWidget *window);
    // End the innermost runModalForWindow() with a code; ignored when none runs.
    static void stopModal(int code);
    static void abortModal() { stopModal(AbortResponse); }

    // The window of the innermost modal run, else Qt's active modal widget; null when none.
    static QWidget *modalWindow();
};

} // namespace platform
