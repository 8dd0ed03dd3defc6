/*
 * Default answers for a download queue's delegate: the progress, finish and error messages are
 * ignored, and a request for credentials is refused.
 */
#include "MRZMVURLDownload/MVURLDownloadDelegate.h"

#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLAuthenticationChallengeSender.h"

MVURLDownloadDelegate::~MVURLDownloadDelegate() = default;

void MVURLDownloadDelegate::downloads(MVURLDownload *, qint64) {}
void MVURLDownloadDelegate::downloads(MVURLDownload *, quint64, int) {}
void MVURLDownloadDelegate::downloadsDidFinish(MVURLDownload *, const std::shared_ptr<MVURLDownloadResponse> &) {}
void MVURLDownloadDelegate::downloadsDidAllFinish(MVURLDownload *) {}
void MVURLDownloadDelegate::downloads(MVURLDownload *, const platform::Error &) {}

// Cancelling gives the challenge an answer, where an empty body would leave it open; a challenge
// without a sender is left alone.
void MVURLDownloadDelegate::challengeAuthentication(MVURLDownload *, platform::URLAuthenticationChallenge *challenge)
{
    if (platform::URLAuthenticationChallengeSender *sender = challenge->sender())
        sender->cancelAuthenticationChallenge(challenge);
}
