#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The photo organiser's download information, as the update service sends it: a property list
// dictionary with "needCapacity" (integer, units of 1,000,000 bytes), "fileSize" (integer, bytes),
// "downloadURL" (string) and "sha256" (the image's digest, 64 hexadecimal digits).
class WUDownloadInfo
{
public:
    // The largest document read; the service sends a few hundred bytes.
    static constexpr qsizetype MaximumSize = 64 * 1024;

    // Nothing unless the bytes are such a dictionary with every key of the right type.
    static std::optional<WUDownloadInfo> infoWithData(const QByteArray &data);

    qint64 needCapacity() const { return m_needCapacity; }
    qint64 fileSize() const { return m_fileSize; }
    QString downloadURL() const { return m_downloadURL; }
    // The 32 bytes of the image's SHA-256.
    QByteArray sha256() const { return m_sha256; }

private:
    qint64 m_needCapacity = 0;
    qint64 m_fileSize = 0;
    QString m_downloadURL;
    QByteArray m_sha256;
};
