/*
 * Keeps the cached news feeds up to date and serves them as a model. A run takes a snapshot of the
 * settings, lets the list manager fetch the feed lists, then downloads the listed feeds one by one
 * from m_requestInfos, whose head is the feed in progress. endRun() stores the outcome, arms the
 * next timer and tells the waiting delegate. Whether a delegate waits is what makes a run manual,
 * and it decides about marks and notices. The model is separate: read() fills it from the cache,
 * whatever the runs do.
 */
#include "Rss/KXRSSManager.h"

#include "MenuBar/KXDockManager.h"
#include "Define/KXDefine.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "Region/KXNewsClearHook.h"
#include "Region/KXUserSettingManager.h"
#include "Rss/KXRSSDefine.h"
#include "Rss/KXRSSListManager.h"
#include "Rss/KXRSSManagerDelegate.h"
#include "Rss/KXRSSWinCtrl.h"
#include "Rss/KXUpdateRSSInfo.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "MRZMVURLDownload/MVURLDownload.h"
#include "MRZMVURLDownload/MVURLDownloadRequest.h"
#include "MRZMVURLDownload/MVURLDownloadResponse.h"
#include "Platform/IntegerReader.h"
#include "Platform/SystemRoot.h"
#include "Platform/TemporaryDirectory.h"
#include "Platform/Timer.h"
#include "Platform/URLError.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace {

KXRSSManager *&installedManager()
{
    static KXRSSManager *manager = nullptr;
    return manager;
}

KXRSSManager::Clock &newsClock()
{
    static KXRSSManager::Clock current;
    return current;
}

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The domain is compared as well because error codes are plain numbers that mean something only
// within their domain.
bool isURLError(const platform::Error &error, std::initializer_list<int> codes)
{
    return error.domain() == platform::URLErrorDomain
        && std::find(codes.begin(), codes.end(), error.code()) != codes.end();
}

// The four errors after which a run keeps what it has (and saves no credentials).
bool isUnreachable(const platform::Error &error)
{
    return isURLError(error, {platform::URLError::CannotConnectToHost, platform::URLError::NetworkConnectionLost,
                              platform::URLError::NotConnectedToInternet});
}

bool isCancelledAuthentication(const platform::Error &error)
{
    return isURLError(error, {platform::URLError::UserCancelledAuthentication});
}

// A pair of device IDs differs when exactly one is empty or both are set and unequal.
bool differs(const QString &current, const QString &stored)
{
    // Null and empty text count alike: neither is a device.
    if (current.isEmpty() != stored.isEmpty())
        return true;
    return !current.isEmpty() && current != stored;
}

QString storedString(const QVariantMap &state, const QString &key)
{
    return state.value(key).toString();
}

QString cachePath()
{
    return platform::SystemRoot::resolve(KXUpdateRSSFeedFilePath);
}

// Region changes forget the news of the old region.
const bool clearHookInstalled = [] {
    // The manager is looked up when the region changes, not now, so an installed one is respected
    // and none is created during static initialisation.
    KXNewsClearHook::setHandler([] { KXRSSManager::sharedManager()->clear(); });
    return true;
}();

} // namespace

KXRSSManager::KXRSSManager()
    : m_readRssDate(currentDate())
{
    // Both kinds are present from the start, so lookups find a provider even before read().
    resetProviderInfoList();
}

// Stops whatever could still call back into this object. The waiting delegate is not told, unlike
// in cancelDownload().
KXRSSManager::~KXRSSManager()
{
    if (m_autoUpdateTimer)
        m_autoUpdateTimer->invalidate();
    if (m_rssListManager)
        m_rssListManager->cancelDownload();
    for (const KXUpdateRequestInfo &info : std::as_const(m_requestInfos)) {
        if (info.downloadObject)
            info.downloadObject->cancel();
    }
}

// An installed manager wins. The built-in one is created at the first call that finds none
// installed.
KXRSSManager *KXRSSManager::sharedManager()
{
    if (installedManager())
        return installedManager();
    static KXRSSManager *manager = new KXRSSManager; // lives for the process
    return manager;
}

void KXRSSManager::setShared(KXRSSManager *manager)
{
    installedManager() = manager;
}

