// Stand-in of the maker's login library. It talks to no service: the remembered login lives in the
// desktop's secret store (never in a file), and what the service answers comes from the script
// "/Library/Application Support/Morva/WXL/Script.plist" (under the system root), a dictionary:
//   Startup        boolean   what startupWithClientInfo answers (default YES)
//   Assign         boolean   what assignUserAccount answers (default YES)
//   OpenPageCodes  array     the codes of successive openPage calls, the last one repeating; a
//                            changed script starts again at the first
//   Accounts       dictionary      user ID -> password; without OpenPageCodes openPage answers 1 for an
//                            account of the list and 0 otherwise (any non-empty login without it)
//   LoginURLCode   integer   what getLoginURL answers (default 1)
//   LoginURL       string    the page getLoginURL gives
// Each call is appended to Calls.log beside the script, without passwords.

#include "Outside/WXL/WXLApi.h"

#include "Platform/Keychain.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/Workspace.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Server, port, protocol and authentication type together pick the login's item in the secret
// store. Finding and adding must use the same four values, or a saved login is not found again.
const QByteArray kServer = "kub.morva.example";
constexpr int kPort = 443;
constexpr quint32 kProtocol = platform::fourCharCode("htps");
constexpr quint32 kAuthentication = platform::Keychain::AuthenticationTypeHTMLForm;
const QString kPages = QStringLiteral("https://kub.morva.example/");

QString folder()
{
    return platform::SystemRoot::resolve(QStringLiteral("/Library/Application Support/Morva/WXL"));
}

// The script as read at one moment; the digest is taken over the file's raw bytes, so any edit
// counts as a change.
struct Script
{
    QVariantMap values;
    QByteArray digest;
};

