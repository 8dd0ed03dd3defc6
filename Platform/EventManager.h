#pragma once

#include "Platform/AppleEvent.h"

#include <QHash>

#include <functional>

namespace platform {

// The handler table of the events a running program receives (by class and ID), and the event
// being handled: "the current event" is set while a handler runs, and by the application object
// while it hands the launch or reopen event to its delegate.
class EventManager
{
public:
    using Handler = std::function<void(const AppleEvent &event, AppleEvent *reply)>;

    static EventManager &sharedManager();

    void setEventHandler(quint32 eventClass, quint32 eventID, Handler handler);
    void removeEventHandler(quint32 eventClass, quint32 eventID);
    bool hasEventHandler(quint32 eventClass, quint32 eventID) const;

    // The event being handled; null outside of handling.
    const AppleEvent *currentAppleEvent() const { return m_current; }

    // Runs the event's handler with the event current; false when no handler takes it.
    bool dispatch(const AppleEvent &event);

    // Makes an event current for the lifetime of the object; nests.
    class CurrentEventScope
    {
    public:
        CurrentEventScope(const AppleEvent &event);
        ~CurrentEventScope();
        CurrentEventScope(const CurrentEventScope &) = delete;
        CurrentEventScope &operator=(const CurrentEventScope &) = delete;

    private:
        const AppleEvent *m_previous;
    };

private:
    static quint64 key(quint32 eventClass, quint32 eventID) { return (quint64(eventClass) << 32) | eventID; }

    QHash<quint64, Handler> m_handlers;
    const AppleEvent *m_current = nullptr;
};

} // namespace platform
