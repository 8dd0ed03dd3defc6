#include "Platform/URLDownload.h"

#include "Platform/Error.h"
#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLCredential.h"
#include "Platform/URLDownloadDelegate.h"
#include "Platform/URLError.h"
#include "Platform/URLResponse.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>

namespace platform {

namespace {

// Qt holds at most this much of a body that the download has not taken yet.
constexpr qint64 kReadBufferSize = 1 << 20;
// As many redirects as Qt follows.
constexpr int kMaximumRedirects = 50;

class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

QString proxyTypeOf(const QNetworkProxy &proxy, const QUrl &url)
{
    if (proxy.type() == QNetworkProxy::Socks5Proxy)
        return URLProtectionSpaceSOCKSProxy;
    return url.scheme() == QLatin1String("https") ? QString(URLProtectionSpaceHTTPSProxy)
                                                  : QString(URLProtectionSpaceHTTPProxy);
}

} // namespace

// Routes the manager's challenges to their downloads. A proxy challenge names no reply: it is
// raised while Qt delivers a call to the reply, which URLDownload::eventFilter() marks.
class NetworkChallenges
{
public:
    static inline URLDownload *delivering = nullptr;
    static inline QList<URLDownload *> live;

    static void connect(QNetworkAccessManager *manager)
    {
        QObject::connect(manager, &QNetworkAccessManager::authenticationRequired, manager,
                         [](QNetworkReply *reply, QAuthenticator *authenticator) {
                             auto *download = dynamic_cast<URLDownload *>(reply->parent());
                             if (!download)
                                 return;
                             const QUrl url = reply->url();
                             download->answerChallenge(
                                 URLProtectionSpace::server(url.host(), portOf(url), url.scheme(),
                                                            authenticator->realm(),
                                                            URLAuthenticationMethodDefault),
                                 authenticator, false);
                         });
        QObject::connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, manager,
                         [](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
                             URLDownload *download = proxyChallengeTarget();
                             if (!download)
                                 return;
                             download->answerChallenge(
                                 URLProtectionSpace::proxy(proxy.hostName(), proxy.port(),
                                                           proxyTypeOf(proxy, download->url()),
                                                           authenticator->realm(),
                                                           URLAuthenticationMethodDefault),
                                 authenticator, true);
                         });
    }

private:
    // Without the mark, the one download still waiting for its head; none when that is unclear.
    static URLDownload *proxyChallengeTarget()
    {
        if (delivering)
            return delivering;
        URLDownload *found = nullptr;
        for (URLDownload *download : std::as_const(live)) {
            if (!download->isWaitingForHead())
                continue;
            if (found)
                return nullptr;
            found = download;
        }
        return found;
    }
};

QNetworkAccessManager *URLDownload::networkAccessManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setProxyFactory(new SystemProxyFactory);
        NetworkChallenges::connect(manager);
    }
    return manager;
}

URLDownload *URLDownload::start(const URLRequest &request, URLDownloadDelegate *delegate)
{
    return new URLDownload(request, delegate);
}

URLDownload::URLDownload(const URLRequest &request, URLDownloadDelegate *delegate)
    : m_request(request), m_delegate(delegate)
{
    // Under the manager, so that downloads still running when the program ends go with it.
    setParent(networkAccessManager());
    NetworkChallenges::live.append(this);
    m_timer.setSingleShot(true);
    m_timer.setInterval(request.timeoutMs());
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
    startReply(request.url());
}

// Redirects are followed here rather than by Qt, which fails a redirect status without a
// Location instead of taking it as the final response.
void URLDownload::startReply(const QUrl &url)
{
    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = networkAccessManager()->get(networkRequest);
    m_reply->setParent(this);
    m_reply->setReadBufferSize(kReadBufferSize);
    m_reply->installEventFilter(this);
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onMetaDataChanged(); });
    QObject::connect(m_reply, &QNetworkReply::readyRead, this, [this] { onReadyRead(); });
    QObject::connect(m_reply, &QNetworkReply::finished, this, [this] { onFinished(); });
    QObject::connect(m_reply, &QNetworkReply::sslErrors, this,
                     [this](const QList<QSslError> &errors) { m_sslErrors = errors; });
    m_timer.start();
}

