#pragma once

#include "KXProgressBarCtrlDelegate.h"
#include "KXProxyInfoModel.h"

#include "Outside/UpdateFramework/WUUpdateManagerDelegate.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class WUUpdateManager;

namespace updater {

// The install flow of the photo organiser: the download information from the update service, the
// disk check, the image download with its progress window, the mount, and the installer package
// that the image's "SetupInfo.plist" names. Every way through ends by quitting, a failure with one
// alert. "MountFRN" in the Updater's preferences tells VantoMenu whether the installer was opened.
class KXUpdateManager : public WUUpdateManagerDelegate, public KXProgressBarCtrlDelegate
{
public:
    static KXUpdateManager *shareManager();

    KXUpdateManager();
    ~KXUpdateManager() override;
    KXUpdateManager(const KXUpdateManager &) = delete;
    KXUpdateManager &operator=(const KXUpdateManager &) = delete;

    void updateFRN();
    // The update service's address for the download information; empty without VantoMenu's
    // preferences or a usable base address.
    QUrl frnAppManageInfoRedirectURL() const;
    void cancelProgress() override;
    // The failure alert, then quit.
    void failUpdate();
    void senderDidReceiveAuthenticationChallenge(const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge);
    // Free bytes of the start-up disk ("/").
    quint64 diskFreeCapacity() const;
    // "RES" and "AREA" of Setting.plist; null when the file or key is missing.
    static QString residenceID();
    static QString areaID();
    // "ProductVersion" of SystemVersion.plist.
    static QString currentOSVersion();
    // The installer package that "SetupInfo.plist" of the mount point names, as a file-system
    // path; null when the plist or its keys are missing, when the package is not there, or when
    // its path leads outside the mounted image.
    static QString packagePath(const QString &mountPoint);
    // Attaches the image at a new mount point ("/Volumes/Morva Vanto Menu Install" and the local
    // time); the mount point as the suite spells it, null when the image could not be attached.
    static QString mountFile(const QString &imagePath);
    // Whether the needed capacity (in units of 1,000,000 bytes) fits into the free bytes.
    static bool hasCapacity(qint64 needCapacity, quint64 freeBytes);
    // Only an https address, or http to this machine, may deliver the image.
    static bool isAllowedDownloadURL(const QUrl &url);

    void updateConnectionDidFinishLoading(WUUpdateManager *sender) override;
    void updateConnectionDidFailWithError(const platform::Error &error) override;
    void updateConnectionDidReceiveAuthenticationChallenge(
        const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) override;
    void updateDownloadDidReceiveDataOfLength(quint32 length) override;
    void updateDownloadDidFinish(const QString &path) override;
    void updateDownloadDidFailWithError(const platform::Error &error) override;
    void updateDownloadDidReceiveAuthenticationChallenge(
        const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge) override;

    // "MountFRN", written through at once.
    static void writeMountFRN(bool mounted);

    // The flow has ended (quit was asked for); nothing further happens.
    bool isFinished() const { return m_finished; }
    const std::optional<KXProxyInfoModel> &proxyInfoModel() const { return m_proxyInfoModel; }
    WUUpdateManager *updateManager() const { return m_updateManager.get(); }

    // Seams for hosts other than the program: how to quit (the application ends by default) and
    // where the free space is read.
    void setQuitHandler(std::function<void()> handler) { m_quitHandler = std::move(handler); }
    void setDiskFreeCapacityHandler(std::function<quint64()> handler) { m_diskFreeCapacityHandler = std::move(handler); }

private:
    void quit();
    void storeProxyInfoModel();
    bool openPackage(const QString &packagePath) const;
    bool hasExpectedDigest(const QString &imagePath) const;

    std::unique_ptr<WUUpdateManager> m_updateManager;
    std::optional<KXProxyInfoModel> m_proxyInfoModel;
    QByteArray m_imageDigest;
    bool m_finished = false;
    std::function<void()> m_quitHandler;
    std::function<quint64()> m_diskFreeCapacityHandler;
};

} // namespace updater
