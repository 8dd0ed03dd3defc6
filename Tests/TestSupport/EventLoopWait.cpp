/*
 * Polls a condition while serving Qt events; spinFor() is the same loop with a condition that
 * stays false.
 */
#include "Tests/TestSupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() alone can leave deleteLater() objects undeleted outside a running event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}
