#pragma once

#include "Platform/URLDownloadDelegate.h"

#include <QPointer>
#include <QString>

#include <memory>

class MVURLDownloadJobDelegate;
class MVURLDownloadRequest;
class MVURLDownloadResponse;

namespace platform {
class URLDownload;
}

// Runs one request, one platform download at a time, and is that download's delegate (internal
// to the framework). Made together with its response.
class MVURLDownloadJob : public platform::URLDownloadDelegate
{
public:
    MVURLDownloadJob();
    ~MVURLDownloadJob() override;
    MVURLDownloadJob(const MVURLDownloadJob &) = delete;
    MVURLDownloadJob &operator=(const MVURLDownloadJob &) = delete;

    // Also gives the response the request's URL.
    void setRequest(const std::shared_ptr<MVURLDownloadRequest> &request);
    std::shared_ptr<MVURLDownloadRequest> request() const { return m_request; }
    std::shared_ptr<MVURLDownloadResponse> response() const { return m_response; }
    qint64 dataLength() const;

    // Not owned: the queue, set each time it starts the job.
    void setDelegate(MVURLDownloadJobDelegate *delegate) { m_delegate = delegate; }
    // The length pass: the transfer is dropped as soon as its head has arrived.
    void startCalculateDataLength();
    // The download pass: the file in full.
    void startConnection();
    // Drops the delegate; the running transfer stops at its next chunk.
    void cancel();
    // Answers the challenge being put to the delegate, with a credential for this process only.
    void resumeWithCredentials(const QString &user, const QString &pass);

private:
    void startDownload();
    void removeDestination();

    void didReceiveResponse(platform::URLDownload *download, const platform::URLResponse &response) override;
    void decideDestination(platform::URLDownload *download, const QString &suggestedFilename) override;
    void didCreateDestination(platform::URLDownload *download, const QString &path) override;
    void didReceiveData(platform::URLDownload *download, quint64 length) override;
    void didFinish(platform::URLDownload *download) override;
    void didFail(platform::URLDownload *download, const platform::Error &error) override;
    void didReceiveAuthenticationChallenge(platform::URLDownload *download,
                                           const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) override;

    std::shared_ptr<MVURLDownloadRequest> m_request;
    const std::shared_ptr<MVURLDownloadResponse> m_response;
    // Held only while the delegate is asked.
    std::shared_ptr<platform::URLAuthenticationChallenge> m_challenge;
    MVURLDownloadJobDelegate *m_delegate = nullptr;
    bool m_isCancel = false;
    bool m_isCalculateLength = false;
    // Not a reference: the platform download owns itself. Kept only so that a job freed while a
    // transfer runs can stop it.
    QPointer<platform::URLDownload> m_download;
};
