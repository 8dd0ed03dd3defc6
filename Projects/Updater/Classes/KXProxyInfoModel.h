#pragma once

#include <QString>

namespace updater {

// Proxy credentials the user asked to remember, kept until the request they answered succeeds.
struct KXProxyInfoModel
{
    QString userName;
    QString password;
    QString proxyHost;
    int proxyPort = 0;
    QString proxyType;  // "ProxyTypeHttp" or "ProxyTypeHttps"
    QString authMethod; // "AuthMethodDefault", "AuthMethodDigest", ...
};

} // namespace updater
