/*
 * Keeps handlers in order of registration and calls those whose name matches a posted
 * notification. Owners are held by QPointer, so the entry of a destroyed owner turns null, is
 * skipped on delivery and is purged by the next removal or post.
 */
#include "Platform/NotificationCenter.h"

namespace platform {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *owner, const QString &name, Handler handler)
{
    m_observers.append({owner, name, std::move(handler), m_nextId++});
}

void NotificationCenter::removeObserver(QObject *owner)
{
    m_observers.removeIf([owner](const Observer &o) { return o.owner.isNull() || o.owner == owner; });
}

void NotificationCenter::removeObserver(QObject *owner, const QString &name)
{
    m_observers.removeIf([&](const Observer &o) { return o.owner.isNull() || (o.owner == owner && o.name == name); });
}

void NotificationCenter::postNotification(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    const Notification notification{name, object, userInfo};
    // Handlers may add or remove observers: deliver to a snapshot, skipping any removed meanwhile.
    QList<quint64> targets;
    for (const Observer &o : std::as_const(m_observers)) {
        if (o.name == name && !o.owner.isNull())
            targets.append(o.id);
    }
    // Each id is looked up afresh, as an earlier handler may have changed the list; observers
    // added meanwhile wait for the next post.
    for (quint64 id : targets) {
        for (const Observer &o : std::as_const(m_observers)) {
            if (o.id == id) {
                if (!o.owner.isNull()) {
                    // A copy, because the handler may remove its own observer and would otherwise
                    // be destroyed while running.
                    const Handler handler = o.handler;
                    handler(notification);
                }
                break;
            }
        }
    }
    m_observers.removeIf([](const Observer &o) { return o.owner.isNull(); });
}

} // namespace platform
