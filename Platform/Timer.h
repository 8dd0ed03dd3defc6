#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

// A run-loop timer. A default-mode timer stands still while a modal session runs (ModalSession):
// a firing that falls due meanwhile is held and delivered once after the last session has ended,
// as the suite's code expects; an all-modes timer fires in modal sessions as well.
//
// A scheduled timer belongs to the run loop: it deletes itself once it is invalidated (after the
// firing of a one-shot timer, or by invalidate()) and goes away with its context object. Keep a
// QPointer to a timer that may have to be invalidated later.
class Timer : public QObject
{
public:
    enum class Mode { Default, AllModes };
    using Handler = std::function<void(Timer *timer)>;

    // Starts a timer that fires after interval seconds, and again every interval when it repeats.
    static Timer *scheduledTimer(double interval, bool repeats, Handler handler, QObject *context = nullptr,
                                 Mode mode = Mode::Default);

    double timeInterval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    Mode mode() const { return m_mode; }
    bool isValid() const { return m_valid; }

    // Runs the handler now; a one-shot timer is invalidated by it, a repeating one keeps its schedule.
    void fire();
    void invalidate();

private:
    friend class ModalSession;

    Timer(double interval, bool repeats, Handler handler, Mode mode, QObject *context);
    ~Timer() override;

    void timeout();
    void deliverHeld();
    // Called by ModalSession when the last session has ended.
    static void modalSessionsEnded();

    QTimer m_timer;
    Handler m_handler;
    double m_interval;
    bool m_repeats;
    Mode m_mode;
    bool m_valid = true;
    bool m_held = false;
};

} // namespace platform
