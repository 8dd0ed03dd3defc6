#include "Platform/Timer.h"

#include "Platform/ModalSession.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <limits>
#include <utility>
#include <cmath>

namespace platform {

namespace {

// Timers whose firing fell into a modal session; main thread only, as every run-loop timer.
QList<QPointer<Timer>> &heldTimers()
{
    static QList<QPointer<Timer>> list;
    return list;
}

std::chrono::milliseconds intervalMs(double seconds, bool repeats)
{
    const double ms = std::isfinite(seconds) ? std::ceil(seconds * 1000.0) : 0.0;
    // A repeating timer of no interval would spin the loop: at least one millisecond.
    const double floor = repeats ? 1.0 : 0.0;
    return std::chrono::milliseconds(qint64(qBound(floor, ms, double(std::numeric_limits<int>::max()))));
}

} // namespace

Timer *Timer::scheduledTimer(double interval, bool repeats, Handler handler, QObject *context, Mode mode)
{
    return new Timer(interval, repeats, std::move(handler), mode, context);
}

Timer::Timer(double interval, bool repeats, Handler handler, Mode mode, QObject *context)
    : QObject(context)
    , m_handler(std::move(handler))
    , m_interval(interval)
    , m_repeats(repeats)
    , m_mode(mode)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(!repeats);
    m_timer.setInterval(intervalMs(interval, repeats));
    connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    m_timer.start();
}

Timer::~Timer() = default;

void Timer::timeout()
{
    if (m_mode == Mode::Default && ModalSession::isActive()) {
        if (!m_held) {
            m_held = true;
            heldTimers().append(this);
        }
        return;
    }
    fire();
}

void Timer::fire()
{
    if (!m_valid)
        return;
    // The handler may invalidate the timer or delete its context; hold a copy and watch this.
    const Handler handler = m_handler;
    QPointer<Timer> self(this);
    if (handler)
        handler(this);
    if (self && !m_repeats)
        invalidate();
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_timer.stop();
    m_handler = nullptr;
    deleteLater();
}

void Timer::deliverHeld()
{
    if (!m_held || ModalSession::isActive())
        return; // another session began meanwhile: stay held until it ends
    m_held = false;
    fire();
}

void Timer::modalSessionsEnded()
{
    const QList<QPointer<Timer>> held = std::exchange(heldTimers(), {});
    for (const QPointer<Timer> &timer : held) {
        if (!timer)
            continue;
        // Delivered from the loop the session returned to, not from inside the session's teardown.
        QMetaObject::invokeMethod(timer.data(), [timer] {
            if (timer) {
                if (ModalSession::isActive())
                    heldTimers().append(timer);
                else
                    timer->deliverHeld();
            }
        }, Qt::QueuedConnection);
    }
}

} // namespace platform
