/*
 * Runs the installation of the photo organiser from start to end. The flow asks a redirect address
 * for the download information, checks that information, downloads the disk image, compares its
 * digest, mounts it and opens the installer inside. The steps are chained by delegate callbacks,
 * and m_finished makes those that arrive after the end return early. Failures lead to
 * failUpdate(), which shows one alert, and both outcomes end in quit(). The mount path is kept in
 * the preferences, so that a later run can open a mounted image again without a download.
 */
#include "KXUpdateManager.h"

#include "KXProgressBarCtrl.h"
#include "KXUpdaterDefine.h"

#include "Outside/UpdateFramework/WUUpdateManager.h"
#include "Share/Classes/KXRedirectURL.h"
#include "Share/Classes/KXShareDefine.h"
#include "Share/ProxyCredentials/KXKeyChainManager.h"
#include "Share/ProxyCredentials/KXUpdatePasswordWinCtrl.h"

#include "Platform/Application.h"
#include "Platform/AppleEvent.h"
#include "Platform/Bundle.h"
#include "Platform/DiskImage.h"
#include "Platform/LaunchServices.h"
#include "Platform/ModalSession.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLAuthenticationChallengeSender.h"
#include "Platform/URLCredential.h"
#include "Platform/UserDefaults.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>

#include <limits>

