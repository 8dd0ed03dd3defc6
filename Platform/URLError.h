#pragma once

#include "Platform/Error.h"

#include <QNetworkReply>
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
        CannotCreateFile = -3000,
        CannotWriteToFile = -3003,
    };

    // What the download knows beyond Qt's code.
    struct Context
    {
        QUrl url;
        bool authenticationCancelled = false; // a challenge was put and not answered with a credential
    };

    static Error error(Code code, const QUrl &url = QUrl());
    static Code codeForNetworkError(QNetworkReply::NetworkError error, const Context &context);
    static Error errorForNetworkError(QNetworkReply::NetworkError error, const Context &context);

    // No interface other than loopback is up with a routable address: hosts other than this
    // machine cannot be reached, whatever Qt's error says.
    static bool isOffline();
};

} // namespace platform
