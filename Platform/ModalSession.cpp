/*
 * Counts open modal sessions and runs nested event loops for windows. Each run lives on the stack
 * of runModalForWindow() and is listed with the innermost last; stopModal(), a hide or the
 * window's destruction ends it through endRun(), which quits its loop. When the last session
 * closes, the timers are told.
 */
#include "Platform/ModalSession.h"

#include "Platform/Timer.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>

namespace platform {

namespace {

int g_depth = 0;

struct ModalRun
{
    QEventLoop *loop = nullptr;
    QPointer<QWidget> window;
    int code = ModalSession::AbortResponse;
    bool ended = false;
};

QList<ModalRun *> &runs()
{
    static QList<ModalRun *> list;
    return list;
}

void endRun(ModalRun *run, int code)
{
    // The first ending wins: a hide that follows stopModal() must not overwrite its code.
    if (run->ended)
        return;
    run->ended = true;
    run->code = code;
    run->loop->quit();
}

// Ends a run whose window goes away without stopModal().
class WindowWatcher : public QObject
{
public:
    WindowWatcher(ModalRun *run) : m_run(run) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == m_run->window)
            endRun(m_run, ModalSession::AbortResponse);
        return false;
    }

private:
    ModalRun *m_run;
};

} // namespace

ModalSession::ModalSession()
{
    ++g_depth;
}

ModalSession::~ModalSession()
{
    if (--g_depth == 0)
        Timer::modalSessionsEnded();
}

int ModalSession::depth()
{
    return g_depth;
}

int ModalSession::runModalForWindow(QWidget *window)
{
    if (!window)
        return AbortResponse;
    ModalSession session;
    QEventLoop loop;
    ModalRun run{&loop, window};
    WindowWatcher watcher(&run);
    // The loop is the context object, so the connection goes when this call returns.
    QObject::connect(window, &QObject::destroyed, &loop, [&run] { endRun(&run, AbortResponse); });
    window->installEventFilter(&watcher);
    runs().append(&run);

    // Qt applies a changed modality only when the window is next shown, hence the setting before
    // show().
    if (!window->isVisible())
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    // Showing may already have ended the run, and a quit() made before exec() would be lost.
    if (!run.ended)
        loop.exec(QEventLoop::DialogExec);

    runs().removeAll(&run);
    if (run.window)
        run.window->removeEventFilter(&watcher);
    return run.code;
}

void ModalSession::stopModal(int code)
{
    if (!runs().isEmpty())
        endRun(runs().last(), code);
}

QWidget *ModalSession::modalWindow()
{
    for (auto it = runs().crbegin(); it != runs().crend(); ++it) {
        if ((*it)->window)
            return (*it)->window;
    }
    return QApplication::activeModalWidget();
}

} // namespace platform
