/*
 * Runs two kinds of transfer for the manager: an information request, parsed into m_downloadInfo,
 * and an image download, which ends as a file whose path goes to the manager's delegate. Each has
 * a helper object that receives the URLDownload callbacks and passes the outcome on if a delegate
 * is set. Starting a request replaces the earlier helper of its kind, whose destructor cancels its
 * transfer and removes its temporary or partial file.
 */
#include "Outside/UpdateFramework/WUUpdateManager.h"

#include "Outside/UpdateFramework/WUUpdateManagerDelegate.h"

#include "Platform/TemporaryDirectory.h"
#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLDownload.h"
#include "Platform/URLDownloadDelegate.h"
#include "Platform/URLError.h"
#include "Platform/URLResponse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <limits>

namespace {

// A name in the private temporary folder that no other run of this process or another uses.
QString temporaryPath(const QString &name)
{
    // The process id keeps processes apart and the counter keeps calls within one apart: in
    // process 500 the first two calls for info.plist give 500-1-info.plist and 500-2-info.plist.
    static int counter = 0;
    const QString folder = platform::TemporaryDirectory::path() + QStringLiteral("/WUK");
    QDir().mkpath(folder);
    return QStringLiteral("%1/%2-%3-%4").arg(folder).arg(QCoreApplication::applicationPid()).arg(++counter).arg(name);
}

} // namespace

// The information request: a small document read into a temporary file, then parsed.
class WUUpdateManager::Connection : public platform::URLDownloadDelegate
{
public:
    // The owner and the path are set before start is handed this object, so the callbacks find
    // them ready.
    Connection(WUUpdateManager *owner, const QUrl &url) : m_owner(owner), m_path(temporaryPath(QStringLiteral("info.plist")))
    {
        m_download = platform::URLDownload::start(platform::URLRequest(url), this);
        m_download->setDeletesFileUponFailure(true);
    }
    ~Connection() override { cancel(); }

    // May be called repeatedly: the pointer is null once the transfer has ended or been cancelled,
    // and removing a file that is gone just returns false.
    void cancel()
    {
        if (m_download)
            m_download->cancel();
        m_download = nullptr;
        QFile::remove(m_path);
    }

    void decideDestination(platform::URLDownload *download, const QString &) override
    {
        download->setDestination(m_path, true);
    }
    void didReceiveData(platform::URLDownload *, quint64 length) override
    {
        m_received += length;
        // Stops an oversized reply while it is still arriving: 65,536 bytes pass, one more fails.
        // The error is built before failed runs, because cancel clears m_download.
        if (m_received > quint64(WUDownloadInfo::MaximumSize))
            failed(platform::URLError::error(platform::URLError::BadServerResponse, m_download->url()));
    }
    void didFinish(platform::URLDownload *) override
    {
        // The transfer is over, so the pointer is dropped before the delegate runs, and a later
        // cancel no longer reaches it.
        m_download = nullptr;
        QFile file(m_path);
        // Reads one byte past the limit so that an overlong file is rejected by infoWithData
        // instead of being cut to a size that passes. A file that cannot be opened gives empty
        // data, which is rejected as well.
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.read(WUDownloadInfo::MaximumSize + 1) : QByteArray();
        file.close();
        QFile::remove(m_path);
        // Stored before the delegate is called, so the delegate can already find the result in the
        // manager.
        m_owner->m_downloadInfo = WUDownloadInfo::infoWithData(data);
        WUUpdateManagerDelegate *delegate = m_owner->m_delegate;
        if (!delegate)
            return;
        if (m_owner->m_downloadInfo)
            delegate->updateConnectionDidFinishLoading(m_owner);
        else
            delegate->updateConnectionDidFailWithError(platform::URLError::error(platform::URLError::BadServerResponse));
    }
    void didFail(platform::URLDownload *, const platform::Error &error) override
    {
        m_download = nullptr;
        failed(error);
    }
    void didReceiveAuthenticationChallenge(platform::URLDownload *,
                                           const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) override
    {
        if (m_owner->m_delegate)
            m_owner->m_delegate->updateConnectionDidReceiveAuthenticationChallenge(challenge);
    }

private:
    // Cleans up first and calls the delegate last, because the delegate may start a new request,
    // and that destroys this object.
    void failed(const platform::Error &error)
    {
        cancel();
        if (m_owner->m_delegate)
            m_owner->m_delegate->updateConnectionDidFailWithError(error);
    }

    WUUpdateManager *m_owner;
    QString m_path;
    platform::URLDownload *m_download = nullptr;
    quint64 m_received = 0;
};

