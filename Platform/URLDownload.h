#pragma once

#include "Platform/URLAuthenticationChallengeSender.h"
#include "Platform/URLRequest.h"

#include <QFile>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QSslError>
#include <QTimer>

#include <memory>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class Error;
class URLAuthenticationChallenge;
class URLDownloadDelegate;
class URLProtectionSpace;

// One URL fetched into a file, on the process's network access manager. It starts when made,
// reports to its delegate on the thread's event loop (never from inside start()) and deletes
// itself after its last event or a cancel. The body is streamed to the destination file; TLS
// certificates are always checked.
class URLDownload : public QObject, public URLAuthenticationChallengeSender
{
public:
    // The delegate must outlive the download or cancel it first.
    static URLDownload *start(const URLRequest &request, URLDownloadDelegate *delegate);

    // No event comes after this; the destination file, if made, stays as it is.
    void cancel();
    // For decideDestination(): the file to create. An existing file there is replaced only when
    // allowOverwrite is set, otherwise the download fails.
    void setDestination(const QString &path, bool allowOverwrite);
    void setDeletesFileUponFailure(bool deletes) { m_deletesFileUponFailure = deletes; }

    QUrl url() const { return m_request.url(); }

    void useCredential(const URLCredential &credential, URLAuthenticationChallenge *challenge) override;
    void cancelAuthenticationChallenge(URLAuthenticationChallenge *challenge) override;

    // The one network access manager of the process (system proxy settings).
    static QNetworkAccessManager *networkAccessManager();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    URLDownload(const URLRequest &request, URLDownloadDelegate *delegate);
    ~URLDownload() override;

    enum class State { Waiting, Receiving, Done };

    void startReply(const QUrl &url);
    bool followRedirect(int status);
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void onTimeout();
    bool createDestination();
    void fail(const Error &error);
    void finish();
    void stopTransfer();

    friend class NetworkChallenges;
    bool isWaitingForHead() const { return m_state == State::Waiting; }
    void answerChallenge(const URLProtectionSpace &space, QAuthenticator *authenticator, bool isProxy);

    URLRequest m_request;
    URLDownloadDelegate *m_delegate;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QFile m_file;
    QString m_destination;
    bool m_allowOverwrite = false;
    bool m_deletesFileUponFailure = false;
    bool m_created = false;
    bool m_authenticationCancelled = false;
    int m_redirects = 0;
    QList<QSslError> m_sslErrors;
    State m_state = State::Waiting;
    int m_serverChallenges = 0;
    int m_proxyChallenges = 0;
    // The challenge being put to the delegate, and Qt's authenticator behind it.
    URLAuthenticationChallenge *m_openChallenge = nullptr;
    QAuthenticator *m_authenticator = nullptr;
    bool m_challengeAnswered = false;
};

} // namespace platform