QDateTime KXRSSManager::currentDate()
{
    return newsClock() ? newsClock()() : QDateTime::currentDateTimeUtc();
}

void KXRSSManager::setClock(Clock newClock)
{
    newsClock() = std::move(newClock);
}

// ---- Rules ----

bool KXRSSManager::isEnableRSS()
{
    return defaults().boolForKey(KXRSSEnableFXPPrefKey) || defaults().boolForKey(KXRSSEnableETCPrefKey);
}

// True when no connection was ever stored, when the interval has fully passed (the exact moment
// counts), or when the settings differ from those of the last stored run.
bool KXRSSManager::isNeedConnectRSS()
{
    const QDateTime last = KXUpdateRSSInfo::valueForPrefKey(KXUpdateLastConnectedDatePrefKey).toDateTime();
    if (!last.isValid() || currentDate() >= last.addSecs(KXRSSConnectInterval))
        return true;
    return isChangeRSSSetting();
}

bool KXRSSManager::isChangeRSSSetting()
{
    const QVariantMap state = KXUpdateRSSInfo::rssInfoAllData().value_or(QVariantMap());
    if (differs(defaults().stringForKey(KXPrinterDeviceIDPrefKey), storedString(state, KXUpdatePrinterDeviceIDPrefKey))
        || differs(defaults().stringForKey(KXScannerDeviceIDPrefKey), storedString(state, KXUpdateScannerDeviceIDPrefKey)))
        return true;
    const QString language = KXSystemUtility::languageCode();
    const QString area = KXUserSettingManager::areaID();
    const QString residence = KXUserSettingManager::residenceID();
    // An incomplete region or language setting is not a change. The device IDs were compared
    // above, so they count even then.
    if (language.isEmpty() || area.isEmpty() || residence.isEmpty())
        return false;
    return storedString(state, KXUpdateLanguageCodePrefKey) != language
        || storedString(state, KXUpdateAreaPrefKey) != area
        || storedString(state, KXUpdateResidencePrefKey) != residence;
}

bool KXRSSManager::needNotify() const
{
    return KXUpdateRSSInfo::valueForPrefKey(KXUpdateIconDispPrefKey).toBool()
        && defaults().boolForKey(KXUseNetworkService);
}

void KXRSSManager::updateRssInfoIconDisp(bool display)
{
    KXUpdateRSSInfo::setValue(display, KXUpdateIconDispPrefKey);
}

// ---- Schedule ----

void KXRSSManager::autoDownloadAtStartup()
{
    // This also drops the timer, so with both kinds off nothing stays scheduled.
    cancelDownload();
    const QDateTime now = currentDate();
    if (!isEnableRSS())
        return;
    const QDateTime last = KXUpdateRSSInfo::valueForPrefKey(KXUpdateLastConnectedDatePrefKey).toDateTime();
    if (!last.isValid()) {
        // The first start does not download. It stores the present as the last connection, and the
        // first automatic run comes one full interval later.
        KXUpdateRSSInfo::setValue(now, KXUpdateLastConnectedDatePrefKey);
        setNextAutoUpdateTimer(now);
    } else if (now >= last.addSecs(KXRSSAutoUpdateInterval)) {
        manualDownload(nullptr);
    } else {
        setNextAutoUpdateTimer(last);
    }
}

void KXRSSManager::setNextAutoUpdateTimer(const QDateTime &date)
{
    // The time left until date plus the interval, in seconds: a date 3600 seconds ago leaves the
    // interval less 3600. A date in the future, as after the clock was set back, would give more
    // than the interval, and a past due time gives 0 or less; both become one full interval.
    double interval = double(currentDate().msecsTo(date.addSecs(KXRSSAutoUpdateInterval))) / 1000.0;
    if (interval <= 0 || interval > KXRSSAutoUpdateInterval)
        interval = KXRSSAutoUpdateInterval;
    if (m_autoUpdateTimer)
        m_autoUpdateTimer->invalidate();
    // The timer fires once. The chain goes on because endRun() arms the next one.
    m_autoUpdateTimer = platform::Timer::scheduledTimer(interval, false, [this](platform::Timer *) { autoDownload(); }, this);
}

