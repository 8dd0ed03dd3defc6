#pragma once

#include <QString>

#include <memory>

namespace platform {

class Error;
class URLAuthenticationChallenge;
class URLDownload;
class URLResponse;

// The events of a download, in this order: the response head, the choice of the destination, its
// creation, every chunk written to it, then the end or the failure. Every event is optional; a
// delegate that does not answer a challenge has it cancelled.
class URLDownloadDelegate
{
public:
    virtual ~URLDownloadDelegate();

    virtual void didReceiveResponse(URLDownload *download, const URLResponse &response);
    // The delegate calls download->setDestination(); without one the download fails.
    virtual void decideDestination(URLDownload *download, const QString &suggestedFilename);
    virtual void didCreateDestination(URLDownload *download, const QString &path);
    virtual void didReceiveData(URLDownload *download, quint64 length);
    virtual void didFinish(URLDownload *download);
    virtual void didFail(URLDownload *download, const Error &error);
    // Answered before returning through challenge->sender(); unanswered means cancelled.
    virtual void didReceiveAuthenticationChallenge(URLDownload *download,
                                                   const std::shared_ptr<URLAuthenticationChallenge> &challenge);
};

} // namespace platform
