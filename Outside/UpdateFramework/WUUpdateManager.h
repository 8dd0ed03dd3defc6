#pragma once

#include "Outside/UpdateFramework/WUDownloadInfo.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class WUUpdateManagerDelegate;

// The update framework's one class: it fetches the download information from the update service
// and then the disk image, over HTTP(S), reporting to its delegate on the main event loop. Files
// are written in the user's private temporary folder; an image is only ever seen under its final
// name once it has arrived whole, and a failed or cancelled download leaves nothing behind.
class WUUpdateManager
{
public:
    WUUpdateManager();
    ~WUUpdateManager();
    WUUpdateManager(const WUUpdateManager &) = delete;
    WUUpdateManager &operator=(const WUUpdateManager &) = delete;

    // Not owned; it must outlive the manager's requests or cancel them.
    void setDelegate(WUUpdateManagerDelegate *delegate) { m_delegate = delegate; }

    // Asks for the download information; one request at a time (a new one replaces the old).
    void connectFRNAppManageInfo(const QUrl &url);
    // Downloads the disk image; one at a time.
    void download(const QUrl &url);
    void cancelAllConnection();
    void cancelAllDownload();

    // What the finished information request read; empty before that.
    const std::optional<WUDownloadInfo> &downloadInfo() const { return m_downloadInfo; }

private:
    class Connection;
    class Download;
    friend class Connection;
    friend class Download;

    WUUpdateManagerDelegate *m_delegate = nullptr;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Download> m_download;
    std::optional<WUDownloadInfo> m_downloadInfo;
};