platform::Timer *KXRSSManager::autoUpdateTimer() const
{
    return m_autoUpdateTimer && m_autoUpdateTimer->isValid() ? m_autoUpdateTimer.data() : nullptr;
}

void KXRSSManager::autoDownload()
{
    // With both kinds off no new timer is armed, so the chain ends here until something else arms
    // one.
    if (!isEnableRSS())
        return;
    if (KXRSSWinCtrl::isShowWindow()) {
        // While the news window is open the run is put off by a whole interval; closing the window
        // does not bring it forward.
        setNextAutoUpdateTimer(currentDate());
        return;
    }
    manualDownload(nullptr);
}

// ---- Runs ----

void KXRSSManager::manualDownload(KXRSSManagerDelegate *delegate)
{
    // Stored before the running check, so a run that began automatically turns manual and reports
    // to this delegate. A null delegate leaves a waiting one in place.
    if (delegate)
        m_manualDownloadDelegate = delegate;
    if (!isEnableRSS()) {
        // The delegate is told inside this call, before manualDownload() returns.
        tellManualDelegate();
        return;
    }
    // A run under way, in either phase, takes the delegate along.
    if (isRunning())
        return;
    // Must come first: the list phase gets its region and language from the snapshot.
    saveRSSSettingTemporary();
    m_rssListManager = KXRSSListManager::create();
    // If no list can be requested, the phase ends and rssListDownloadDidFinish() runs before this
    // call returns, so m_rssListManager has to be set already.
    m_rssListManager->downloadUrlList(this, m_area, m_residence, m_language);
}

void KXRSSManager::saveRSSSettingTemporary()
{
    clearSnapshot();
    // A setting that is not there is kept as empty text, so that its absence is stored too.
    const auto take = [](QString *snapshot, const QString &value) {
        if (!value.isNull())
            *snapshot = value;
    };
    take(&m_language, KXSystemUtility::languageCode());
    take(&m_area, KXUserSettingManager::areaID());
    take(&m_residence, KXUserSettingManager::residenceID());
    take(&m_printerDeviceID, defaults().stringForKey(KXPrinterDeviceIDPrefKey));
    take(&m_scannerDeviceID, defaults().stringForKey(KXScannerDeviceIDPrefKey));
    // Otherwise the failure of an earlier run would decide the outcome of this one in endRun().
    m_error = platform::Error();
}

void KXRSSManager::clearSnapshot()
{
    m_language = m_area = m_residence = m_printerDeviceID = m_scannerDeviceID = QLatin1String("");
    // The flag belongs to one run; left set, it would make the next run notify without fresh news.
    m_isNotify = false;
}

// Stores the settings the run was made with, not the present ones. If the user changes the area
// during a run, isChangeRSSSetting() therefore still reports a change afterwards.
void KXRSSManager::saveRSSSetting()
{
    const struct
    {
        const QString &key;
        const QString &value;
    } settings[] = {{KXUpdateLanguageCodePrefKey, m_language},
                    {KXUpdateResidencePrefKey, m_residence},
                    {KXUpdateAreaPrefKey, m_area},
                    {KXUpdatePrinterDeviceIDPrefKey, m_printerDeviceID},
                    {KXUpdateScannerDeviceIDPrefKey, m_scannerDeviceID}};
    for (const auto &setting : settings) {
        if (!setting.value.isNull())
            KXUpdateRSSInfo::setValue(setting.value, setting.key);
    }
}

void KXRSSManager::rssListDownloadDidFinish(KXRSSListManager *manager)
{
    // An error does not stop the run here: feeds from lists that did arrive are still fetched, and
    // endRun() judges the error.
    if (!manager->error().isNull())
        m_error = manager->error();
    for (const KXRSSListProviderInfo &provider : manager->providerInfos()) {
        for (const KXRSSListSiteInfo &site : provider.siteInfos) {
            KXUpdateRequestInfo info;
            info.providerType = provider.type;
            info.siteId = site.siteId;
            info.siteUrl = site.siteUrl;
            m_requestInfos.append(info);
        }
    }
    // Drops only this reference. The list manager is still inside its own method and keeps itself
    // alive until that has returned.
    m_rssListManager.reset();
    downloadRss();
}

