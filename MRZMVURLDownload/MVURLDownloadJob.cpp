/*
 * Fetches one URL in two transfers: the first is dropped at the response head to learn the length,
 * the second writes the file. Both begin in startDownload(), and m_isCalculateLength, set by the
 * first response, tells them apart, so startCalculateDataLength() has to run before
 * startConnection(). Events are passed to the delegate while there is one. cancel() only cuts that
 * link and sets a flag; the later callbacks stop the transfer and remove the file.
 */
#include "MRZMVURLDownload/MVURLDownloadJob.h"

#include "MRZMVURLDownload/MRZWebCommonTool.h"
#include "MRZMVURLDownload/MVURLDownloadJobDelegate.h"
#include "MRZMVURLDownload/MVURLDownloadRequest.h"
#include "MRZMVURLDownload/MVURLDownloadResponse.h"

#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLAuthenticationChallengeSender.h"
#include "Platform/URLCredential.h"
#include "Platform/URLDownload.h"
#include "Platform/URLResponse.h"

MVURLDownloadJob::MVURLDownloadJob()
    : m_response(std::make_shared<MVURLDownloadResponse>())
{
}

MVURLDownloadJob::~MVURLDownloadJob()
{
    // The QPointer reads null once the download object is gone. A transfer still running is
    // stopped here because this job is its delegate.
    if (m_download)
        m_download->cancel();
}

void MVURLDownloadJob::setRequest(const std::shared_ptr<MVURLDownloadRequest> &request)
{
    m_request = request;
    m_response->setUrl(request ? request->url() : QUrl());
}

qint64 MVURLDownloadJob::dataLength() const
{
    return m_response->dataLength();
}

void MVURLDownloadJob::startCalculateDataLength()
{
    startDownload();
}

void MVURLDownloadJob::startConnection()
{
    startDownload();
}

void MVURLDownloadJob::startDownload()
{
    // Needs a non-null request from setRequest(), since its URL is read here for both passes.
    m_download = platform::URLDownload::start(platform::URLRequest(m_request->url()), this);
}

void MVURLDownloadJob::cancel()
{
    m_delegate = nullptr;
    m_isCancel = true;
}

void MVURLDownloadJob::resumeWithCredentials(const QString &user, const QString &pass)
{
    if (!m_challenge)
        return;
    // Moving the challenge out empties m_challenge, which tells
    // didReceiveAuthenticationChallenge() that it was answered; the local pointer keeps it alive
    // during the call.
    const std::shared_ptr<platform::URLAuthenticationChallenge> challenge = std::move(m_challenge);
    if (platform::URLAuthenticationChallengeSender *sender = challenge->sender()) {
        sender->useCredential(platform::URLCredential::credentialWithUser(
                                  user, pass, platform::URLCredential::PersistenceForSession),
                              challenge.get());
    }
}

void MVURLDownloadJob::removeDestination()
{
    MRZWebCommonTool::removeFileItemAtPath(m_response->destinationPath(), nullptr, nullptr);
}

void MVURLDownloadJob::didReceiveResponse(platform::URLDownload *download, const platform::URLResponse &response)
{
    download->setDeletesFileUponFailure(true);
    const qint64 length = response.expectedContentLength();
    // The flag is already set in the download pass, so that transfer runs on and the stored length
    // stays as it was.
    if (m_isCalculateLength)
        return;
    m_isCalculateLength = true;
    download->cancel();
    m_response->setDataLength(length);
    if (m_delegate)
        m_delegate->downloadJobDidReceiveResponse(this, length);
}

void MVURLDownloadJob::decideDestination(platform::URLDownload *download, const QString &suggestedFilename)
{
    QString folder = m_request->destination();
    // "/data//" becomes "/data", while "/" alone is kept; the join below then gives "/name" rather
    // than "//name".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // A server's name may be longer than the file system takes.
    const QString name = m_request->filename().isNull() ? MRZWebCommonTool::fittingFileName(folder, suggestedFilename)
                                                        : m_request->filename();
    download->setDestination(folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name,
                             true);
}

void MVURLDownloadJob::didCreateDestination(platform::URLDownload *, const QString &path)
{
    m_response->setDestinaitonPath(path);
}

void MVURLDownloadJob::didReceiveData(platform::URLDownload *download, quint64 length)
{
    if (m_delegate)
        m_delegate->downloadJobDidReceiveData(this, length);
    // Tested after the delegate call because the delegate may call cancel() from inside it; this
    // same chunk then ends the transfer.
    if (m_isCancel) {
        download->cancel();
        removeDestination();
    }
}

void MVURLDownloadJob::didFinish(platform::URLDownload *)
{
    if (m_delegate)
        m_delegate->downloadJobDidFinish(this, m_response);
    // Too late to stop the transfer, so the finished file is removed instead.
    if (m_isCancel)
        removeDestination();
}

void MVURLDownloadJob::didFail(platform::URLDownload *, const platform::Error &error)
{
    if (m_delegate)
        m_delegate->downloadJobDidFail(this, error);
    removeDestination();
}

void MVURLDownloadJob::didReceiveAuthenticationChallenge(
    platform::URLDownload *, const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge)
{
    m_challenge = challenge;
    // Counts 0, 1 and 2 reach the delegate; from 3 on the challenge is refused below without
    // asking.
    if (challenge->previousFailureCount() <= 2 && m_delegate)
        m_delegate->downloadJobChallengeAuthentication(this, challenge.get());
    // A fourth attempt, nobody to ask, or a question left unanswered: refused.
    if (m_challenge) {
        if (platform::URLAuthenticationChallengeSender *sender = challenge->sender())
            sender->cancelAuthenticationChallenge(challenge.get());
    }
    m_challenge.reset();
}
