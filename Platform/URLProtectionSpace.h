#pragma once

#include <QLatin1StringView>
#include <QString>

namespace platform {

// Protocols of a server's protection space.
inline constexpr QLatin1StringView URLProtectionSpaceHTTP{"http"};
inline constexpr QLatin1StringView URLProtectionSpaceHTTPS{"https"};
// Proxy types of a proxy's protection space.
inline constexpr QLatin1StringView URLProtectionSpaceHTTPProxy{"HTTPProxy"};
inline constexpr QLatin1StringView URLProtectionSpaceHTTPSProxy{"HTTPSProxy"};
inline constexpr QLatin1StringView URLProtectionSpaceSOCKSProxy{"SOCKSProxy"};
// Authentication methods.
inline constexpr QLatin1StringView URLAuthenticationMethodDefault{"Default"};
inline constexpr QLatin1StringView URLAuthenticationMethodHTTPBasic{"HTTPBasic"};
inline constexpr QLatin1StringView URLAuthenticationMethodHTTPDigest{"HTTPDigest"};
inline constexpr QLatin1StringView URLAuthenticationMethodHTMLForm{"HTMLForm"};
inline constexpr QLatin1StringView URLAuthenticationMethodNTLM{"NTLM"};

// Who asks for credentials: a server (host, port, protocol, realm) or a proxy (host, port, proxy
// type), and with which authentication method.
class URLProtectionSpace
{
public:
    URLProtectionSpace() = default;

    static URLProtectionSpace server(const QString &host, int port, const QString &protocol,
                                     const QString &realm, const QString &method)
    {
        return URLProtectionSpace(host, port, protocol, QString(), realm, method);
    }
    static URLProtectionSpace proxy(const QString &host, int port, const QString &proxyType,
                                    const QString &realm, const QString &method)
    {
        return URLProtectionSpace(host, port, QString(), proxyType, realm, method);
    }

    QString host() const { return m_host; }
    int port() const { return m_port; }
    // "http" or "https" for a server; empty for a proxy.
    QString protocol() const { return m_protocol; }
    bool isProxy() const { return !m_proxyType.isEmpty(); }
    // One of the proxy types above for a proxy; empty for a server.
    QString proxyType() const { return m_proxyType; }
    QString realm() const { return m_realm; }
    QString authenticationMethod() const { return m_method; }

private:
    URLProtectionSpace(const QString &host, int port, const QString &protocol,
                       const QString &proxyType, const QString &realm, const QString &method)
        : m_host(host), m_port(port), m_protocol(protocol), m_proxyType(proxyType), m_realm(realm),
          m_method(method)
    {
    }

    QString m_host;
    int m_port = 0;
    QString m_protocol;
    QString m_proxyType;
    QString m_realm;
    QString m_method;
};

} // namespace platform
