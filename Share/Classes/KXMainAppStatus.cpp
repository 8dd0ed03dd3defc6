/*
 * Converts a status to and from its four raw bytes.
 */
#include "Share/Classes/KXMainAppStatus.h"

#include <cstring>

std::optional<qint32> KXMainAppStatus::statusWithData(const QByteArray &data)
{
    qint32 status = 0;
    if (data.size() < qsizetype(sizeof status))
        return std::nullopt;
    // Copied, not cast, because the data may not be aligned for a qint32.
    std::memcpy(&status, data.constData(), sizeof status);
    return status;
}

QByteArray KXMainAppStatus::dataWithStatus(qint32 status)
{
    return QByteArray(reinterpret_cast<const char *>(&status), sizeof status);
}