// Starts the first feed that can be fetched and returns; the finish and error callbacks take it
// off the queue and call this again. Entries without a usable address are skipped in the loop, and
// an empty queue ends the run.
void KXRSSManager::downloadRss()
{
    while (!m_requestInfos.isEmpty()) {
        KXUpdateRequestInfo &info = m_requestInfos.first();
        const QUrl url(info.siteUrl, QUrl::StrictMode);
        const bool fetchable = url.isValid() && !url.host().isEmpty()
            && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
        const auto request = fetchable
            ? MVURLDownloadRequest::initWithURL(url, platform::TemporaryDirectory::path(),
                                                fileNameWithProviderType(info.providerType,
                                                                         platform::readInt(info.siteId)))
            : nullptr;
        if (!request) {
            m_requestInfos.removeFirst();
            continue;
        }
        // Kept in the queue entry before the start, so that cancelDownload() can reach it.
        info.downloadObject = MVURLDownload::initWithRequests({request}, this);
        info.downloadObject->start();
        return;
    }
    endRun();
}

void KXRSSManager::downloadsDidFinish(MVURLDownload *, const std::shared_ptr<MVURLDownloadResponse> &response)
{
    // The queue is empty once cancelDownload() has run; a late callback must not start or end
    // anything.
    if (m_requestInfos.isEmpty())
        return;
    KXUpdateRequestInfo info = m_requestInfos.takeFirst();
    info.keyChain.saveAndClear();
    // The move comes first because the check reads the feed from the cache. In a manual run no
    // mark is set.
    if (moveRSSCache(response ? response->destinationPath() : QString()) && !m_manualDownloadDelegate)
        updateNotifyFlagWithProvider(info.providerType, info.siteId);
    downloadRss();
}

void KXRSSManager::downloads(MVURLDownload *, const platform::Error &error)
{
    if (m_requestInfos.isEmpty())
        return;
    KXUpdateRequestInfo info = m_requestInfos.takeFirst();
    // After a connection failure or a refused password the pending credentials vanish with the
    // entry. The remaining feeds are tried in either case.
    if (!isUnreachable(error) && !isCancelledAuthentication(error))
        info.keyChain.saveAndClear();
    downloadRss();
}

void KXRSSManager::challengeAuthentication(MVURLDownload *downloads, platform::URLAuthenticationChallenge *challenge)
{
    // Starts empty, so a declined dialog also wipes an earlier answer of this download. The head
    // of the queue is the feed being downloaded, hence the owner of the credentials.
    KXRSSKeyChainInfo pending;
    KXRSSKeyChainInfo::challengeAuthentication(downloads, challenge, &pending);
    if (!m_requestInfos.isEmpty())
        m_requestInfos.first().keyChain = pending;
}

void KXRSSManager::endRun()
{
    // Armed whatever the outcome, so a failed run is followed by another after a full interval.
    setNextAutoUpdateTimer(currentDate());
    // Read now, because tellManualDelegate() clears the delegate.
    const bool manual = m_manualDownloadDelegate != nullptr;
    const bool cancelledAuthentication = isCancelledAuthentication(m_error);
    // An unreachable network stores nothing, and neither does a manual run whose password dialog
    // was refused. An automatic run with a refused dialog stores the date but not the settings, so
    // a changed setting still asks for a connection. Any other outcome stores both.
    if (!isUnreachable(m_error) && !(cancelledAuthentication && manual)) {
        KXUpdateRSSInfo::setValue(currentDate(), KXUpdateLastConnectedDatePrefKey);
        if (!cancelledAuthentication)
            saveRSSSetting();
        // The settings were stored just above, so a difference now means that they changed during
        // the run and the news belongs to the old ones.
        if (!manual && m_isNotify && !isChangeRSSSetting())
            notifyRSS();
    }
    tellManualDelegate();
}

void KXRSSManager::tellManualDelegate()
{
    if (KXRSSManagerDelegate *delegate = m_manualDownloadDelegate) {
        // Cleared before the call, so the delegate may start a new manual run from inside it and
        // stay registered.
        m_manualDownloadDelegate = nullptr;
        delegate->rssDownloadDidFinish();
    }
}

