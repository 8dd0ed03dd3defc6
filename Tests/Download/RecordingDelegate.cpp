/*
 * Turns a queue's messages into plain text entries that a test can compare in one go, and provides
 * the loops that let those messages arrive. Each handler records first and then calls the test's
 * hook, if there is one. A finished or failed batch sets ended, but a cancelled one sends neither
 * message, so tests of cancelling have to wait for something else.
 */
#include "Tests/Download/RecordingDelegate.h"

#include "MRZMVURLDownload/MVURLDownloadResponse.h"

#include "Platform/URLAuthenticationChallenge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void RecordingDelegate::downloads(MVURLDownload *queue, qint64 totalDataLength)
{
    events << QStringLiteral("total %1").arg(totalDataLength);
    if (onTotal)
        onTotal(queue);
}

void RecordingDelegate::downloads(MVURLDownload *queue, quint64 length, int index)
{
    const QString entry = QStringLiteral("data %1").arg(index);
    // Only the last entry is compared, so chunks of file 0, file 1 and file 0 again would give
    // three entries.
    if (events.isEmpty() || events.last() != entry)
        events << entry;
    // There are four sums. A chunk of a later file is still listed in events but not added up.
    if (index >= 0 && index < dataSums.size())
        dataSums[index] += length;
    if (onData)
        onData(queue, index);
}

void RecordingDelegate::downloadsDidFinish(MVURLDownload *queue, const std::shared_ptr<MVURLDownloadResponse> &response)
{
    events << QStringLiteral("finish");
    finishedPaths << response->destinationPath();
    if (onFinish)
        onFinish(queue);
}

void RecordingDelegate::downloadsDidAllFinish(MVURLDownload *)
{
    events << QStringLiteral("all");
    ended = true;
}

void RecordingDelegate::downloads(MVURLDownload *, const platform::Error &failure)
{
    events << QStringLiteral("fail %1").arg(failure.code());
    error = failure;
    ended = true;
}

void RecordingDelegate::challengeAuthentication(MVURLDownload *queue, platform::URLAuthenticationChallenge *challenge)
{
    events << QStringLiteral("challenge %1").arg(challenge->previousFailureCount());
    ++challengeCount;
    if (onChallenge)
        onChallenge(queue, challenge);
    else
        MVURLDownloadDelegate::challengeAuthentication(queue, challenge);
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents does not carry out deferred deletions when no event loop is running, so
        // they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    // Asked once more, so a condition met in the last turn still counts.
    return done();
}

void spinEventLoop()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
