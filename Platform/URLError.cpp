/*
 * Turns Qt network errors into the program's own codes and builds Error objects with a readable
 * text. For a failed reply, errorForNetworkError() takes the code from codeForNetworkError(), adds
 * a reason from the TLS faults in the context and hands both to error(), which also serves callers
 * that already know their code. The mapping depends on more than the Qt error: the URL's host, the
 * machine's network interfaces, the collected TLS errors and the authentication flag can change
 * the result. Nothing is kept between calls.
 */
#include "Platform/URLError.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace platform {

namespace {

QString description(URLError::Code code)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new code without a text. Unknown leaves the switch for the fallback below.
    switch (code) {
    case URLError::Cancelled: return QStringLiteral("cancelled");
    case URLError::BadURL: return QStringLiteral("bad URL");
    case URLError::TimedOut: return QStringLiteral("The request timed out.");
    case URLError::UnsupportedURL: return QStringLiteral("unsupported URL");
    case URLError::CannotFindHost: return QStringLiteral("A server with the specified hostname could not be found.");
    case URLError::CannotConnectToHost: return QStringLiteral("Could not connect to the server.");
    case URLError::NetworkConnectionLost: return QStringLiteral("The network connection was lost.");
    case URLError::HTTPTooManyRedirects: return QStringLiteral("too many HTTP redirects");
    case URLError::NotConnectedToInternet: return QStringLiteral("The Internet connection appears to be offline.");
    case URLError::BadServerResponse: return QStringLiteral("bad server response");
    case URLError::UserCancelledAuthentication: return QStringLiteral("The operation couldn't be completed. (authentication cancelled)");
    case URLError::SecureConnectionFailed: return QStringLiteral("A secure connection to the server could not be made.");
    case URLError::ServerCertificateHasBadDate: return QStringLiteral("The certificate for this server has expired.");
    case URLError::ServerCertificateUntrusted: return QStringLiteral("The certificate for this server is invalid.");
    case URLError::ServerCertificateHasUnknownRoot: return QStringLiteral("The certificate for this server was signed by an unknown certifying authority.");
    case URLError::ServerCertificateNotYetValid: return QStringLiteral("The certificate for this server is not yet valid.");
    case URLError::ClientCertificateRejected: return QStringLiteral("The server did not accept the certificate.");
    case URLError::ClientCertificateRequired: return QStringLiteral("The server requires a client certificate.");
    case URLError::CannotCreateFile: return QStringLiteral("The file could not be created.");
    case URLError::CannotWriteToFile: return QStringLiteral("The file could not be written.");
    case URLError::Unknown: break;
    }
    return QStringLiteral("unknown error");
}

bool isLoopbackHost(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only an address literal parses here; no name lookup is made. Another host name gives a null
    // address and counts as an outside host, even if it would resolve to this machine.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Failures to reach the host at all, which an offline machine gives for every outside host.
bool isReachabilityError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    // RemoteHostClosedError and ProxyConnectionClosedError end up here: a connection that was
    // closed had been made first, so they are no sign of being offline.
    default:
        return false;
    }
}

// The URL error of a failed handshake from the first certificate fault Qt reports.
URLError::Code codeForSslErrors(const QList<QSslError> &errors)
{
    // The order of the list decides: an expired certificate listed before a self-signed one gives
    // ServerCertificateHasBadDate. A fault without a case only leaves the switch, and the search
    // goes on with the next one. An empty list gives SecureConnectionFailed.
    for (const QSslError &error : errors) {
        switch (error.error()) {
        case QSslError::CertificateExpired:
            return URLError::ServerCertificateHasBadDate;
        case QSslError::CertificateNotYetValid:
            return URLError::ServerCertificateNotYetValid;
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            return URLError::ServerCertificateHasUnknownRoot;
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::HostNameMismatch:
        case QSslError::CertificateRevoked:
        case QSslError::CertificateRejected:
        case QSslError::CertificateSignatureFailed:
        case QSslError::InvalidCaCertificate:
        case QSslError::InvalidPurpose:
        case QSslError::PathLengthExceeded:
        case QSslError::CertificateBlacklisted:
            return URLError::ServerCertificateUntrusted;
        default:
            break;
        }
    }
    return URLError::SecureConnectionFailed;
}

bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    // The two ranges rely on Qt numbering its content errors and its server errors in blocks, so
    // the single statuses need no cases of their own.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError)
        || error == QNetworkReply::ProtocolInvalidOperationError || error == QNetworkReply::ProtocolFailure;
}

} // namespace

Error URLError::error(Code code, const QUrl &url, const QString &reason)
{
    QString text = description(code);
    if (!reason.isEmpty())
        text += QStringLiteral(" ") + reason;
    // The user name and password are stripped from the URL so that they do not end up in the error
    // text.
    if (!url.isEmpty())
        text += QStringLiteral(" (%1)").arg(url.toDisplayString(QUrl::RemoveUserInfo));
    return Error(URLErrorDomain, code, text);
}

URLError::Code URLError::codeForNetworkError(QNetworkReply::NetworkError error, const Context &context)
{
    if (error == QNetworkReply::NoError)
        return Unknown;
    // This has to come before the switch, which would give the same errors a narrower code:
    // HostNotFoundError for an outside host is NotConnectedToInternet on an offline machine and
    // CannotFindHost otherwise. Loopback hosts are exempt because they need no network.
    // isOffline() stands last, so the interfaces are listed only when the other two tests pass.
    if (isReachabilityError(error) && !isLoopbackHost(context.url) && isOffline())
        return NotConnectedToInternet;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return NetworkConnectionLost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return CannotFindHost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return TimedOut;
    // Reached when isOffline() found a usable address or the host is loopback; Qt's own report of
    // a network failure still counts as being offline.
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return NotConnectedToInternet;
    case QNetworkReply::OperationCanceledError:
        return Cancelled;
    // The precise code needs the faults that URLDownload stored from the reply's sslErrors signal.
    case QNetworkReply::SslHandshakeFailedError:
        return codeForSslErrors(context.sslErrors);
    case QNetworkReply::TooManyRedirectsError:
        return HTTPTooManyRedirects;
    // The same code that URLDownload::followRedirect() gives when it refuses to go from https to
    // http.
    case QNetworkReply::InsecureRedirectError:
        return BadServerResponse;
    case QNetworkReply::ProtocolUnknownError:
        return UnsupportedURL;
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        // A challenge that nobody answered is the user's refusal; a 401/407 without a usable
        // challenge is just an error status.
        return context.authenticationCancelled ? UserCancelledAuthentication : BadServerResponse;
    default:
        break;
    }
    // This must stay after the switch: AuthenticationRequiredError lies inside the content range,
    // and tested here first, a cancelled authentication would come out as BadServerResponse.
    if (isHttpStatusError(error))
        return BadServerResponse;
    return Unknown;
}

Error URLError::errorForNetworkError(QNetworkReply::NetworkError error, const Context &context)
{
    // A failed handshake names its reason.
    const QString reason = error == QNetworkReply::SslHandshakeFailedError && !context.sslErrors.isEmpty()
                               ? context.sslErrors.first().errorString()
                               : QString();
    // The class name is needed because the parameter called error hides the static method. The
    // reason is the first fault's text, while the code comes from the first fault that
    // codeForSslErrors() has a case for.
    return URLError::error(codeForNetworkError(error, context), context.url, reason);
}

// Looks at the local interfaces only and contacts no host, so a machine on a local network without
// a way out still counts as online.
bool URLError::isOffline()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // A link-local address can be self-assigned without any router, so it does not count
            // as a connection. One other address on a running interface is enough.
            if (!ip.isLoopback() && !ip.isLinkLocal())
                return false;
        }
    }
    return true;
}

} // namespace platform
