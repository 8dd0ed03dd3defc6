#pragma once

#include <QString>
#include <QUrl>

#include <memory>

// Where one file comes from and where it goes; not changed once made.
class MVURLDownloadRequest
{
public:
    // Null when the URL or the folder is missing. A null filename means: the name the server
    // suggests.
    static std::shared_ptr<MVURLDownloadRequest> initWithURL(const QUrl &url, const QString &destination,
                                                             const QString &filename = QString());

    QUrl url() const { return m_url; }
    QString destination() const { return m_destination; }
    QString filename() const { return m_filename; }

private:
    MVURLDownloadRequest(const QUrl &url, const QString &destination, const QString &filename);

    const QUrl m_url;
    const QString m_destination;
    const QString m_filename;
};
