#pragma once

#include <avahi-common/watch.h>

#include <QHash>
#include <QObject>

namespace platform {

// Avahi's main-loop interface on the Qt event loop of the thread that makes it: a watch is a pair
// of socket notifiers, a time-out a Qt timer. Everything Avahi calls back arrives on that loop.
class AvahiQtPoll : public QObject
{
public:
    AvahiQtPoll();
    ~AvahiQtPoll() override;
    AvahiQtPoll(const AvahiQtPoll &) = delete;
    AvahiQtPoll &operator=(const AvahiQtPoll &) = delete;

    const AvahiPoll *poll() const { return &m_poll; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static AvahiWatch *watchNew(const AvahiPoll *api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                                void *userdata);
    static void watchUpdate(AvahiWatch *watch, AvahiWatchEvent events);
    static AvahiWatchEvent watchGetEvents(AvahiWatch *watch);
    static void watchFree(AvahiWatch *watch);
    static AvahiTimeout *timeoutNew(const AvahiPoll *api, const struct timeval *tv, AvahiTimeoutCallback callback,
                                    void *userdata);
    static void timeoutUpdate(AvahiTimeout *timeout, const struct timeval *tv);
    static void timeoutFree(AvahiTimeout *timeout);

    void schedule(AvahiTimeout *timeout, const struct timeval *tv);
    void unschedule(AvahiTimeout *timeout);

    AvahiPoll m_poll;
    QHash<int, AvahiTimeout *> m_timeouts; // by Qt timer ID
};

} // namespace platform
