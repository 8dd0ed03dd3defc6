#pragma once

#include "MRZMVURLDownload/MVURLDownloadDelegate.h"

#include "Platform/Error.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MVURLDownload;
class MVURLDownloadResponse;

// Records every message of a queue. Runs of chunk messages of the same index are kept as one
// entry ("data 0"), their lengths summed per index.
class RecordingDelegate : public QObject, public MVURLDownloadDelegate
{
public:
    using MVURLDownloadDelegate::downloads;

    void downloads(MVURLDownload *queue, qint64 totalDataLength) override;
    void downloads(MVURLDownload *queue, quint64 length, int index) override;
    void downloadsDidFinish(MVURLDownload *queue, const std::shared_ptr<MVURLDownloadResponse> &response) override;
    void downloadsDidAllFinish(MVURLDownload *queue) override;
    void downloads(MVURLDownload *queue, const platform::Error &error) override;
    void challengeAuthentication(MVURLDownload *queue, platform::URLAuthenticationChallenge *challenge) override;

    QStringList events;
    QList<quint64> dataSums{0, 0, 0, 0};
    QStringList finishedPaths;
    platform::Error error;
    bool ended = false;
    int challengeCount = 0;

    // Run inside the message, after it is recorded.
    std::function<void(MVURLDownload *)> onTotal;
    std::function<void(MVURLDownload *, int index)> onData;
    std::function<void(MVURLDownload *)> onFinish;
    std::function<void(MVURLDownload *, platform::URLAuthenticationChallenge *)> onChallenge;
};

// Turns the event loop until done() holds or timeoutMs has passed; answers done().
bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);
// Turns the event loop a few times (deferred deletions included).
void spinEventLoop();