// Follows a redirect that names its target, with Qt's rules: at most kMaximumRedirects, never
// from https to http. Answers false when the response is not such a redirect.
bool URLDownload::followRedirect(int status)
{
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return false;
    const QByteArray location = m_reply->rawHeader("Location").trimmed();
    if (location.isEmpty())
        return false;
    const QUrl current = m_reply->url();
    const QUrl target = current.resolved(QUrl::fromEncoded(location));
    if (!target.isValid())
        return false;
    if (++m_redirects > kMaximumRedirects) {
        fail(URLError::error(URLError::HTTPTooManyRedirects, url()));
        return true;
    }
    if (current.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https")) {
        fail(URLError::error(URLError::BadServerResponse, url()));
        return true;
    }
    if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")) {
        fail(URLError::error(URLError::UnsupportedURL, url()));
        return true;
    }
    QNetworkReply *old = m_reply;
    old->disconnect(this);
    old->setParent(nullptr);
    QMetaObject::invokeMethod(old, [old] { old->abort(); old->deleteLater(); }, Qt::QueuedConnection);
    startReply(target);
    return true;
}

URLDownload::~URLDownload()
{
    NetworkChallenges::live.removeOne(this);
    if (NetworkChallenges::delivering == this)
        NetworkChallenges::delivering = nullptr;
}

bool URLDownload::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_reply || event->type() != QEvent::MetaCall)
        return false;
    URLDownload *const outer = NetworkChallenges::delivering;
    NetworkChallenges::delivering = this;
    watched->event(event);
    // A cancel during the call only schedules the deletion, so this is still alive here.
    NetworkChallenges::delivering = outer;
    return true;
}

void URLDownload::setDestination(const QString &path, bool allowOverwrite)
{
    m_destination = path;
    m_allowOverwrite = allowOverwrite;
}

void URLDownload::cancel()
{
    if (m_state == State::Done)
        return;
    m_delegate = nullptr;
    stopTransfer();
    deleteLater();
}

void URLDownload::stopTransfer()
{
    m_state = State::Done;
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        // Not from inside Qt's own signal: it may still be about to report an error status.
        QNetworkReply *reply = m_reply;
        QMetaObject::invokeMethod(reply, [reply] { reply->abort(); }, Qt::QueuedConnection);
    }
    m_file.close();
}

void URLDownload::onMetaDataChanged()
{
    if (m_state != State::Waiting)
        return;
    m_timer.start();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt is answering a challenge: a head of 401 or 407 is seen here only when it is refused,
    // which ends in an error of its own.
    if (status == 401 || status == 407)
        return;
    // A redirect naming its target is followed; one without a Location is the final response.
    if (followRedirect(status))
        return;
    if (status >= 400) {
        fail(URLError::error(URLError::BadServerResponse, url()));
        return;
    }
    m_state = State::Receiving;
    const URLResponse response(*m_reply);
    if (m_delegate)
        m_delegate->didReceiveResponse(this, response);
    if (m_state == State::Done)
        return;
    if (m_delegate)
        m_delegate->decideDestination(this, response.suggestedFilename());
    if (m_state == State::Done)
        return;
    if (!createDestination()) {
        fail(URLError::error(URLError::CannotCreateFile, url()));
        return;
    }
    if (m_delegate)
        m_delegate->didCreateDestination(this, m_destination);
    if (m_state == State::Done)
        return;
    onReadyRead();
}

