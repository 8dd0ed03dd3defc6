#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The photo organiser's answer to a list or delete request: a signed 32-bit status in the first
// four bytes of the "endWrite" data, in the host's byte order.
class KXMainAppStatus
{
public:
    enum Status : qint32 {
        ImageListWritten = 1,
        ImageListFailed = -1,
        WorkListWritten = 2,
        WorkListFailed = -2,
        RetryLater = 3, // 3 and 4 both ask for the request again later
        RetryLater2 = 4,
        DeleteDone = 5,
        DeleteFailed = -3,
    };

    KXMainAppStatus() = delete;

    // The status; nothing for data shorter than four bytes. Bytes after the fourth are ignored.
    static std::optional<qint32> statusWithData(const QByteArray &data);
    static QByteArray dataWithStatus(qint32 status);
};