// The image download: written under a partial name and renamed once every byte the server
// announced has arrived.
class WUUpdateManager::Download : public platform::URLDownloadDelegate
{
public:
    Download(WUUpdateManager *owner, const QUrl &url) : m_owner(owner)
    {
        m_download = platform::URLDownload::start(platform::URLRequest(url), this);
        m_download->setDeletesFileUponFailure(true);
    }
    ~Download() override { cancel(); }

    void cancel()
    {
        if (m_download)
            m_download->cancel();
        m_download = nullptr;
        // The path is empty until a destination is decided and again after the rename, so a
        // finished image is left alone.
        if (!m_partialPath.isEmpty())
            QFile::remove(m_partialPath);
    }

    void didReceiveResponse(platform::URLDownload *, const platform::URLResponse &response) override
    {
        m_expectedLength = response.expectedContentLength();
    }
    void decideDestination(platform::URLDownload *download, const QString &suggestedFilename) override
    {
        m_finalPath = temporaryPath(suggestedFilename);
        m_partialPath = m_finalPath + QStringLiteral(".part");
        download->setDestination(m_partialPath, true);
    }
    void didReceiveData(platform::URLDownload *, quint64 length) override
    {
        // Counted before the delegate test, since didFinish needs the total even when nobody is
        // listening.
        m_received += length;
        if (!m_owner->m_delegate)
            return;
        // The callback counts in 32 bits.
        while (length > 0) {
            // A length of 5,000,000,000 would be passed on as 4,294,967,295 and then 705,032,705.
            const quint32 part = quint32(std::min<quint64>(length, std::numeric_limits<quint32>::max()));
            m_owner->m_delegate->updateDownloadDidReceiveDataOfLength(part);
            length -= part;
        }
    }
    void didFinish(platform::URLDownload *download) override
    {
        const QUrl url = download->url();
        m_download = nullptr;
        // An end of transfer is not enough: with 1000 bytes announced and 900 received, this
        // reports a lost connection. A negative length means that none was announced, and the
        // comparison is skipped.
        if (m_expectedLength >= 0 && m_received != quint64(m_expectedLength)) {
            failed(platform::URLError::error(platform::URLError::NetworkConnectionLost, url));
            return;
        }
        // QFile::rename does not overwrite, so a file already under the final name has to go
        // first.
        QFile::remove(m_finalPath);
        const bool kept = QFile::rename(m_partialPath, m_finalPath);
        if (!kept)
            QFile::remove(m_partialPath);
        // Cleared so that a later cancel has nothing to delete.
        m_partialPath.clear();
        // An empty path tells the delegate that the transfer ended but the file could not be
        // renamed.
        if (m_owner->m_delegate)
            m_owner->m_delegate->updateDownloadDidFinish(kept ? m_finalPath : QString());
    }
    void didFail(platform::URLDownload *, const platform::Error &error) override
    {
        // Cleared before failed, whose cancel then only removes the partial file.
        m_download = nullptr;
        failed(error);
    }
    void didReceiveAuthenticationChallenge(platform::URLDownload *,
                                           const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) override
    {
        if (m_owner->m_delegate)
            m_owner->m_delegate->updateDownloadDidReceiveAuthenticationChallenge(challenge);
    }

private:
    void failed(const platform::Error &error)
    {
        cancel();
        if (m_owner->m_delegate)
            m_owner->m_delegate->updateDownloadDidFailWithError(error);
    }

    WUUpdateManager *m_owner;
    platform::URLDownload *m_download = nullptr;
    QString m_finalPath;
    QString m_partialPath;
    qint64 m_expectedLength = -1;
    quint64 m_received = 0;
};

WUUpdateManager::WUUpdateManager() = default;

// Defaulted here, where both helper classes are complete, because destroying the manager destroys
// them.
WUUpdateManager::~WUUpdateManager() = default;

void WUUpdateManager::connectFRNAppManageInfo(const QUrl &url)
{
    // Dropped at once, so a request that fails cannot leave the previous answer in place.
    m_downloadInfo.reset();
    // The new Connection is made before the old one is destroyed, so both exist for a moment; the
    // counter in temporaryPath keeps their files apart.
    m_connection = std::make_unique<Connection>(this, url);
}

void WUUpdateManager::download(const QUrl &url)
{
    m_download = std::make_unique<Download>(this, url);
}

// The helper is cancelled but kept, so a delegate can call this from a callback without destroying
// the object that is running.
void WUUpdateManager::cancelAllConnection()
{
    if (m_connection)
        m_connection->cancel();
}

void WUUpdateManager::cancelAllDownload()
{
    if (m_download)
        m_download->cancel();
}
