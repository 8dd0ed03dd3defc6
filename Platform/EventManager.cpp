/*
 * Maps event class and ID to a handler and runs it for an incoming event. While the handler runs,
 * a scope object makes the event current in the shared manager, then puts the former one back, so
 * nested events unwind in order.
 */
#include "Platform/EventManager.h"

namespace platform {

EventManager &EventManager::sharedManager()
{
    static EventManager manager;
    return manager;
}

void EventManager::setEventHandler(quint32 eventClass, quint32 eventID, Handler handler)
{
    // A second handler for the same class and ID replaces the first.
    m_handlers.insert(key(eventClass, eventID), std::move(handler));
}

void EventManager::removeEventHandler(quint32 eventClass, quint32 eventID)
{
    m_handlers.remove(key(eventClass, eventID));
}

bool EventManager::hasEventHandler(quint32 eventClass, quint32 eventID) const
{
    return m_handlers.contains(key(eventClass, eventID));
}

bool EventManager::dispatch(const AppleEvent &event)
{
    // A copy: the handler may remove itself.
    const Handler handler = m_handlers.value(key(event.eventClass(), event.eventID()));
    // An unknown key yields an empty function, which reads as false.
    if (!handler)
        return false;
    CurrentEventScope scope(event);
    AppleEvent reply; // replies stay empty: no sender waits for one
    handler(event, &reply);
    return true;
}

EventManager::CurrentEventScope::CurrentEventScope(const AppleEvent &event)
    : m_previous(sharedManager().m_current)
{
    // Only the address is kept: the event must outlive the scope.
    sharedManager().m_current = &event;
}

EventManager::CurrentEventScope::~CurrentEventScope()
{
    sharedManager().m_current = m_previous;
}

} // namespace platform
