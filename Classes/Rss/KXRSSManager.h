#pragma once

#include "Rss/KXRSSListManagerDelegate.h"
#include "Rss/KXRSSProviderInfo.h"
#include "Rss/KXUpdateRequestInfo.h"

#include "MRZMVURLDownload/MVURLDownloadDelegate.h"
#include "Platform/Error.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class KXRSSListManager;
class KXRSSManagerDelegate;

namespace platform {
class Timer;
}

// The news manager: runs the news downloads (feed lists, then each listed site's feed into the
// news cache) on a seven-day schedule or when the news window asks, marks new news, and holds the
// news model read from the cache. One shared instance lives for the process; tests install theirs.
class KXRSSManager : public QObject, public MVURLDownloadDelegate, public KXRSSListManagerDelegate
{
public:
    using MVURLDownloadDelegate::downloads;
    using Clock = std::function<QDateTime()>;

    KXRSSManager();
    ~KXRSSManager() override;

    static KXRSSManager *sharedManager();
    // Not owned; null restores the program's own manager.
    static void setShared(KXRSSManager *manager);

    // The time every rule and stamp uses; the system clock unless a test sets one (null restores it).
    static QDateTime currentDate();
    static void setClock(Clock clock);

    // ---- Rules ----
    static bool isEnableRSS();
    static bool isNeedConnectRSS();
    static bool isChangeRSSSetting();
    static bool isNeedNotify() { return sharedManager()->needNotify(); }
    virtual bool needNotify() const;

    // ---- Runs ----
    virtual void autoDownloadAtStartup();
    // Starts a run; a null delegate makes it automatic. A delegate given while a run goes on
    // joins it and is told when it ends.
    virtual void manualDownload(KXRSSManagerDelegate *delegate);
    void autoDownload();
    void setNextAutoUpdateTimer(const QDateTime &date);
    virtual void cancelDownload();
    // An automatic run is in its site phase.
    virtual bool isAutoDownload() const;
    // Forgets all news: stops any run, deletes the cache and the state file.
    virtual void clear();
    void updateRssInfoIconDisp(bool display);
    platform::Error error() const { return m_error; }
    // The pending timer of the next automatic run; null when none.
    platform::Timer *autoUpdateTimer() const;
    bool isRunning() const { return m_rssListManager || !m_requestInfos.isEmpty(); }
    // The list phase that runs now; null otherwise.
    KXRSSListManager *rssListManager() const { return m_rssListManager.get(); }

    // ---- Model ----
    void read();
    // Every provider's items, newest first.
    QList<std::shared_ptr<KXRSSItem>> items() const;
    std::shared_ptr<KXRSSSiteInfo> siteInfoWithProvider(const QString &providerType, const QString &siteID) const;
    void updateRssInfoPubDate();
    void readCacheWithProvider(const QString &providerType, int siteID);
    QDateTime readRssDate() const { return m_readRssDate; }
    const QMap<QString, std::shared_ptr<KXRSSProviderInfo>> &providerInfoList() const { return m_providerInfoList; }

    // ---- Files ----
    // "vm_rss_<type>_<n>.xml"; null for a null type.
    static QString fileNameWithProviderType(const QString &providerType, int siteID);
    // The news cache folder, made on demand; null when it cannot be made.
    static QString rssSaveFolderPath();
    static void removeRSSSaveFolder();
    // Deletes the cached feeds of a kind whose site numbers are not kept.
    static void removeCachedFeeds(const QString &providerType, const QStringList &keptSiteIDs);
    // The folder of the premium news launch options, made with its parents; null when it cannot be.
    virtual QString rssOptionSaveFolderPath() const;

    // ---- Download callbacks ----
    void rssListDownloadDidFinish(KXRSSListManager *manager) override;
    void downloadsDidFinish(MVURLDownload *downloads, const std::shared_ptr<MVURLDownloadResponse> &response) override;
    void downloads(MVURLDownload *downloads, const platform::Error &error) override;
    void challengeAuthentication(MVURLDownload *downloads, platform::URLAuthenticationChallenge *challenge) override;

protected:
    // What a run does when it finds news: the Dock's attention request and the windows' marks.
    virtual void notifyRSS();

private:
    void saveRSSSettingTemporary();
    void saveRSSSetting();
    void clearSnapshot();
    void downloadRss();
    void endRun();
    bool moveRSSCache(const QString &path);
    void updateNotifyFlagWithProvider(const QString &providerType, const QString &siteID);
    void tellManualDelegate();
    void resetProviderInfoList();

    QPointer<platform::Timer> m_autoUpdateTimer;
    KXRSSManagerDelegate *m_manualDownloadDelegate = nullptr;
    QList<KXUpdateRequestInfo> m_requestInfos;
    std::shared_ptr<KXRSSListManager> m_rssListManager;
    QString m_language;
    QString m_area;
    QString m_residence;
    QString m_printerDeviceID;
    QString m_scannerDeviceID;
    bool m_isNotify = false;
    platform::Error m_error;

    QMap<QString, std::shared_ptr<KXRSSProviderInfo>> m_providerInfoList;
    QDateTime m_readRssDate;
};
