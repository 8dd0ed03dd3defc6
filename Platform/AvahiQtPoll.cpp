/*
 * Fills Avahi's table of poll functions with ones that work on Qt socket notifiers and timers.
 * Socket activity goes from a notifier through dispatch() to the watch's callback; an expired
 * timer goes from timerEvent() through the ID table to the time-out's callback. Avahi holds the
 * watches and time-outs as raw pointers and ends them through the free functions. Either kind of
 * callback may free its own object, so the code here finishes its bookkeeping before calling back.
 */
#include "Platform/AvahiQtPoll.h"

#include <QSocketNotifier>
#include <QTimerEvent>

#include <memory>

// Avahi declares these two opaquely and leaves their contents to the main loop.
struct AvahiWatch
{
    platform::AvahiQtPoll *poll = nullptr;
    int fd = -1;
    AvahiWatchCallback callback = nullptr;
    void *userdata = nullptr;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
    AvahiWatchEvent happened = AvahiWatchEvent(0); // during a callback
};

struct AvahiTimeout
{
    platform::AvahiQtPoll *poll = nullptr;
    AvahiTimeoutCallback callback = nullptr;
    void *userdata = nullptr;
    // Zero means not scheduled; otherwise this is also the key in the poll's m_timeouts.
    int timerID = 0;
};

namespace platform {

namespace {

// Calls the watch back; the callback may free the watch, so nothing touches it afterwards.
void dispatch(AvahiWatch *watch, AvahiWatchEvent event)
{
    watch->happened = event;
    const AvahiWatchCallback callback = watch->callback;
    callback(watch, watch->fd, event, watch->userdata);
}

} // namespace

AvahiQtPoll::AvahiQtPoll()
{
    // Avahi passes this table back to the static creation functions, which find the object again
    // through userdata.
    m_poll.userdata = this;
    m_poll.watch_new = &AvahiQtPoll::watchNew;
    m_poll.watch_update = &AvahiQtPoll::watchUpdate;
    m_poll.watch_get_events = &AvahiQtPoll::watchGetEvents;
    m_poll.watch_free = &AvahiQtPoll::watchFree;
    m_poll.timeout_new = &AvahiQtPoll::timeoutNew;
    m_poll.timeout_update = &AvahiQtPoll::timeoutUpdate;
    m_poll.timeout_free = &AvahiQtPoll::timeoutFree;
}

// Avahi frees its watches and time-outs before the poll goes (the client is freed first).
AvahiQtPoll::~AvahiQtPoll() = default;

AvahiWatch *AvahiQtPoll::watchNew(const AvahiPoll *api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                                  void *userdata)
{
    auto *watch = new AvahiWatch;
    watch->poll = static_cast<AvahiQtPoll *>(api->userdata);
    watch->fd = fd;
    watch->callback = callback;
    watch->userdata = userdata;
    watch->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    watch->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    QObject::connect(watch->reader.get(), &QSocketNotifier::activated, watch->poll,
                     [watch] { dispatch(watch, AVAHI_WATCH_IN); });
    QObject::connect(watch->writer.get(), &QSocketNotifier::activated, watch->poll,
                     [watch] { dispatch(watch, AVAHI_WATCH_OUT); });
    // A new notifier starts enabled, so this sets both to what Avahi asked for; otherwise the
    // write notifier would keep firing on a socket that is merely ready to send.
    watchUpdate(watch, events);
    return watch;
}

void AvahiQtPoll::watchUpdate(AvahiWatch *watch, AvahiWatchEvent events)
{
    watch->reader->setEnabled(events & AVAHI_WATCH_IN);
    watch->writer->setEnabled(events & AVAHI_WATCH_OUT);
}

// Answers the single event that dispatch() stored just before the callback: IN or OUT, not both at
// once.
AvahiWatchEvent AvahiQtPoll::watchGetEvents(AvahiWatch *watch)
{
    return watch->happened;
}

void AvahiQtPoll::watchFree(AvahiWatch *watch)
{
    delete watch;
}

AvahiTimeout *AvahiQtPoll::timeoutNew(const AvahiPoll *api, const struct timeval *tv, AvahiTimeoutCallback callback,
                                      void *userdata)
{
    auto *timeout = new AvahiTimeout;
    timeout->poll = static_cast<AvahiQtPoll *>(api->userdata);
    timeout->callback = callback;
    timeout->userdata = userdata;
    timeout->poll->schedule(timeout, tv);
    return timeout;
}

void AvahiQtPoll::timeoutUpdate(AvahiTimeout *timeout, const struct timeval *tv)
{
    timeout->poll->schedule(timeout, tv);
}

void AvahiQtPoll::timeoutFree(AvahiTimeout *timeout)
{
    // The timer and its table entry must go before the object, or a later timerEvent() would find
    // a dangling pointer.
    timeout->poll->unschedule(timeout);
    delete timeout;
}

// tv is an absolute time of the real-time clock; null disables the time-out.
void AvahiQtPoll::schedule(AvahiTimeout *timeout, const struct timeval *tv)
{
    // Rescheduling replaces the running timer, so a time-out has at most one.
    unschedule(timeout);
    if (!tv)
        return;
    struct timeval now;
    gettimeofday(&now, nullptr);
    // Turns the absolute time into a delay: with now at 10.900000 s and tv at 12.100000 s this is
    // 2 * 1000 - 800 = 1200 ms. A time already past gives a negative number, which the clamp below
    // turns into 0, so it fires at the next turn of the loop. The upper clamp of 86,400,000 ms
    // keeps the value within int.
    const qint64 ms = (qint64(tv->tv_sec) - now.tv_sec) * 1000 + (qint64(tv->tv_usec) - now.tv_usec) / 1000;
    timeout->timerID = startTimer(int(qBound(qint64(0), ms, qint64(24 * 3600 * 1000))), Qt::PreciseTimer);
    if (timeout->timerID)
        m_timeouts.insert(timeout->timerID, timeout);
}

void AvahiQtPoll::unschedule(AvahiTimeout *timeout)
{
    if (!timeout->timerID)
        return;
    killTimer(timeout->timerID);
    m_timeouts.remove(timeout->timerID);
    timeout->timerID = 0;
}

// A time-out fires once; the callback may renew or free it.
void AvahiQtPoll::timerEvent(QTimerEvent *event)
{
    AvahiTimeout *timeout = m_timeouts.value(event->timerId());
    if (!timeout) {
        killTimer(event->timerId());
        return;
    }
    // Qt timers repeat, so the timer is stopped first. Doing it before the callback also leaves
    // alone a new timer that the callback may set, and avoids touching a time-out it may have
    // freed.
    unschedule(timeout);
    timeout->callback(timeout, timeout->userdata);
}

} // namespace platform
