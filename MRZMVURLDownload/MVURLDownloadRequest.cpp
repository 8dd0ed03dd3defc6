/*
 * Builds the unchanging description of one download, its URL, folder and optional name, through a
 * factory that checks the input.
 */
#include "MRZMVURLDownload/MVURLDownloadRequest.h"

MVURLDownloadRequest::MVURLDownloadRequest(const QUrl &url, const QString &destination,
                                           const QString &filename)
    : m_url(url), m_destination(destination), m_filename(filename)
{
}

std::shared_ptr<MVURLDownloadRequest> MVURLDownloadRequest::initWithURL(const QUrl &url,
                                                                        const QString &destination,
                                                                        const QString &filename)
{
    if (url.isEmpty() || destination.isEmpty())
        return nullptr;
    // Plain new, because std::make_shared cannot reach the private constructor; callers therefore
    // cannot skip the check above.
    return std::shared_ptr<MVURLDownloadRequest>(new MVURLDownloadRequest(url, destination, filename));
}
