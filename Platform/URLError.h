#pragma once

#include "Platform/Error.h"

#include <QList>
#include <QNetworkReply>
#include <QSslError>
#include <QUrl>

namespace platform {

// Domain of the URL loading errors; the codes are the host's.
inline constexpr QLatin1StringView URLErrorDomain{"NSURLErrorDomain"};

// The URL loading errors and the one mapping from Qt's network errors onto them.
class URLError
{
public:
    enum Code {
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        UnsupportedURL = -1002,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        HTTPTooManyRedirects = -1007,
        NotConnectedToInternet = -1009,
        BadServerResponse = -1011,
        UserCancelledAuthentication = -1012,
        SecureConnectionFailed = -1200,
        ServerCertificateHasBadDate = -1201,
        ServerCertificateUntrusted = -1202,
        ServerCertificateHasUnknownRoot = -1203,
        ServerCertificateNotYetValid = -1204,
        ClientCertificateRejected = -1205,
        ClientCertificateRequired = -1206,
        CannotCreateFile = -3000,
        CannotWriteToFile = -3003,
    };

    // What the download knows beyond Qt's code.
    struct Context
    {
        QUrl url;
        bool authenticationCancelled = false; // a challenge was put and not answered with a credential
        QList<QSslError> sslErrors;           // what the TLS handshake found wrong
    };

    // The error with its text, a reason when given (" <reason>") and the URL (" (<url>)").
    static Error error(Code code, const QUrl &url = QUrl(), const QString &reason = QString());
    static Code codeForNetworkError(QNetworkReply::NetworkError error, const Context &context);
    static Error errorForNetworkError(QNetworkReply::NetworkError error, const Context &context);

    // No interface other than loopback is up with a routable address: hosts other than this
    // machine cannot be reached, whatever Qt's error says.
    static bool isOffline();
};

} // namespace platform
