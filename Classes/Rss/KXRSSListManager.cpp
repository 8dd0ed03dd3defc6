/*
 * Runs the list phase as a queue with one download at a time. downloadUrlList() fills the queue,
 * downloadRssList() starts its head, and both the success and the failure callback take that head
 * off and call downloadRssList() again. An empty queue leads to endPhase(), which trims the feed
 * cache and tells the delegate. The object holds a reference to itself in m_self meanwhile, so its
 * owner may drop it inside the delegate call.
 */
#include "Rss/KXRSSListManager.h"

#include "Define/KXDefine.h"
#include "Rss/KXRSSDefine.h"
#include "Rss/KXRSSListManagerDelegate.h"
#include "Rss/KXRSSManager.h"

#include "MRZMVURLDownload/MVURLDownload.h"
#include "Share/Classes/KXRedirectURL.h"
#include "MRZMVURLDownload/MVURLDownloadRequest.h"
#include "MRZMVURLDownload/MVURLDownloadResponse.h"
#include "Platform/IntegerReader.h"
#include "Platform/TemporaryDirectory.h"
#include "Platform/URLError.h"
#include "Platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

// The phase calls shared_from_this(), which needs an object owned by a shared_ptr; the private
// constructor makes this the way to get one.
std::shared_ptr<KXRSSListManager> KXRSSListManager::create()
{
    return std::shared_ptr<KXRSSListManager>(new KXRSSListManager);
}

KXRSSListManager::~KXRSSListManager()
{
    for (const std::shared_ptr<MVURLDownload> &download : std::as_const(m_downloads))
        download->cancel();
}

QString KXRSSListManager::feedServer()
{
    return KXRedirectURL::withOriginOverride(KXRSSFeedServer);
}

// For example, residence "DE" becomes "de" and "a/b" becomes "a%2Fb". The three texts go into one
// arg() call because chained calls would take the "%2" of an escaped slash for a place marker.
QUrl KXRSSListManager::listURL(const QString &fileName, const QString &residence, const QString &area)
{
    // The region IDs are settings: each is one escaped path segment, whatever it holds.
    const QString path = QStringLiteral("/rmds/rz/rzs/rss2/%1/%2/%3")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(residence.toLower())),
                                  QString::fromLatin1(QUrl::toPercentEncoding(area.toLower())), fileName);
    return QUrl(feedServer() + path, QUrl::StrictMode);
}

void KXRSSListManager::downloadUrlList(KXRSSListManagerDelegate *delegate, const QString &area,
                                       const QString &residence, const QString &language)
{
    m_area = area;
    m_residence = residence;
    m_language = language;
    m_delegate = delegate;
    m_error = platform::Error();
    // Must come before downloadRssList(): with nothing to download the phase ends inside this very
    // call.
    m_self = shared_from_this();

    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    const struct
    {
        const QString &key;
        const QString &type;
        QString fileName;
    } kinds[] = {{KXRSSEnableFXPPrefKey, KXRSSRedirectContentsNameOfFXP, QStringLiteral("rss_fxp.xml")},
                 {KXRSSEnableETCPrefKey, KXRSSRedirectContentsNameOfETC, QStringLiteral("rss_etc.xml")}};
    m_enabledTypes.clear();
    for (const auto &kind : kinds) {
        if (!defaults.boolForKey(kind.key))
            continue;
        // Noted even when no request can be made below, so that endPhase() does not take the kind
        // for one that is off and delete its feeds.
        m_enabledTypes << kind.type;
        const QUrl url = listURL(kind.fileName, residence, area);
        const auto request = MVURLDownloadRequest::initWithURL(url, platform::TemporaryDirectory::path(),
                                                               url.fileName());
        if (request)
            m_downloads.append(MVURLDownload::initWithRequests({request}, this));
    }
    downloadRssList();
}

void KXRSSListManager::downloadRssList()
{
    if (!m_downloads.isEmpty()) {
        m_downloads.first()->start();
        return;
    }
    endPhase();
}

