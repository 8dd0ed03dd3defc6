#pragma once

#include <QString>

// Proxy user names and passwords, remembered as internet passwords in the user's secret store.
// An item is one proxy host, port, type and method; the user name takes no part in finding it,
// so a second user for the same proxy replaces the first. Proxy types: "ProxyTypeHttp",
// "ProxyTypeHttps"; methods: "AuthMethodDefault", "AuthMethodBasic", "AuthMethodDigest",
// "AuthMethodForm", "AuthMethodNTLM". Any other text has no mapping and the operation does nothing.
class KXKeyChainManager
{
public:
    static void updateKeyChainWithAccountName(const QString &accountName, const QString &passWord,
                                              const QString &server, int port, const QString &proxyType,
                                              const QString &authMethod);
    // True when a non-empty user name was found. When nothing is found the outs are left as
    // they are; when an item is found *passWord is at least empty text.
    static bool getAccountWithHostName(const QString &hostName, int port, const QString &proxyType,
                                       const QString &authMethod, QString *userName, QString *passWord);

    // From a challenge's protection space; null when there is no mapping.
    static QString proxyTypeWithCocoaString(const QString &proxyType);
    static QString proxyAuthMethodWithCocoaString(const QString &authenticationMethod);

private:
    static bool getProtocolTypeWithProxyType(const QString &proxyType, quint32 *protocolTypeBuff);
    static bool getAuthenticationTypeWithAuthMethod(const QString &authMethod, quint32 *authenticationTypeBuff);
    static void addKeyChainWithAccountName(const QString &accountName, const QString &passWord,
                                           const QString &server, int port, quint32 protocolType,
                                           quint32 authType);
};