// An unreadable file gives an empty script, which leaves the callers with their default answers.
Script readScript()
{
    QFile file(folder() + QStringLiteral("/Script.plist"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {platform::PropertyList::fromData(bytes).toMap(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

void logCall(const QString &line)
{
    QFile log(folder() + QStringLiteral("/Calls.log"));
    // The folder is not created here; when the log cannot be opened the call simply goes
    // unrecorded.
    if (log.open(QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

// The next code of OpenPageCodes; the position lasts while the plug-in is loaded.
std::optional<uint32_t> nextScriptedCode(const Script &script)
{
    // Static because the host makes a new object for each use: a position kept in the object would
    // start at the first code every time.
    static QByteArray seenDigest;
    static int position = 0;
    const QVariantList codes = script.values.value(QStringLiteral("OpenPageCodes")).toList();
    if (codes.isEmpty())
        return std::nullopt;
    if (script.digest != seenDigest) {
        seenDigest = script.digest;
        position = 0;
    }
    // With the codes 0, 1 the successive calls take index 0, then 1, then min(2, 1) = 1 from there
    // on.
    const int index = std::min(position++, int(codes.size()) - 1);
    return uint32_t(codes.at(index).toLongLong());
}

// The calls build on each other: startupWithClientInfo loads the script and the service address,
// assignUserAccount keeps the login, and openPage judges that login and opens the address. The
// remembered login is separate from this and can be read or saved without a startup.
class WXLApi : public WXLApiInterface
{
public:
    bool loadRegisteredUserName(QString *userName, QString *password, int *save, int *) override
    {
        QByteArray account, secret;
        const platform::Keychain::Item item = platform::Keychain::findInternetPassword(kServer, kPort, kProtocol, kAuthentication);
        // With no item both values stay empty, and the call still answers true; an empty user name
        // is how callers see that nothing is remembered.
        if (!item.isNull())
            platform::Keychain::copyContent(item, &account, &secret);
        if (userName)
            *userName = QString::fromUtf8(account);
        if (password)
            *password = QString::fromUtf8(secret);
        if (save)
            *save = account.isEmpty() ? SaveClear : SaveKeep;
        logCall(QStringLiteral("loadRegisteredUserName"));
        return true;
    }

    int queryUserRegistered(int *) override
    {
        QString user;
        // Goes through the loader, so the log shows a loadRegisteredUserName line before this
        // call's own.
        loadRegisteredUserName(&user, nullptr, nullptr, nullptr);
        logCall(QStringLiteral("queryUserRegistered"));
        return user.isEmpty() ? 0 : 1;
    }

    bool saveRegisteredUserName(const QString &userName, const QString &password, int save, int *) override
    {
        logCall(QStringLiteral("saveRegisteredUserName %1 %2").arg(userName).arg(save));
        // Any value other than SaveKeep clears, whatever name and password came with it.
        const QByteArray account = save == SaveKeep ? userName.toUtf8() : QByteArray();
        const QByteArray secret = save == SaveKeep ? password.toUtf8() : QByteArray();
        const platform::Keychain::Item item = platform::Keychain::findInternetPassword(kServer, kPort, kProtocol, kAuthentication);
        // An existing item is overwritten, not removed: clearing leaves it with an empty account,
        // which loadRegisteredUserName reports as SaveClear.
        if (!item.isNull())
            return platform::Keychain::modifyAttributesAndData(item, account, secret);
        // With no item and an empty account there is nothing to store, and that counts as success.
        return account.isEmpty()
               || platform::Keychain::addInternetPassword(kServer, account, kPort, kProtocol, kAuthentication, secret);
    }

    bool startupWithClientInfo(const QString &clientInfo, const QString &url, int registerType,
                               bool useProxyAuthentication, int *) override
    {
        logCall(QStringLiteral("startupWithClientInfo %1 %2 %3 %4")
                    .arg(clientInfo, url)
                    .arg(registerType)
                    .arg(int(useProxyAuthentication)));
        // Read afresh at each startup; the later calls on this object use this copy, so an edited
        // script takes effect at the next startup.
        m_script = readScript();
        m_serviceURL = QUrl(url);
        m_started = m_script.values.value(QStringLiteral("Startup"), true).toBool();
        return m_started;
    }

    bool assignUserAccount(const QString &userName, const QString &password, int save, int *) override
    {
        logCall(QStringLiteral("assignUserAccount %1 %2").arg(userName).arg(save));
        // Refuses until a startup has succeeded, and leaves the previous login untouched when it
        // refuses.
        if (!m_started || !m_script.values.value(QStringLiteral("Assign"), true).toBool())
            return false;
        m_user = userName;
        m_password = password;
        // The outcome of saving is ignored: the login is assigned for this object even if the
        // secret store did not take it.
        if (save == SaveKeep)
            saveRegisteredUserName(userName, password, SaveKeep, nullptr);
        return true;
    }

    uint32_t openPage(const QString &pageID, void *, void *, int *) override
    {
        uint32_t code = WrongAccount;
        // Scripted codes come before the account list. Asking for one also moves the position on,
        // so ask once per call.
        if (const auto scripted = nextScriptedCode(m_script))
            code = *scripted;
        else if (m_script.values.contains(QStringLiteral("Accounts")))
            code = !m_user.isEmpty()
                           && m_script.values.value(QStringLiteral("Accounts")).toMap().value(m_user).toString() == m_password
                       ? Success
                       : WrongAccount;
        else
            code = !m_user.isEmpty() && !m_password.isEmpty() ? Success : WrongAccount;
        // Codes are logged in hexadecimal without a prefix: Maintenance appears as 4100.
        logCall(QStringLiteral("openPage %1 %2").arg(pageID).arg(code, 0, 16));
        // Only a successful login opens the page; an address that is not valid is skipped without
        // changing the code.
        if (code == Success && m_serviceURL.isValid())
            platform::Workspace::openURL(m_serviceURL);
        return code;
    }

    uint32_t getLoginURL(QString *url, int *) override
    {
        const uint32_t code = uint32_t(m_script.values.value(QStringLiteral("LoginURLCode"), 1).toLongLong());
        // The slot is written on failure too, with an empty string, so a caller never keeps an old
        // address.
        if (url)
            *url = code == Success ? m_script.values.value(QStringLiteral("LoginURL"), kPages + QStringLiteral("password")).toString()
                                   : QString();
        logCall(QStringLiteral("getLoginURL %1").arg(code, 0, 16));
        return code;
    }

    void openMaintenancePage(void *) override
    {
        logCall(QStringLiteral("openMaintenancePage"));
        platform::Workspace::openURL(QUrl(kPages + QStringLiteral("maintenance")));
    }

    void openTAndCPage(void *) override
    {
        logCall(QStringLiteral("openTAndCPage"));
        platform::Workspace::openURL(QUrl(kPages + QStringLiteral("terms")));
    }

private:
    Script m_script;
    QUrl m_serviceURL;
    QString m_user;
    // Held in memory to be checked by openPage; it must stay out of the log lines.
    QString m_password;
    bool m_started = false;
};

} // namespace

// C linkage keeps the symbol name unmangled, so the host can look it up by the text in
// WXLCreateObjectSymbol; default visibility keeps it exported even in a build that hides symbols.
extern "C" __attribute__((visibility("default"))) void *WXLCreateObject(const char *className)
{
    if (!className || std::strcmp(className, "WXLApi") != 0)
        return nullptr;
    // Converted to the interface before it becomes void *, because the host can only cast back to
    // exactly that type.
    return static_cast<WXLApiInterface *>(new WXLApi);
}
