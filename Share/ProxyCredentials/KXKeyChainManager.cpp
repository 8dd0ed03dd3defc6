/*
 * Stores and looks up proxy logins as internet-password items, first translating the textual proxy
 * type and method into the keychain's numeric codes. Saving and reading both give up before
 * touching the keychain when either text has no mapping. Saving then searches by server, port and
 * the two codes, and changes the item found or adds a new one. The two Cocoa string functions work
 * on the step before that, turning a challenge's protection space into names the mappings accept.
 * No state is kept between calls.
 */
#include "Share/ProxyCredentials/KXKeyChainManager.h"

#include "Platform/Keychain.h"
#include "Platform/URLProtectionSpace.h"

#include <QByteArray>

using platform::Keychain;

namespace {

// Longest user name or password read back from an item, in bytes.
constexpr qsizetype kMaxItemBytes = 1023;

// Never null: an item's empty account or data still reads as text.
QString textOf(const QByteArray &bytes)
{
    // The limit counts UTF-8 bytes, not characters: of a text made of two-byte letters, at most
    // 511 whole ones fit into 1023 bytes.
    const QString text = QString::fromUtf8(bytes.left(kMaxItemBytes));
    return text.isNull() ? QLatin1String("") : text;
}

} // namespace

// Writes *protocolTypeBuff only on a match; on false it keeps what the caller put there. The
// comparison is exact and case-sensitive, so a null type fails too.
bool KXKeyChainManager::getProtocolTypeWithProxyType(const QString &proxyType, quint32 *protocolTypeBuff)
{
    if (proxyType == QLatin1String("ProxyTypeHttp"))
        *protocolTypeBuff = Keychain::ProtocolTypeHTTPProxy;
    else if (proxyType == QLatin1String("ProxyTypeHttps"))
        *protocolTypeBuff = Keychain::ProtocolTypeHTTPSProxy;
    else
        return false;
    return true;
}

// Looks the name up in a fixed table and writes the code only on a match. The table knows names
// that proxyAuthMethodWithCocoaString does not produce, "AuthMethodBasic" and "AuthMethodNTLM"; a
// caller has to pass those itself.
bool KXKeyChainManager::getAuthenticationTypeWithAuthMethod(const QString &authMethod, quint32 *authenticationTypeBuff)
{
    static const struct
    {
        const char *method;
        quint32 type;
    } table[] = {
        {"AuthMethodDefault", Keychain::AuthenticationTypeDefault},
        {"AuthMethodBasic", Keychain::AuthenticationTypeHTTPBasic},
        {"AuthMethodDigest", Keychain::AuthenticationTypeHTTPDigest},
        {"AuthMethodForm", Keychain::AuthenticationTypeHTMLForm},
        {"AuthMethodNTLM", Keychain::AuthenticationTypeNTLM},
    };
    for (const auto &entry : table) {
        if (authMethod == QLatin1String(entry.method)) {
            *authenticationTypeBuff = entry.type;
            return true;
        }
    }
    return false;
}

void KXKeyChainManager::updateKeyChainWithAccountName(const QString &accountName, const QString &passWord,
                                                      const QString &server, int port,
                                                      const QString &proxyType, const QString &authMethod)
{
    // Null and empty differ here: a null argument cancels the save, while an empty one, such as a
    // blank password, goes on to the keychain.
    if (accountName.isNull() || passWord.isNull() || server.isNull() || proxyType.isNull() || authMethod.isNull())
        return;
    quint32 protocolType = 0;
    quint32 authType = 0;
    if (!getProtocolTypeWithProxyType(proxyType, &protocolType)
        || !getAuthenticationTypeWithAuthMethod(authMethod, &authType))
        return;
    const Keychain::Item item = Keychain::findInternetPassword(server.toUtf8(), port, protocolType, authType);
    if (item.isNull()) {
        addKeyChainWithAccountName(accountName, passWord, server, port, protocolType, authType);
        return;
    }
    // Name and password are changed in one call, because the item found may carry another user's
    // name, and its old password would not belong to the new one.
    Keychain::modifyAttributesAndData(item, accountName.toUtf8(), passWord.toUtf8());
}

// Expects codes already mapped by the caller, so only the texts are checked.
void KXKeyChainManager::addKeyChainWithAccountName(const QString &accountName, const QString &passWord,
                                                   const QString &server, int port, quint32 protocolType,
                                                   quint32 authType)
{
    if (accountName.isNull() || passWord.isNull() || server.isNull())
        return;
    Keychain::addInternetPassword(server.toUtf8(), accountName.toUtf8(), port, protocolType, authType,
                                  passWord.toUtf8());
}

bool KXKeyChainManager::getAccountWithHostName(const QString &hostName, int port, const QString &proxyType,
                                               const QString &authMethod, QString *userName, QString *passWord)
{
    if (hostName.isNull() || proxyType.isNull() || authMethod.isNull())
        return false;
    quint32 protocolType = 0;
    quint32 authType = 0;
    if (!getProtocolTypeWithProxyType(proxyType, &protocolType)
        || !getAuthenticationTypeWithAuthMethod(authMethod, &authType))
        return false;
    const Keychain::Item item = Keychain::findInternetPassword(hostName.toUtf8(), port, protocolType, authType);
    if (item.isNull())
        return false;
    QString user;
    // Starts empty rather than null, so an item without a password still yields text that passes a
    // null check, such as the prefill test of the password dialog.
    QString password = QLatin1String("");
    QByteArray account;
    QByteArray data;
    if (Keychain::copyContent(item, &account, &data)) {
        user = textOf(account);
        if (!data.isEmpty())
            password = textOf(data);
    } else {
        // The item exists but its content could not be copied: both outs are still written, as
        // empty text, and the result is false.
        user = QLatin1String("");
    }
    // Either out may be null, for a caller that wants one value or only the answer.
    if (userName)
        *userName = user;
    if (passWord)
        *passWord = password;
    // An item with a blank user name gives false although the outs were written, so callers must
    // go by the result.
    return !user.isEmpty();
}

QString KXKeyChainManager::proxyTypeWithCocoaString(const QString &proxyType)
{
    if (proxyType == platform::URLProtectionSpaceHTTPProxy)
        return QStringLiteral("ProxyTypeHttp");
    if (proxyType == platform::URLProtectionSpaceHTTPSProxy)
        return QStringLiteral("ProxyTypeHttps");
    // Null rather than empty, so that saving and reading stop at their null checks.
    return QString();
}

QString KXKeyChainManager::proxyAuthMethodWithCocoaString(const QString &authenticationMethod)
{
    // Basic is folded into the default name, so a Basic challenge is saved and searched with
    // AuthenticationTypeDefault. Mapping it to "AuthMethodBasic" would search with another code
    // than the one existing items were saved with.
    if (authenticationMethod == platform::URLAuthenticationMethodDefault
        || authenticationMethod == platform::URLAuthenticationMethodHTTPBasic)
        return QStringLiteral("AuthMethodDefault");
    if (authenticationMethod == platform::URLAuthenticationMethodHTTPDigest)
        return QStringLiteral("AuthMethodDigest");
    if (authenticationMethod == platform::URLAuthenticationMethodHTMLForm)
        return QStringLiteral("AuthMethodForm");
    return QString();
}
