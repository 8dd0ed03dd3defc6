/*
 * Queues work on the application object, so it runs in the event loop of the thread that object
 * lives in; isMainThread() compares the caller with that same thread.
 */
#include "Others/KXMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace exhibo {

void KXMainThread::post(std::function<void()> work)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

bool KXMainThread::isMainThread()
{
    QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace exhibo
