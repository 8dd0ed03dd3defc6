#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class WXLApiInterface;

// The online photo service's login: the remembered login read and stored through the maker's
// login library (the plug-in "WXL.bundle"), the password dialog when a login is needed, the
// service's answers with their alerts and pages, and the service's top page.
class KXKuBManager
{
public:
    // Alert answers of the rule alert.
    static constexpr int FirstButton = 1000;
    static constexpr int SecondButton = 1001;

    virtual ~KXKuBManager() = default;

    static KXKuBManager *defaultManager();
    static KXKuBManager *sharedManager() { return defaultManager(); }
    // Tests install their own manager; null restores the default. Not owned.
    static void setShared(KXKuBManager *manager);
    // Access 1 with a non-empty user ID and password.
    static bool isRegistKuBInfoWithAccessFlag(bool access, const QString &userId, const QString &password);
    // The catalogue rebuild after the first successful login; tests install their own, an empty
    // one restores it.
    static void setLocalDataUpdater(std::function<void()> updater);

    // Logs in with the model's device ID and category type ("MFP", "SFP", "SFS"); true when logged in.
    bool login(const QString &deviceID, const QString &deviceType);
    // Opens the service's top page in the browser.
    bool showKuBTopPage(const QString &deviceID, const QString &deviceType);
    // The remembered login; any pointer may be null. Empty without the library.
    virtual void getUserId(QString *userId, QString *password, bool *access, bool *save) const;
    void checkAccessLogin();
    bool isAcuccessLogin() const { return m_isAcuccessLogin; }
    void showForgetPasswordPage();
    // Stores the login through the library (save 2 keep, 0 clear).
    void updateKuBLoginFileUserId(const QString &userId, const QString &password, int save) const;

    // The "VM_ALOGIN" service address handed to the library.
    QUrl redirectURL() const;
    QString clientInfo() const;
    // A new library object, or null when the bundle or its class is missing.
    std::unique_ptr<WXLApiInterface> wxlApi() const;

    void showAuthorityAlert() const;
    void showRegisterTypeAlert() const;
    int showRuleAlert() const;
    void showConnectAlert() const;
    void showSystemAlert() const;

    QString deviceID() const { return m_deviceID; }
    QString deviceType() const { return m_deviceType; }

private:
    bool startup(WXLApiInterface &api) const;
    // Runs the password dialog with the values and reads them back; false on Cancel.
    bool getUserIdFromDialog(QString *userId, QString *password, bool *regist) const;

    bool m_isAcuccessLogin = false;
    QString m_deviceID;
    QString m_deviceType;
};
