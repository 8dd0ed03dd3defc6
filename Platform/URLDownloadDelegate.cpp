/*
 * Gives the download events empty default bodies, except that a challenge is cancelled, so a
 * delegate overrides only what it needs.
 */
#include "Platform/URLDownloadDelegate.h"

#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLAuthenticationChallengeSender.h"

namespace platform {

URLDownloadDelegate::~URLDownloadDelegate() = default;

void URLDownloadDelegate::didReceiveResponse(URLDownload *, const URLResponse &) {}
void URLDownloadDelegate::decideDestination(URLDownload *, const QString &) {}
void URLDownloadDelegate::didCreateDestination(URLDownload *, const QString &) {}
void URLDownloadDelegate::didReceiveData(URLDownload *, quint64) {}
void URLDownloadDelegate::didFinish(URLDownload *) {}
void URLDownloadDelegate::didFail(URLDownload *, const Error &) {}

void URLDownloadDelegate::didReceiveAuthenticationChallenge(
    URLDownload *, const std::shared_ptr<URLAuthenticationChallenge> &challenge)
{
    // sender() is null once the challenge is closed. Cancelling closes it without credentials, and
    // URLDownload then records the authentication as cancelled.
    if (URLAuthenticationChallengeSender *sender = challenge->sender())
        sender->cancelAuthenticationChallenge(challenge.get());
}

} // namespace platform
