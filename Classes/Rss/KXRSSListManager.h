#pragma once

#include "Rss/KXRSSKeyChainInfo.h"
#include "Rss/KXRSSListProviderInfo.h"

#include "MRZMVURLDownload/MVURLDownloadDelegate.h"
#include "Platform/Error.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class KXRSSListManagerDelegate;
class MVURLDownload;

// One list phase of a news run: downloads the feed list of each enabled news kind for the user's
// residence and area, one after another, and parses them. It keeps itself alive from
// downloadUrlList() until the phase ends or is cancelled.
class KXRSSListManager : public QObject, public MVURLDownloadDelegate, public std::enable_shared_from_this<KXRSSListManager>
{
public:
    using MVURLDownloadDelegate::downloads;

    static std::shared_ptr<KXRSSListManager> create();
    ~KXRSSListManager() override;

    void downloadUrlList(KXRSSListManagerDelegate *delegate, const QString &area, const QString &residence,
                         const QString &language);
    // Stops the running download and drops the rest; the delegate hears nothing more.
    void cancelDownload();

    // The feed list address of a news kind ("rss_fxp.xml" or "rss_etc.xml").
    static QUrl listURL(const QString &fileName, const QString &residence, const QString &area);
    // Where the feed server is: the built-in host, or the origin that VANTO_REDIRECT_ORIGIN names.
    static QString feedServer();

    QList<KXRSSListProviderInfo> providerInfos() const { return m_providerInfos; }
    // The network error that ended the phase early; null otherwise.
    platform::Error error() const { return m_error; }

    void downloadsDidFinish(MVURLDownload *downloads, const std::shared_ptr<MVURLDownloadResponse> &response) override;
    void downloads(MVURLDownload *downloads, const platform::Error &error) override;
    void challengeAuthentication(MVURLDownload *downloads, platform::URLAuthenticationChallenge *challenge) override;

private:
    KXRSSListManager() = default;

    void downloadRssList();
    void endPhase();

    KXRSSListManagerDelegate *m_delegate = nullptr;
    QString m_area;
    QString m_residence;
    QString m_language;
    QStringList m_enabledTypes;
    QList<KXRSSListProviderInfo> m_providerInfos;
    QList<std::shared_ptr<MVURLDownload>> m_downloads;
    KXRSSKeyChainInfo m_keyChain;
    platform::Error m_error;
    std::shared_ptr<KXRSSListManager> m_self;
};