bool KXRSSManager::moveRSSCache(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // What is not a feed (an error page, a broken or oversized document) never replaces one.
    if (!KXRSSSiteInfo::isFeedFile(path)) {
        QFile::remove(path);
        return false;
    }
    const QString folder = rssSaveFolderPath();
    if (folder.isEmpty())
        return false;
    const QString target = QDir(folder).filePath(QFileInfo(path).fileName());
    // A fresh feed replaces the cached one of its site.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    // rename() does not overwrite, which is why the old feed had to be removed first. The name
    // given to the request becomes the cache name.
    return QFile::rename(path, target);
}

void KXRSSManager::updateNotifyFlagWithProvider(const QString &providerType, const QString &siteID)
{
    // Once the mark is set there is nothing to add, and the feed need not be parsed.
    if (providerType.isEmpty() || siteID.isEmpty()
        || KXUpdateRSSInfo::valueForPrefKey(KXUpdateIconDispPrefKey).toBool())
        return;
    // Only the sites that the news window shows can clear the mark again.
    if (!(providerType == KXRSSRedirectContentsNameOfFXP && siteID == QLatin1String("0"))
        && !(providerType == KXRSSRedirectContentsNameOfETC && QStringList({"0", "1", "2"}).contains(siteID)))
        return;
    // A provider of its own, so a background run does not alter the model that read() filled.
    KXRSSProviderInfo provider(providerType);
    const QString path = QDir(cachePath()).filePath(fileNameWithProviderType(providerType, platform::readInt(siteID)));
    provider.addFeedInfo(path, siteID, currentDate());
    const std::shared_ptr<KXRSSSiteInfo> site = provider.rssSiteList().value(siteID);
    const QDateTime latest = site ? site->lastPubDate() : QDateTime();
    if (!latest.isValid())
        return;
    const QDateTime stored = KXUpdateRSSInfo::pubDateWithProviderType(providerType, siteID);
    // Only a later date is news: with 10:00 stored, a latest item of 10:00 sets no mark and one of
    // 10:01 does. Without a stored date any dated item counts.
    if (stored.isValid() && latest <= stored)
        return;
    // The mark is stored and outlives the process; m_isNotify only tells endRun() that this run
    // found something.
    updateRssInfoIconDisp(true);
    m_isNotify = true;
}

void KXRSSManager::notifyRSS()
{
    KXDockManager::shareManager()->boundDock();
    if (KXMenuWinCtrl::isShowWindow())
        KXMenuWinCtrl::addRSSNotify();
    if (KXLauncherCtrl::isShowWindow())
        KXLauncherCtrl::addRSSNotify();
}

// Stops the timer and either phase, then tells a waiting delegate. That comes last, so the
// delegate finds no run in progress and can start another.
void KXRSSManager::cancelDownload()
{
    if (m_autoUpdateTimer)
        m_autoUpdateTimer->invalidate();
    m_autoUpdateTimer = nullptr;
    if (m_rssListManager) {
        m_rssListManager->cancelDownload();
        m_rssListManager.reset();
    }
    // Feeds are started one at a time, so only the head can have a download.
    if (!m_requestInfos.isEmpty() && m_requestInfos.first().downloadObject)
        m_requestInfos.first().downloadObject->cancel();
    m_requestInfos.clear();
    clearSnapshot();
    tellManualDelegate();
}

bool KXRSSManager::isAutoDownload() const
{
    // False during the list phase too, since the queue is filled only when the lists are in.
    return !m_manualDownloadDelegate && !m_requestInfos.isEmpty();
}

void KXRSSManager::clear()
{
    // Stopped first, as a feed finishing later would create the folder again through
    // moveRSSCache().
    KXRSSManager::cancelDownload();
    removeRSSSaveFolder();
    QFile::remove(KXUpdateRSSInfo::filePath());
}

// ---- Model ----

void KXRSSManager::resetProviderInfoList()
{
    m_providerInfoList.clear();
    for (const QString &type : {KXRSSRedirectContentsNameOfFXP, KXRSSRedirectContentsNameOfETC})
        m_providerInfoList.insert(type, std::make_shared<KXRSSProviderInfo>(type));
}

