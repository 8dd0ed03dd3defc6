#pragma once

#include <QtGlobal>

#include <memory>

class MVURLDownload;
class MVURLDownloadResponse;

namespace platform {
class Error;
class URLAuthenticationChallenge;
}

// What a queue tells its delegate. Every message is optional: the defaults do nothing, except
// challengeAuthentication(), which cancels the challenge. A delegate is a QObject that also
// derives from this class; a QObject that does not receives no message. Three messages share the
// name downloads(); a delegate that overrides some of them adds
// "using MVURLDownloadDelegate::downloads;" to keep the others visible.
class MVURLDownloadDelegate
{
public:
    virtual ~MVURLDownloadDelegate();

    // The length pass has ended: the total of all lengths, -1 when any is missing.
    virtual void downloads(MVURLDownload *downloads, qint64 totalDataLength);
    // A chunk of the request at index arrived in the download pass.
    virtual void downloads(MVURLDownload *downloads, quint64 length, int index);
    // A file of the download pass is complete, before the next request starts.
    virtual void downloadsDidFinish(MVURLDownload *downloads,
                                    const std::shared_ptr<MVURLDownloadResponse> &response);
    // After the last file.
    virtual void downloadsDidAllFinish(MVURLDownload *downloads);
    // A request failed in either pass; the batch ends with it.
    virtual void downloads(MVURLDownload *downloads, const platform::Error &error);
    // A server or proxy asks for credentials (the first three attempts of a request). Answer
    // before returning: downloads->useCredential(), or challenge->sender()->cancelAuthenticationChallenge().
    virtual void challengeAuthentication(MVURLDownload *downloads, platform::URLAuthenticationChallenge *challenge);
};