namespace updater {

namespace {

// The needed capacity is counted in units of a million bytes, not in 2^20.
constexpr quint64 kCapacityUnit = 1000000;

QString localized(const QString &key, const QString &fallback)
{
    return platform::Bundle::mainBundle().localizedString(key, fallback);
}

QString settingValue(const QString &key)
{
    const QVariantMap setting = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(KXSettingplistPath));
    // A missing file, a missing key and a value that is no string all end as an empty string.
    const QVariant value = setting.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A path below the folder (or the folder itself) once links and "." and ".." are resolved.
bool isInside(const QString &path, const QString &folder)
{
    // canonicalFilePath() is empty for a path that doesn't exist, so both must exist. The slash
    // added below keeps "/a/bc" from counting as inside "/a/b".
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty()
           && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

KXUpdateManager *KXUpdateManager::shareManager()
{
    // Made on the first call and not deleted, so the pointer stays good until the process ends.
    static KXUpdateManager *manager = new KXUpdateManager;
    return manager;
}

KXUpdateManager::KXUpdateManager() = default;

KXUpdateManager::~KXUpdateManager()
{
    // The progress window keeps a plain pointer to its delegate and may outlive this object, so
    // the pointer is taken back here.
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->setDelegate(nullptr);
}

void KXUpdateManager::writeMountFRN(bool mounted)
{
    platform::UserDefaults defaults(KXUpdaterPreferenceDomain);
    defaults.setBool(KXMountFRNPrefKey, mounted);
    defaults.synchronize();
}

void KXUpdateManager::updateFRN()
{
    platform::UserDefaults defaults(KXUpdaterPreferenceDomain);
    const QString mountPath = defaults.stringForKey(KXMountPathPrefKey);
    // The preference holds the path as seen from the system root, so it has to be resolved before
    // each use on disk.
    if (!mountPath.isEmpty() && QFileInfo::exists(platform::SystemRoot::resolve(mountPath))) {
        // An earlier run mounted the image: its installer is opened again, without a download.
        const QString package = packagePath(mountPath);
        if (!package.isEmpty())
            openPackage(package);
        quit();
        return;
    }
    // A path that no longer exists is forgotten here; the new one is written once the next image
    // is mounted.
    defaults.removeObjectForKey(KXMountPathPrefKey);
    defaults.synchronize();

    const QUrl url = frnAppManageInfoRedirectURL();
    if (url.isEmpty()) {
        failUpdate();
        return;
    }
    m_updateManager = std::make_unique<WUUpdateManager>();
    // Set before the connection starts, so that its callbacks find their receiver.
    m_updateManager->setDelegate(this);
    m_updateManager->connectFRNAppManageInfo(url);

    KXProgressBarCtrl *progress = KXProgressBarCtrl::shareController();
    progress->openWindow();
    progress->setDelegate(this);
}

QUrl KXUpdateManager::frnAppManageInfoRedirectURL() const
{
    // Without VantoMenu's preferences there is no language to ask for; the empty address makes
    // updateFRN() fail.
    const std::optional<QVariantMap> vantoMenu = platform::UserDefaults::persistentDomainForName(KXVantoMenuPreferenceDomain);
    if (!vantoMenu)
        return QUrl();
    const QVariant language = vantoMenu->value(KXUpdateLanguageCodePrefKey);
    KXRedirectContext context;
    context.residenceID = residenceID();
    context.areaID = areaID();
    context.languageCode = language.typeId() == QMetaType::QString ? language.toString() : QString();
    context.osVersion = currentOSVersion();
    const QUrl url = KXRedirectURL::installFernlyURL(context);
    return url.isValid() ? url : QUrl();
}

void KXUpdateManager::cancelProgress()
{
    // Null if updateFRN() has not got as far as a connection. By now the progress window has
    // closed itself, so the alert stands alone.
    if (m_updateManager) {
        m_updateManager->cancelAllConnection();
        m_updateManager->cancelAllDownload();
    }
    failUpdate();
}

void KXUpdateManager::failUpdate()
{
    // m_finished is set only in quit(), so this stops a second alert once the flow has ended, but
    // not while the first alert is still up.
    if (m_finished)
        return;
    // Nothing more arrives while the alert is up, and no partial image stays behind.
    if (m_updateManager) {
        m_updateManager->cancelAllConnection();
        m_updateManager->cancelAllDownload();
    }
    QMessageBox alert(QMessageBox::Information, localized(QStringLiteral("LOCAL200_Com_Name2"), QStringLiteral("Vanto Menu")),
                      localized(QStringLiteral("LOCAL200_Com_Name2"), QStringLiteral("Vanto Menu")), QMessageBox::NoButton);
    alert.setObjectName(QStringLiteral("KXUpdateFailureAlert"));
    alert.setInformativeText(localized(QStringLiteral("LOCAL200905"), QStringLiteral("Fernly could not be installed.")));
    alert.addButton(localized(QStringLiteral("LOCAL200_Com_OK"), QStringLiteral("OK")), QMessageBox::AcceptRole);
    {
        // The session spans exec() and ends with the braces, before quit().
        // KXAppDelegator::canExit() answers false while a modal session is active.
        platform::ModalSession session;
        alert.exec();
    }
    quit();
}

void KXUpdateManager::senderDidReceiveAuthenticationChallenge(
    const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge)
{
    platform::URLAuthenticationChallengeSender *sender = challenge->sender();
    if (!sender)
        return;
    const platform::URLProtectionSpace &space = challenge->protectionSpace();
    // The dialog asks for proxy credentials only; a server's own challenge is refused.
    if (!space.isProxy()) {
        sender->cancelAuthenticationChallenge(challenge.get());
        return;
    }
    const QString proxyType = KXKeyChainManager::proxyTypeWithCocoaString(space.proxyType());
    const QString authMethod = KXKeyChainManager::proxyAuthMethodWithCocoaString(space.authenticationMethod());
    QString userName;
    QString passWord;
    // Credentials remembered for the same host, port, type and method fill the dialog in advance;
    // the two strings start out empty.
    KXKeyChainManager::getAccountWithHostName(space.host(), space.port(), proxyType, authMethod, &userName, &passWord);

    std::unique_ptr<KXUpdatePasswordWinCtrl> dialog = KXUpdatePasswordWinCtrl::initWindowCtrl();
    const int answer = dialog->showPasswordDialogWithUserName(userName, passWord);
    // The dialog may have outlasted the question.
    sender = challenge->sender();
    if (!sender)
        return;
    // An answer of 0 means that the user accepted; anything else refuses the challenge.
    if (answer != 0) {
        sender->cancelAuthenticationChallenge(challenge.get());
        return;
    }
    const QString user = dialog->userText()->text();
    const QString password = dialog->passwordText()->text();
    // Only noted here. The key chain is written by storeProxyInfoModel() once the request has
    // succeeded, so a mistyped password isn't remembered. An unchecked box also drops what an
    // earlier dialog noted.
    if (dialog->savePasswordCheck()->isChecked())
        m_proxyInfoModel = KXProxyInfoModel{user, password, space.host(), space.port(), proxyType, authMethod};
    else
        m_proxyInfoModel.reset();
    // The credential itself asks for no storage; remembering is left to m_proxyInfoModel.
    sender->useCredential(platform::URLCredential::credentialWithUser(user, password, platform::URLCredential::PersistenceNone),
                          challenge.get());
}

quint64 KXUpdateManager::diskFreeCapacity() const
{
    if (m_diskFreeCapacityHandler)
        return m_diskFreeCapacityHandler();
    const QStorageInfo storage(platform::SystemRoot::resolve(QStringLiteral("/")));
    // bytesAvailable() may be negative, which the cast would turn into a huge number, so it is
    // raised to 0 first. An unreadable volume counts as full.
    return storage.isValid() ? quint64(std::max<qint64>(storage.bytesAvailable(), 0)) : 0;
}

QString KXUpdateManager::residenceID()
{
    return settingValue(QStringLiteral("RES"));
}

QString KXUpdateManager::areaID()
{
    return settingValue(QStringLiteral("AREA"));
}

QString KXUpdateManager::currentOSVersion()
{
    const QVariant version = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(KXSystemVersionPath))
                                 .value(QStringLiteral("ProductVersion"));
    return version.typeId() == QMetaType::QString ? version.toString() : QString();
}

QString KXUpdateManager::packagePath(const QString &mountPoint)
{
    if (mountPoint.isEmpty())
        return QString();
    const QString folder = platform::SystemRoot::resolve(mountPoint);
    const QVariant setupInfo = platform::PropertyList::readFile(folder + QLatin1Char('/') + KXSetupInfoFileName);
    // Each level of the setup information is tested for its type, since it is read from the image:
    // a dictionary, in it "pkgPath" as a dictionary, in that "vmenuCallPath" as a string.
    if (setupInfo.typeId() != QMetaType::QVariantMap)
        return QString();
    const QVariant pkgPath = setupInfo.toMap().value(QStringLiteral("pkgPath"));
    if (pkgPath.typeId() != QMetaType::QVariantMap)
        return QString();
    const QVariant callPath = pkgPath.toMap().value(QStringLiteral("vmenuCallPath"));
    if (callPath.typeId() != QMetaType::QString)
        return QString();
    const QString relative = callPath.toString();
    // The path has to be relative to the image; an absolute one would name a place outside it.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    const QString package = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    // Two tests, as each sees something else. The first works on the text: with the folder "/m/x",
    // "../y" cleans to "/m/y" and is refused. The second resolves links, so a link leading out of
    // the image is refused too, as is an installer that doesn't exist.
    if (!package.startsWith(QDir::cleanPath(folder) + QLatin1Char('/')) || !isInside(package, folder))
        return QString();
    return package;
}

QString KXUpdateManager::mountFile(const QString &imagePath)
{
    if (imagePath.isEmpty())
        return QString();
    // The time to the second gives each run its own folder: a mount at 09:05:07 ends in "090507",
    // after the date.
    const QString mountPoint = KXMountPointPrefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString folder = platform::SystemRoot::resolve(mountPoint);
    // Makes only the parent of the mount folder.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (!platform::DiskImage::attach(imagePath, folder) || !QFileInfo(folder).isDir())
        return QString();
    // The unresolved path is returned, as the preference and packagePath() expect; both resolve it
    // when they use it.
    return mountPoint;
}

bool KXUpdateManager::hasCapacity(qint64 needCapacity, quint64 freeBytes)
{
    // The sign is tested before the cast, which would make a negative number huge. The division
    // finds an overflow before the product below can wrap round.
    if (needCapacity < 0 || quint64(needCapacity) > std::numeric_limits<quint64>::max() / kCapacityUnit)
        return false;
    // A need of 500 asks for 500,000,000 free bytes; exactly that many are enough.
    return quint64(needCapacity) * kCapacityUnit <= freeBytes;
}

bool KXUpdateManager::isAllowedDownloadURL(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    // Plain http is accepted only for this machine: "localhost" or a loopback address such as
    // 127.0.0.1. A host name that is no address gives a null QHostAddress, which isn't loopback.
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

void KXUpdateManager::updateConnectionDidFinishLoading(WUUpdateManager *sender)
{
    if (m_finished)
        return;
    // The request went through, so the proxy credentials it used have proved right and may be
    // kept.
    storeProxyInfoModel();
    if (!sender || !sender->downloadInfo()) {
        failUpdate();
        return;
    }
    const WUDownloadInfo &info = *sender->downloadInfo();
    // Besides the space, the size must be positive: it becomes the measure of the bar, and 0 would
    // leave it running without one.
    if (!hasCapacity(info.needCapacity(), diskFreeCapacity()) || info.fileSize() <= 0) {
        failUpdate();
        return;
    }
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->setMaxValue(quint64(info.fileSize()));
    // StrictMode makes a malformed address invalid instead of mending it, and
    // isAllowedDownloadURL() then refuses it.
    const QUrl url(info.downloadURL(), QUrl::StrictMode);
    if (info.downloadURL().isEmpty() || !isAllowedDownloadURL(url)) {
        failUpdate();
        return;
    }
    // Kept before the download starts, because hasExpectedDigest() needs it when the image has
    // arrived.
    m_imageDigest = info.sha256();
    m_updateManager->download(url);
}

void KXUpdateManager::updateConnectionDidFailWithError(const platform::Error &)
{
    if (m_finished)
        return;
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->closeWindow();
    // Credentials noted for a request that failed must not reach the key chain with a later
    // success.
    m_proxyInfoModel.reset();
    failUpdate();
}

void KXUpdateManager::updateConnectionDidReceiveAuthenticationChallenge(
    const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge)
{
    senderDidReceiveAuthenticationChallenge(challenge);
}

void KXUpdateManager::updateDownloadDidReceiveDataOfLength(quint32 length)
{
    if (m_finished)
        return;
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->addValue(length);
}

void KXUpdateManager::updateDownloadDidFinish(const QString &path)
{
    if (m_finished)
        return;
    // The window goes before the digest and the mounting, so a failure alert doesn't appear beside
    // it.
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->closeWindow();
    storeProxyInfoModel();
    if (path.isEmpty()) {
        failUpdate();
        return;
    }
    // Only the image the download information describes is opened.
    if (!hasExpectedDigest(path)) {
        QFile::remove(path);
        failUpdate();
        return;
    }
    const QString mountPoint = mountFile(path);
    if (mountPoint.isEmpty()) {
        failUpdate();
        return;
    }
    // Written before the installer is opened: if that fails, the next run finds the image still
    // mounted and tries its installer again without a download.
    platform::UserDefaults defaults(KXUpdaterPreferenceDomain);
    defaults.setObject(KXMountPathPrefKey, mountPoint);
    defaults.synchronize();
    const QString package = packagePath(mountPoint);
    if (package.isEmpty() || !openPackage(package)) {
        failUpdate();
        return;
    }
    quit();
}

void KXUpdateManager::updateDownloadDidFailWithError(const platform::Error &)
{
    if (m_finished)
        return;
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->closeWindow();
    failUpdate();
}

void KXUpdateManager::updateDownloadDidReceiveAuthenticationChallenge(
    const std::shared_ptr<platform::URLAuthenticationChallenge> &challenge)
{
    senderDidReceiveAuthenticationChallenge(challenge);
}

void KXUpdateManager::quit()
{
    // Set first, so that callbacks arriving during or after the shutdown return early and
    // isFinished() already tells the truth to the launching code.
    m_finished = true;
    if (KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController())
        progress->closeWindow();
    if (m_quitHandler)
        m_quitHandler();
    else
        platform::Application::sharedApplication()->terminate();
}

void KXUpdateManager::storeProxyInfoModel()
{
    if (!m_proxyInfoModel)
        return;
    // Copied and cleared before the key chain is called, so one noted set of credentials is stored
    // at most once.
    const KXProxyInfoModel info = *m_proxyInfoModel;
    m_proxyInfoModel.reset();
    KXKeyChainManager::updateKeyChainWithAccountName(info.userName, info.password, info.proxyHost, info.proxyPort,
                                                     info.proxyType, info.authMethod);
}

// "MountFRN" is YES once the installer runs; it is written first, since the installer may tell
// VantoMenu that it has ended before the Updater has returned from starting it.
bool KXUpdateManager::openPackage(const QString &packagePath) const
{
    writeMountFRN(true);
    if (platform::LaunchServices::openApplication(packagePath, {}, {}) == platform::LaunchServices::NoError)
        return true;
    // The installer didn't start, so the mark set above is taken back.
    writeMountFRN(false);
    return false;
}

bool KXUpdateManager::hasExpectedDigest(const QString &imagePath) const
{
    QFile image(imagePath);
    // A SHA-256 digest has 32 bytes. If the download information gave none, or one of another
    // length, the image is refused without being read.
    if (m_imageDigest.size() != 32 || !image.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData() returns false when the file can't be read to its end, so a partly read image
    // doesn't pass.
    return hash.addData(&image) && hash.result() == m_imageDigest;
}

} // namespace updater