bool URLDownload::createDestination()
{
    if (m_destination.isEmpty())
        return false;
    // Replacing removes what is there first (a link itself, never its target), and the new file
    // is made only if nothing has taken its place meanwhile.
    if (m_allowOverwrite)
        QFile::remove(m_destination);
    m_file.setFileName(m_destination);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    m_created = true;
    return true;
}

void URLDownload::onReadyRead()
{
    if (m_state != State::Receiving) {
        // The body of a refused challenge or an error status: not ours to keep.
        if (m_reply && m_state == State::Waiting)
            m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    m_timer.start();
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_file.write(chunk) != chunk.size()) {
        fail(URLError::error(URLError::CannotWriteToFile, url()));
        return;
    }
    if (m_delegate)
        m_delegate->didReceiveData(this, quint64(chunk.size()));
}

void URLDownload::onFinished()
{
    if (m_state == State::Done)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    if (error != QNetworkReply::NoError) {
        URLError::Context context;
        context.url = url();
        context.authenticationCancelled = m_authenticationCancelled;
        context.sslErrors = m_sslErrors;
        fail(URLError::errorForNetworkError(error, context));
        return;
    }
    if (m_state == State::Waiting) {
        const QNetworkReply *const before = m_reply;
        onMetaDataChanged();
        if (m_reply != before)
            return; // a redirect followed
    }
    if (m_state == State::Waiting)
        fail(URLError::error(URLError::BadServerResponse, url()));
    if (m_state == State::Done)
        return;
    onReadyRead();
    if (m_state == State::Done)
        return;
    finish();
}

void URLDownload::finish()
{
    const bool flushed = m_file.flush();
    if (!flushed) {
        fail(URLError::error(URLError::CannotWriteToFile, url()));
        return;
    }
    URLDownloadDelegate *const delegate = m_delegate;
    stopTransfer();
    deleteLater();
    if (delegate)
        delegate->didFinish(this);
}

void URLDownload::onTimeout()
{
    if (m_state == State::Done)
        return;
    fail(URLError::error(URLError::TimedOut, url()));
}

void URLDownload::fail(const Error &error)
{
    URLDownloadDelegate *const delegate = m_delegate;
    stopTransfer();
    if (m_deletesFileUponFailure && m_created)
        QFile::remove(m_destination);
    deleteLater();
    if (delegate)
        delegate->didFail(this, error);
}

void URLDownload::answerChallenge(const URLProtectionSpace &space, QAuthenticator *authenticator, bool isProxy)
{
    if (m_state == State::Done)
        return;
    int &count = isProxy ? m_proxyChallenges : m_serverChallenges;
    auto challenge = std::make_shared<URLAuthenticationChallenge>(space, count++, this);
    // The delegate may take its time (a dialog): the transfer is not standing still meanwhile.
    m_timer.stop();
    m_openChallenge = challenge.get();
    m_authenticator = authenticator;
    m_challengeAnswered = false;
    if (m_delegate)
        m_delegate->didReceiveAuthenticationChallenge(this, challenge);
    challenge->close();
    if (!m_challengeAnswered)
        m_authenticationCancelled = true;
    m_openChallenge = nullptr;
    m_authenticator = nullptr;
    if (m_state != State::Done)
        m_timer.start();
}

void URLDownload::useCredential(const URLCredential &credential, URLAuthenticationChallenge *challenge)
{
    if (!challenge || challenge != m_openChallenge || !m_authenticator)
        return;
    // Qt keeps the values of the attempt that failed; the same values written again would not
    // count as an answer, so they are cleared first.
    m_authenticator->setUser(QString());
    m_authenticator->setPassword(QString());
    m_authenticator->setUser(credential.user());
    m_authenticator->setPassword(credential.password());
    m_challengeAnswered = true;
    m_authenticationCancelled = false;
    challenge->close();
}

void URLDownload::cancelAuthenticationChallenge(URLAuthenticationChallenge *challenge)
{
    if (!challenge || challenge != m_openChallenge)
        return;
    challenge->close();
}

} // namespace platform
