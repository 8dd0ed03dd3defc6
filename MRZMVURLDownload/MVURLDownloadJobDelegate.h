#pragma once

#include <QtGlobal>

#include <memory>

class MVURLDownloadJob;
class MVURLDownloadResponse;

namespace platform {
class Error;
class URLAuthenticationChallenge;
}

// What a job tells its queue (internal to the framework).
class MVURLDownloadJobDelegate
{
public:
    // The response head arrived in the length pass.
    virtual void downloadJobDidReceiveResponse(MVURLDownloadJob *job, qint64 dataLength) = 0;
    // A chunk arrived in the download pass.
    virtual void downloadJobDidReceiveData(MVURLDownloadJob *job, quint64 length) = 0;
    virtual void downloadJobDidFinish(MVURLDownloadJob *job, const std::shared_ptr<MVURLDownloadResponse> &response) = 0;
    virtual void downloadJobDidFail(MVURLDownloadJob *job, const platform::Error &error) = 0;
    virtual void downloadJobChallengeAuthentication(MVURLDownloadJob *job,
                                                    platform::URLAuthenticationChallenge *challenge) = 0;

protected:
    ~MVURLDownloadJobDelegate() = default;
};
