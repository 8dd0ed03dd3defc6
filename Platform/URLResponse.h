#pragma once

#include <QString>
#include <QUrl>

class QNetworkReply;

namespace platform {

// The head of a download's response.
class URLResponse
{
public:
    URLResponse() = default;
    explicit URLResponse(const QNetworkReply &reply);

    QUrl url() const { return m_url; }
    int statusCode() const { return m_statusCode; }
    // -1 when the server gives no length.
    qint64 expectedContentLength() const { return m_expectedContentLength; }
    // The file name the server suggests (Content-Disposition, else the URL's last path segment),
    // always a plain base name; "Unknown" when neither gives one.
    QString suggestedFilename() const;

    // name reduced to the part after its last slash; empty when that is "", "." or ".." or holds
    // a control character, so that it can never name anything outside its folder.
    static QString plainFileName(const QString &name);
    // The file name parameter of a Content-Disposition value (filename*= before filename=).
    static QString dispositionFileName(const QByteArray &disposition);

private:
    QUrl m_url;
    int m_statusCode = 0;
    qint64 m_expectedContentLength = -1;
    QByteArray m_disposition;
};

} // namespace platform
