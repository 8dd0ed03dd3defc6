/*
 * Works through a list of jobs one at a time, with m_jobIndex marking the current one. In the
 * length pass each response callback advances the index and starts the next job; after the last
 * one the index returns to 0 and downloadNext() walks the same jobs again, advanced by the finish
 * callback. The delegate may cancel inside a message, so m_isCancel is tested again before more
 * work starts. Completion, failure and cancellation all lead to endBatch().
 */
#include "MRZMVURLDownload/MVURLDownload.h"

#include "MRZMVURLDownload/MVURLDownloadDelegate.h"
#include "MRZMVURLDownload/MVURLDownloadJob.h"
#include "MRZMVURLDownload/MVURLDownloadRequest.h"
#include "MRZMVURLDownload/MVURLDownloadResponse.h"

#include "Platform/URLCredential.h"

#include <QTimer>

MVURLDownload::MVURLDownload() = default;

MVURLDownload::~MVURLDownload() = default;

std::shared_ptr<MVURLDownload> MVURLDownload::init()
{
    // The constructor is private, so std::make_shared cannot reach it. The queue has to live in a
    // shared_ptr for start() to call shared_from_this().
    return std::shared_ptr<MVURLDownload>(new MVURLDownload);
}

std::shared_ptr<MVURLDownload> MVURLDownload::initWithRequests(const Requests &requests, QObject *delegate)
{
    std::shared_ptr<MVURLDownload> queue = init();
    for (const std::shared_ptr<MVURLDownloadRequest> &request : requests) {
        if (!request)
            return nullptr;
        auto job = std::make_unique<MVURLDownloadJob>();
        job->setRequest(request);
        queue->m_downloadJobs.push_back(std::move(job));
    }
    queue->m_delegate = delegate;
    return queue;
}

MVURLDownloadDelegate *MVURLDownload::delegate() const
{
    // Null after cancel(), after the delegate's destruction, or when the object does not implement
    // the interface, so callers test the result each time.
    return dynamic_cast<MVURLDownloadDelegate *>(m_delegate.data());
}

void MVURLDownload::start()
{
    // The flag is not cleared at the end of a batch, so a finished queue cannot be started again.
    if (m_isStarted)
        return;
    m_isStarted = true;
    m_self = shared_from_this();
    m_jobIndex = 0;
    calculateDataLength();
}

void MVURLDownload::cancel()
{
    // Nothing is stopped here: the running job is cancelled when its next data arrives, and other
    // callbacks see the flag and end the batch.
    m_delegate = nullptr;
    m_isCancel = true;
}

void MVURLDownload::endBatch()
{
    // The first call moves m_self away, so a further callback after the end finds it null and
    // returns.
    if (!m_self)
        return;
    // Given up once the running callback has returned to the event loop.
    QTimer::singleShot(0, [self = std::move(m_self)] {});
}

void MVURLDownload::calculateDataLength()
{
    // An empty list ends here straight from start(), without a message to the delegate.
    if (m_jobIndex >= int(m_downloadJobs.size()) || m_isCancel) {
        endBatch();
        return;
    }
    MVURLDownloadJob *job = m_downloadJobs[m_jobIndex].get();
    job->setDelegate(this);
    job->startCalculateDataLength();
}

void MVURLDownload::downloadNext()
{
    if (m_jobIndex >= int(m_downloadJobs.size()) || m_isCancel) {
        endBatch();
        return;
    }
    MVURLDownloadJob *job = m_downloadJobs[m_jobIndex].get();
    job->setDelegate(this);
    job->startConnection();
}

void MVURLDownload::downloadJobDidReceiveResponse(MVURLDownloadJob *, qint64)
{
    // With three jobs the index becomes 1 and 2, each starting another length request; at 3 the
    // total is reported and the download pass begins.
    ++m_jobIndex;
    if (m_jobIndex < int(m_downloadJobs.size())) {
        calculateDataLength();
        return;
    }
    if (MVURLDownloadDelegate *d = delegate())
        d->downloads(this, totalDataLength());
    if (m_isCancel) {
        endBatch();
        return;
    }
    m_jobIndex = 0;
    downloadNext();
}

void MVURLDownload::downloadJobDidReceiveData(MVURLDownloadJob *job, quint64 length)
{
    if (MVURLDownloadDelegate *d = delegate())
        d->downloads(this, length, m_jobIndex);
    if (m_isCancel) {
        job->cancel();
        endBatch();
    }
}

void MVURLDownload::downloadJobDidFinish(MVURLDownloadJob *, const std::shared_ptr<MVURLDownloadResponse> &response)
{
    // Advanced before the delegate is told, so during that message the index already points past
    // the finished job.
    ++m_jobIndex;
    if (MVURLDownloadDelegate *d = delegate())
        d->downloadsDidFinish(this, response);
    if (m_isCancel) {
        endBatch();
        return;
    }
    if (m_jobIndex < int(m_downloadJobs.size())) {
        downloadNext();
        return;
    }
    // Looked up afresh, because the delegate may have been destroyed during the message above.
    if (MVURLDownloadDelegate *d = delegate())
        d->downloadsDidAllFinish(this);
    endBatch();
}

void MVURLDownload::downloadJobDidFail(MVURLDownloadJob *, const platform::Error &error)
{
    if (MVURLDownloadDelegate *d = delegate())
        d->downloads(this, error);
    // One failure ends the whole batch: later jobs are not started and downloadsDidAllFinish() is
    // not sent.
    endBatch();
}

void MVURLDownload::downloadJobChallengeAuthentication(MVURLDownloadJob *,
                                                       platform::URLAuthenticationChallenge *challenge)
{
    if (MVURLDownloadDelegate *d = delegate())
        d->challengeAuthentication(this, challenge);
}

void MVURLDownload::useCredential(const platform::URLCredential &credential, platform::URLAuthenticationChallenge *)
{
    // Only null is refused; an empty, non-null password is passed on.
    if (credential.user().isNull() || credential.password().isNull())
        return;
    // The index equals the list's size once the last job has finished, and no job is left to
    // resume.
    if (m_jobIndex < 0 || m_jobIndex >= int(m_downloadJobs.size()))
        return;
    m_downloadJobs[m_jobIndex]->resumeWithCredentials(credential.user(), credential.password());
}

qint64 MVURLDownload::totalDataLength() const
{
    qint64 total = 0;
    for (const std::unique_ptr<MVURLDownloadJob> &job : m_downloadJobs) {
        const qint64 length = job->dataLength();
        // One unknown length makes the sum meaningless: 100, -1 and 50 give -1, not 149.
        if (length < 0)
            return -1;
        total += length;
    }
    return total;
}

QList<std::shared_ptr<MVURLDownloadResponse>> MVURLDownload::responses() const
{
    QList<std::shared_ptr<MVURLDownloadResponse>> list;
    list.reserve(qsizetype(m_downloadJobs.size()));
    for (const std::unique_ptr<MVURLDownloadJob> &job : m_downloadJobs)
        list.append(job->response());
    return list;
}
