#pragma once

#include "MRZMVURLDownload/MVURLDownloadJobDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class MVURLDownloadJob;
class MVURLDownloadRequest;
class MVURLDownloadResponse;
class MVURLDownloadDelegate;

namespace platform {
class URLCredential;
}

// Downloads a list of URLs one after another, each into its folder, in two passes over the list:
// a length pass that asks every server for its length and drops each transfer at its response
// head, then a download pass that fetches every file in full. The delegate (see
// MVURLDownloadDelegate) is held weakly and hears nothing after cancel(). From start() until the
// batch has ended the queue keeps itself alive, so its owner may drop it inside any message; the
// queue lets go of itself once the event loop has turned after the end.
class MVURLDownload : public MVURLDownloadJobDelegate, public std::enable_shared_from_this<MVURLDownload>
{
public:
    using Requests = QList<std::shared_ptr<MVURLDownloadRequest>>;

    // One job per request, in order; null when a request is null. An empty list gives a queue
    // without jobs. delegate may be any QObject; it is asked only for what it implements.
    static std::shared_ptr<MVURLDownload> initWithRequests(const Requests &requests, QObject *delegate);
    static std::shared_ptr<MVURLDownload> init();
    virtual ~MVURLDownload();
    MVURLDownload(const MVURLDownload &) = delete;
    MVURLDownload &operator=(const MVURLDownload &) = delete;

    // Runs the batch once.
    void start();
    // Drops the delegate; the batch ends at its next event.
    void cancel();
    // Answers the challenge that the current request is putting to the delegate (the challenge
    // argument is not consulted); nothing when user or password is null.
    void useCredential(const platform::URLCredential &credential, platform::URLAuthenticationChallenge *challenge);

    // Sum of the responses' lengths; -1 as soon as one is not known.
    qint64 totalDataLength() const;
    QList<std::shared_ptr<MVURLDownloadResponse>> responses() const;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    MVURLDownload();

    MVURLDownloadDelegate *delegate() const;
    void calculateDataLength();
    void downloadNext();
    void endBatch();

    void downloadJobDidReceiveResponse(MVURLDownloadJob *job, qint64 dataLength) override;
    void downloadJobDidReceiveData(MVURLDownloadJob *job, quint64 length) override;
    void downloadJobDidFinish(MVURLDownloadJob *job, const std::shared_ptr<MVURLDownloadResponse> &response) override;
    void downloadJobDidFail(MVURLDownloadJob *job, const platform::Error &error) override;
    void downloadJobChallengeAuthentication(MVURLDownloadJob *job,
                                            platform::URLAuthenticationChallenge *challenge) override;

    std::vector<std::unique_ptr<MVURLDownloadJob>> m_downloadJobs;
    int m_jobIndex = 0;
    bool m_isCancel = false;
    bool m_isStarted = false;
    QPointer<QObject> m_delegate;
    int m_tag = 0;
    // The queue's reference to itself while the batch runs.
    std::shared_ptr<MVURLDownload> m_self;
};