void KXRSSManager::read()
{
    // One date serves all the sites, so every feed is read as of the same moment.
    m_readRssDate = currentDate();
    resetProviderInfoList();
    // The same four sites that updateNotifyFlagWithProvider() accepts; a site added here must be
    // added there to be marked.
    readCacheWithProvider(KXRSSRedirectContentsNameOfFXP, 0);
    for (int site = 0; site < 3; ++site)
        readCacheWithProvider(KXRSSRedirectContentsNameOfETC, site);
}

void KXRSSManager::readCacheWithProvider(const QString &providerType, int siteID)
{
    const std::shared_ptr<KXRSSProviderInfo> provider = m_providerInfoList.value(providerType);
    if (!provider)
        return;
    // The number gives both the file name and the site's key: 2 reads the file ending in "_2.xml"
    // and is found under "2".
    const QString path = QDir(cachePath()).filePath(fileNameWithProviderType(providerType, siteID));
    provider->addFeedInfo(path, QString::number(siteID), m_readRssDate);
}

QList<std::shared_ptr<KXRSSItem>> KXRSSManager::items() const
{
    QList<std::shared_ptr<KXRSSItem>> all;
    for (const std::shared_ptr<KXRSSProviderInfo> &provider : m_providerInfoList)
        all += provider->allItems();
    // Newest first; the stable sort leaves items with equal dates in the order their providers
    // gave them.
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a->pubDate() > b->pubDate(); });
    return all;
}

// Null for an unknown kind as well as for a site that the model does not hold.
std::shared_ptr<KXRSSSiteInfo> KXRSSManager::siteInfoWithProvider(const QString &providerType, const QString &siteID) const
{
    const std::shared_ptr<KXRSSProviderInfo> provider = m_providerInfoList.value(providerType);
    return provider ? provider->rssSiteList().value(siteID) : nullptr;
}

void KXRSSManager::updateRssInfoPubDate()
{
    // Works on the model, so read() must have run. The dates stored here are the ones later feeds
    // are compared with; a site without a valid date keeps its stored one.
    for (const std::shared_ptr<KXRSSProviderInfo> &provider : m_providerInfoList) {
        for (const std::shared_ptr<KXRSSSiteInfo> &site : provider->rssSiteList()) {
            const QDateTime latest = site->lastPubDate();
            if (latest.isValid())
                KXUpdateRSSInfo::updatePubDateWithProviderType(provider->providerType(), site->siteID(), latest);
        }
    }
}

// ---- Files ----

QString KXRSSManager::fileNameWithProviderType(const QString &providerType, int siteID)
{
    // "ETC" and 2 give "vm_rss_ETC_2.xml". removeCachedFeeds() matches this pattern, so the two
    // must change together.
    if (providerType.isNull())
        return QString();
    return QStringLiteral("vm_rss_%1_%2.xml").arg(providerType).arg(siteID);
}

QString KXRSSManager::rssSaveFolderPath()
{
    const QString folder = cachePath();
    // The folder is created on demand; an empty result means that it could not be made.
    return QDir().mkpath(folder) ? folder : QString();
}

void KXRSSManager::removeRSSSaveFolder()
{
    QDir(cachePath()).removeRecursively();
}

void KXRSSManager::removeCachedFeeds(const QString &providerType, const QStringList &keptSiteIDs)
{
    // Matches the files of this one kind only. With "0" kept, number 0 stays and number 3 is
    // deleted; an empty list deletes every feed of the kind. The minus sign is allowed because the
    // number in the name is a signed int.
    const QRegularExpression name(QStringLiteral("^vm_rss_%1_(-?\\d+)\\.xml$").arg(QRegularExpression::escape(providerType)));
    QDir folder(cachePath());
    for (const QString &file : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch() && !keptSiteIDs.contains(QString::number(platform::readInt(match.captured(1)))))
            folder.remove(file);
    }
}

QString KXRSSManager::rssOptionSaveFolderPath() const
{
    const QString folder = platform::SystemRoot::resolve(KXUpdateRSSOptionFilePath);
    return QDir().mkpath(folder) ? folder : QString();
}
