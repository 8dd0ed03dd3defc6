/*
 * Logs the user in to the online service through a plug-in library loaded at run time, and opens
 * the service's pages in its place when that fails. A login takes the stored account or asks for
 * one, starts the library's API, then assigns the account and opens a page; the returned code
 * decides between success, another round of the dialog, and giving up with an alert or a page. The
 * device of the latest login is remembered, because the redirect URL handed over at startup is
 * built from it. Each operation creates its own API object and releases it at the end.
 */
#include "KuB/KXKuBManager.h"

#include "Data/KXDataManager.h"
#include "KuB/KXConnectingWinCtrl.h"
#include "KuB/KXPasswordWinCtrl.h"
#include "Region/KXUserSettingManager.h"
#include "Survey/fromWin/SurveyDataLog.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "WebService/KXSendInfoWinCtrl.h"

#include "Outside/WXL/WXLApi.h"
#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/PropertyList.h"
#include "Platform/Workspace.h"
#include "Share/Classes/KXRedirectURL.h"

#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

#include <dlfcn.h>

namespace {

constexpr int kConsentMode = 1;
constexpr int kRegisterType = 2;
const QString kPageID = QStringLiteral("NBE-API0001");
constexpr uint32_t kSurveyCategory = 8;

KXKuBManager *&installedManager()
{
    // Not owned: whoever installs a manager must keep it alive until it is replaced or reset to
    // null.
    static KXKuBManager *installed = nullptr;
    return installed;
}

std::function<void()> &localDataUpdater()
{
    static std::function<void()> updater;
    return updater;
}

// The library's entry point of the main bundle's "WXL.bundle"; a library that loaded stays loaded,
// one that did not is tried again next time.
WXLCreateObjectProc entryPoint()
{
    static QHash<QString, WXLCreateObjectProc> loaded;
    const QString path = platform::Bundle::mainBundle().builtInPlugInsPath() + QStringLiteral("/WXL.bundle");
    if (WXLCreateObjectProc create = loaded.value(path))
        return create;
    const QString executable = platform::Bundle(path).executablePath();
    if (executable.isEmpty())
        return nullptr;
    // All symbols are resolved now, so an incomplete library fails here and not in a later call.
    // The handle is never closed, which keeps the cached entry point valid.
    void *library = dlopen(QFile::encodeName(executable).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto create = reinterpret_cast<WXLCreateObjectProc>(dlsym(library, WXLCreateObjectSymbol));
    if (create)
        loaded.insert(path, create);
    return create;
}

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

// An alert of the message "LOCAL200_Com_Name2" with its informative text; answers the button
// pressed, FirstButton for the first.
int runAlert(const char *informativeKey, const QList<const char *> &buttonKeys = {"LOCAL200_Com_OK"})
{
    QMessageBox alert;
    alert.setObjectName(QStringLiteral("KuBAlert"));
    alert.setIcon(QMessageBox::Information);
    alert.setText(localized("LOCAL200_Com_Name2"));
    alert.setInformativeText(localized(informativeKey));
    QList<QPushButton *> buttons;
    for (const char *key : buttonKeys) {
        QPushButton *button = alert.addButton(localized(key), QMessageBox::AcceptRole);
        button->setObjectName(QString::fromLatin1(key));
        buttons << button;
    }
    alert.setDefaultButton(buttons.first());
    {
        platform::ModalSession session;
        alert.exec();
    }
    // When no listed button was clicked the index is -1; it is raised to 0, so the answer is then
    // FirstButton.
    const int index = int(buttons.indexOf(qobject_cast<QPushButton *>(alert.clickedButton())));
    return KXKuBManager::FirstButton + std::max(index, 0);
}

KXRedirectContext context(const QString &deviceID, const QString &deviceType)
{
    KXRedirectContext context;
    context.languageCode = KXSystemUtility::languageCode();
    context.osVersion = KXSystemUtility::currentOSVersion();
    context.residenceID = KXUserSettingManager::residenceID();
    context.areaID = KXUserSettingManager::areaID();
    context.categoryType = deviceType;
    context.deviceID = deviceID;
    return context;
}

// The connecting window in network mode for the lifetime of the object.
class NetworkMessage
{
public:
    NetworkMessage() : m_controller(KXConnectingWinCtrl::controllerWithMode(KXConnectingWinCtrl::NetworkMode))
    {
        m_controller->showMessage();
    }
    ~NetworkMessage() { close(); }
    void close()
    {
        // The pointer is cleared first, so an early close() followed by the destructor closes the
        // window once. This matters because the controller deletes itself after closeMessage().
        if (m_controller)
            std::exchange(m_controller, nullptr)->closeMessage();
    }

private:
    KXConnectingWinCtrl *m_controller;
};

} // namespace

KXKuBManager *KXKuBManager::defaultManager()
{
    static KXKuBManager manager;
    // An installed manager takes precedence; passing null to setShared() brings back the built-in
    // one.
    return installedManager() ? installedManager() : &manager;
}

void KXKuBManager::setShared(KXKuBManager *manager)
{
    installedManager() = manager;
}

bool KXKuBManager::isRegistKuBInfoWithAccessFlag(bool access, const QString &userId, const QString &password)
{
    return access && !userId.isEmpty() && !password.isEmpty();
}

void KXKuBManager::setLocalDataUpdater(std::function<void()> updater)
{
    localDataUpdater() = std::move(updater);
}

std::unique_ptr<WXLApiInterface> KXKuBManager::wxlApi() const
{
    const WXLCreateObjectProc create = entryPoint();
    if (!create)
        return nullptr;
    // The caller owns the object. A null answer from the library is passed on as null, so callers
    // test for both failures in one check.
    return std::unique_ptr<WXLApiInterface>(static_cast<WXLApiInterface *>(create("WXLApi")));
}

QString KXKuBManager::clientInfo() const
{
    return QStringLiteral("OrbelMenuEX/%1")
        .arg(platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString());
}

QUrl KXKuBManager::redirectURL() const
{
    // The bundle's "URL.plist" may name the login's own base.
    const QVariantMap urls = platform::PropertyList::readDictionary(platform::Bundle::mainBundle().resourcePath()
                                                                    + QStringLiteral("/URL.plist"));
    const QString base = urls.value(QStringLiteral("KuBURL")).toString();
    // Uses the device stored by login(), so those members must be set before startup() is called.
    return KXRedirectURL::loginServiceURL(base, context(m_deviceID, m_deviceType));
}

bool KXKuBManager::showKuBTopPage(const QString &deviceID, const QString &deviceType)
{
    const QUrl url = KXRedirectURL::loginTopPageURL(context(deviceID, deviceType));
    return url.isValid() && platform::Workspace::openURL(url);
}

void KXKuBManager::getUserId(QString *userId, QString *password, bool *access, bool *save) const
{
    QString user, secret;
    // These defaults are the answer when the library is unavailable: empty texts, not registered,
    // nothing to keep.
    int saveValue = WXLApiInterface::SaveClear;
    bool registered = false;
    if (const std::unique_ptr<WXLApiInterface> api = wxlApi()) {
        api->loadRegisteredUserName(&user, &secret, &saveValue, nullptr);
        // Only an answer of exactly 1 counts as registered.
        registered = api->queryUserRegistered(nullptr) == 1;
    }
    // Each output is optional; callers pass null for what they do not need.
    if (userId)
        *userId = user;
    if (password)
        *password = secret;
    if (access)
        *access = registered;
    if (save)
        *save = saveValue == WXLApiInterface::SaveKeep;
}

void KXKuBManager::checkAccessLogin()
{
    bool access = false;
    getUserId(nullptr, nullptr, &access, nullptr);
    // login() reads this flag to tell whether a success still has to refresh the local data.
    m_isAcuccessLogin = access;
}

void KXKuBManager::updateKuBLoginFileUserId(const QString &userId, const QString &password, int save) const
{
    // Without the library nothing is stored and the caller is not told.
    if (const std::unique_ptr<WXLApiInterface> api = wxlApi())
        api->saveRegisteredUserName(userId, password, save, nullptr);
}

bool KXKuBManager::startup(WXLApiInterface &api) const
{
    if (api.startupWithClientInfo(clientInfo(), redirectURL().toString(QUrl::FullyEncoded), kRegisterType, true, nullptr))
        return true;
    // The alert is shown here, so callers just give up on false without one of their own.
    showSystemAlert();
    return false;
}

bool KXKuBManager::getUserIdFromDialog(QString *userId, QString *password, bool *regist) const
{
    KXPasswordWinCtrl dialog;
    // The current values prefill the dialog. They are overwritten only after OK, so a cancel
    // leaves the caller's values untouched.
    dialog.setUserId(*userId);
    dialog.setPassword(*password);
    dialog.setRegist(*regist);
    if (dialog.runModal() != KXPasswordWinCtrl::OK)
        return false;
    *userId = dialog.userId();
    *password = dialog.password();
    *regist = dialog.regist();
    return true;
}

bool KXKuBManager::login(const QString &deviceID, const QString &deviceType)
{
    // Stored before startup(), which builds the redirect URL from them.
    m_deviceID = deviceID;
    m_deviceType = deviceType;
    QString userId, password;
    bool access = false;
    getUserId(&userId, &password, &access, nullptr);
    bool needDialog = true;
    if (access) {
        // A registered account with both parts present skips the dialog on the first round; if
        // either is missing, the user is asked.
        needDialog = userId.isEmpty() || password.isEmpty();
    } else {
        // Without a registration, whatever was loaded is dropped, so the dialog starts blank.
        userId.clear();
        password.clear();
    }
    // True only for a complete registered account, so a round that skips the dialog assigns the
    // account with SaveKeep.
    bool regist = isRegistKuBInfoWithAccessFlag(access, userId, password);

    const std::unique_ptr<WXLApiInterface> api = wxlApi();
    if (!api || !startup(*api))
        return false;
    // Only a wrong account or an unusable register type starts another round, and the entered
    // values then prefill the dialog. Every other outcome returns.
    for (;;) {
        if (needDialog) {
            if (!getUserIdFromDialog(&userId, &password, &regist))
                return false;
            // The stored account is erased as soon as the dialog is accepted without registering,
            // so it stays erased even if this login then fails.
            if (!regist)
                updateKuBLoginFileUserId(QString(), QString(), WXLApiInterface::SaveClear);
        }
        // Asked in every round, so a retry needs a new confirmation before the account is sent.
        if (!KXSendInfoWinCtrl::confirmSendInfo(kConsentMode))
            return false;
        uint32_t code = 0;
        {
            // The block ends before the code is handled, so the window is gone when an alert
            // appears. Its closing may wait for the rest of the minimum showing time.
            NetworkMessage connecting;
            if (!api->assignUserAccount(userId, password, regist ? WXLApiInterface::SaveKeep : WXLApiInterface::SaveClear,
                                        nullptr)) {
                // Closed by hand because the alert runs inside this block and the connecting
                // window stays on top of others.
                connecting.close();
                showSystemAlert();
                return false;
            }
            code = api->openPage(kPageID, nullptr, nullptr, nullptr);
        }
        switch (code) {
        case WXLApiInterface::WrongAccount:
            showAuthorityAlert();
            needDialog = true;
            continue;
        case WXLApiInterface::UnusableRegisterType:
            showRegisterTypeAlert();
            needDialog = true;
            continue;
        case WXLApiInterface::Success:
            SURVEYDATALOG_MARK(kSurveyCategory, 0);
            // The refresh runs only when the flag was still false: a second successful login in a
            // row skips it.
            if (!m_isAcuccessLogin) {
                m_isAcuccessLogin = true;
                // An installed updater replaces the data manager's own update; it does not run in
                // addition to it.
                if (localDataUpdater())
                    localDataUpdater()();
                else
                    KXDataManager::sharedManager()->updateLocalData();
            }
            return true;
        case WXLApiInterface::Maintenance:
            api->openMaintenancePage(nullptr);
            return false;
        case WXLApiInterface::NewTerms:
            // Either button ends the login with false; the first one also opens the terms page,
            // and the user has to log in again afterwards.
            if (showRuleAlert() == FirstButton)
                api->openTAndCPage(nullptr);
            return false;
        case WXLApiInterface::ServiceUnavailable:
        case WXLApiInterface::ServiceError:
            // Opening the top page does not count as a login, so the result is false whether or
            // not it opens.
            showKuBTopPage(m_deviceID, m_deviceType);
            return false;
        default:
            showConnectAlert();
            return false;
        }
    }
}

void KXKuBManager::showForgetPasswordPage()
{
    // Asked before the library is loaded, so a refusal ends here without contacting the service.
    if (!KXSendInfoWinCtrl::confirmSendInfo(kConsentMode))
        return;
    const std::unique_ptr<WXLApiInterface> api = wxlApi();
    if (!api || !startup(*api))
        return;
    QString url;
    uint32_t code = 0;
    {
        // Scoped as in login(), so the connecting window closes before any alert or page below.
        NetworkMessage connecting;
        code = api->getLoginURL(&url, nullptr);
    }
    switch (code) {
    case WXLApiInterface::Success:
        // Success with an empty URL, or a URL that will not open, is treated as a connection
        // failure; the survey mark is set only once the page was opened.
        if (!url.isEmpty() && platform::Workspace::openURL(QUrl(url)))
            SURVEYDATALOG_MARK(kSurveyCategory, 1);
        else
            showConnectAlert();
        break;
    case WXLApiInterface::Maintenance:
        api->openMaintenancePage(nullptr);
        break;
    case WXLApiInterface::ServiceUnavailable:
    case WXLApiInterface::ServiceError:
        // Takes the device of the last login(), as this method receives none itself.
        showKuBTopPage(m_deviceID, m_deviceType);
        break;
    default:
        showConnectAlert();
        break;
    }
}

void KXKuBManager::showAuthorityAlert() const { runAlert("LOCAL0102"); }
void KXKuBManager::showRegisterTypeAlert() const { runAlert("LOCAL200911"); }
int KXKuBManager::showRuleAlert() const { return runAlert("LOCAL0103", {"LOCAL0104", "LOCAL0105"}); }
void KXKuBManager::showConnectAlert() const { runAlert("LOCAL0126"); }
void KXKuBManager::showSystemAlert() const { runAlert("LOCAL0153"); }
