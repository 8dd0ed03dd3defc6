#pragma once

#include <QString>
#include <QUrl>

// What became of one request. The setters are the job's.
class MVURLDownloadResponse
{
public:
    QUrl url() const { return m_url; }
    // Full path of the file of the download pass; null until it is created.
    QString destinationPath() const { return m_destinationPath; }
    // -2 until the length pass has seen the response head, then the server's content length,
    // -1 when it gives none.
    qint64 dataLength() const { return m_dataLength; }

    void setUrl(const QUrl &url) { m_url = url; }
    void setDestinaitonPath(const QString &path) { m_destinationPath = path; }
    void setDataLength(qint64 length) { m_dataLength = length; }

private:
    QUrl m_url;
    QString m_destinationPath;
    qint64 m_dataLength = -2;
};
