#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// Process-wide named notifications, delivered synchronously on the posting (main) thread.
// An observer is tied to an owner object and goes away with it.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    void addObserver(QObject *owner, const QString &name, Handler handler);
    void removeObserver(QObject *owner);
    void removeObserver(QObject *owner, const QString &name);
    void postNotification(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});

private:
    struct Observer
    {
        QPointer<QObject> owner;
        QString name;
        Handler handler;
        quint64 id = 0;
    };
    QList<Observer> m_observers;
    quint64 m_nextId = 1;
};

} // namespace platform