void KXRSSListManager::endPhase()
{
    // The cache keeps the feeds of the sites still listed; a kind whose list did not arrive keeps
    // all of its feeds, a kind that is off keeps none.
    for (const QString &type : {KXRSSRedirectContentsNameOfFXP, KXRSSRedirectContentsNameOfETC}) {
        if (!m_enabledTypes.contains(type)) {
            KXRSSManager::removeCachedFeeds(type, {});
            continue;
        }
        // Only parsed lists are found here. A list with sites 0 and 5 keeps the cached files
        // numbered 0 and 5 of its kind; one without usable sites keeps none.
        for (const KXRSSListProviderInfo &provider : std::as_const(m_providerInfos)) {
            if (provider.type != type)
                continue;
            QStringList kept;
            for (const KXRSSListSiteInfo &site : provider.siteInfos)
                kept << QString::number(platform::readInt(site.siteId));
            KXRSSManager::removeCachedFeeds(type, kept);
        }
    }
    if (KXRSSListManagerDelegate *delegate = m_delegate) {
        // Cleared before the call, so the delegate is told once per phase.
        m_delegate = nullptr;
        delegate->rssListDownloadDidFinish(this);
    }
    // Let go of ourselves once the download's callback has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [self = std::move(m_self)] {});
}

// The delegate goes first, so nothing that cancelling sets off can reach it. m_self is released
// from the event loop, since the caller may be inside one of this object's own methods.
void KXRSSListManager::cancelDownload()
{
    m_delegate = nullptr;
    for (const std::shared_ptr<MVURLDownload> &download : std::as_const(m_downloads))
        download->cancel();
    m_downloads.clear();
    if (m_self)
        QTimer::singleShot(0, QCoreApplication::instance(), [self = std::move(m_self)] {});
}

// The list is parsed before its temporary file is deleted. A missing or unusable file just adds no
// provider, and the queue moves on.
void KXRSSListManager::downloadsDidFinish(MVURLDownload *, const std::shared_ptr<MVURLDownloadResponse> &response)
{
    const QString path = response ? response->destinationPath() : QString();
    if (const auto provider = KXRSSListProviderInfo::parse(path, m_language))
        m_providerInfos.append(*provider);
    if (path.endsWith(QLatin1String(".xml")) && QFileInfo::exists(path))
        QFile::remove(path);
    m_keyChain.saveAndClear();
    if (!m_downloads.isEmpty())
        m_downloads.removeFirst();
    downloadRssList();
}

// A connection failure or a refused password ends the whole phase: the waiting lists are dropped,
// the error is kept for the delegate and pending credentials are forgotten. Any other error costs
// only this list, and the next one is tried.
void KXRSSListManager::downloads(MVURLDownload *, const platform::Error &error)
{
    if (!m_downloads.isEmpty())
        m_downloads.takeFirst()->cancel();
    const bool stopsPhase = error.domain() == platform::URLErrorDomain
        && (error.code() == platform::URLError::CannotConnectToHost
            || error.code() == platform::URLError::UserCancelledAuthentication
            || error.code() == platform::URLError::NetworkConnectionLost
            || error.code() == platform::URLError::NotConnectedToInternet);
    if (stopsPhase) {
        m_error = error;
        for (const std::shared_ptr<MVURLDownload> &download : std::as_const(m_downloads))
            download->cancel();
        m_downloads.clear();
        m_keyChain.clear();
    } else {
        m_keyChain.saveAndClear();
    }
    downloadRssList();
}

void KXRSSListManager::challengeAuthentication(MVURLDownload *downloads, platform::URLAuthenticationChallenge *challenge)
{
    // The handler leaves the record untouched when the user declines, so an answer to an earlier
    // challenge has to be removed first.
    m_keyChain.clear();
    KXRSSKeyChainInfo::challengeAuthentication(downloads, challenge, &m_keyChain);
}
