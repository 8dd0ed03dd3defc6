/*
 * Copies what it needs from a network reply on construction: the URL, the status code, the length
 * and the raw Content-Disposition bytes. The file name is worked out on request: the header is
 * split into parameters, one is chosen and decoded, and the result is cut down to a base name.
 * Should that leave nothing, the URL's path goes through the same cut.
 */
#include "Platform/URLResponse.h"

#include <QList>
#include <QNetworkReply>

namespace platform {

namespace {

// The parameters of a header value, split at semicolons outside quoted strings.
QList<QByteArray> headerParameters(const QByteArray &value)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // Inside quotes a backslash takes the next byte as it is, so an escaped quote does not end
        // the string.
        if (quoted && c == '\\' && i + 1 < value.size()) {
            current += value.at(++i);
            continue;
        }
        // The quotes themselves are dropped: filename="a;b.txt" comes out as the single part
        // filename=a;b.txt.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == ';' && !quoted) {
            parts.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    parts.append(current.trimmed());
    return parts;
}

// filename*=charset'language'percent-encoded (UTF-8 and ISO-8859-1 charsets).
QString extendedValue(const QByteArray &value)
{
    const qsizetype first = value.indexOf('\'');
    // Both apostrophes must be there; the language between them is ignored. UTF-8''na%C3%AFve.txt
    // gives "naïve.txt".
    const qsizetype second = first < 0 ? -1 : value.indexOf('\'', first + 1);
    if (second < 0)
        return QString();
    const QByteArray charset = value.left(first).toLower();
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.mid(second + 1));
    if (charset == "utf-8")
        return QString::fromUtf8(bytes);
    if (charset == "iso-8859-1")
        return QString::fromLatin1(bytes);
    return QString();
}

} // namespace

URLResponse::URLResponse(const QNetworkReply &reply)
    : m_url(reply.url()),
      m_statusCode(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()),
      m_disposition(reply.rawHeader("Content-Disposition"))
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 value = length.toLongLong(&ok);
    // A missing, unreadable or negative length becomes -1.
    m_expectedContentLength = ok && value >= 0 ? value : -1;
}

QString URLResponse::suggestedFilename() const
{
    QString name = plainFileName(dispositionFileName(m_disposition));
    if (name.isEmpty())
        name = plainFileName(m_url.fileName(QUrl::FullyDecoded));
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString URLResponse::plainFileName(const QString &name)
{
    // Without a slash lastIndexOf() gives -1, so the whole name is kept. "../../a.txt" becomes
    // "a.txt" and "dir/" becomes empty.
    const QString base = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    for (const QChar c : base) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    return base;
}

QString URLResponse::dispositionFileName(const QByteArray &disposition)
{
    QString plain;
    const QList<QByteArray> parameters = headerParameters(disposition);
    for (const QByteArray &parameter : parameters) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = parameter.left(equals).trimmed().toLower();
        const QByteArray value = parameter.mid(equals + 1).trimmed();
        if (key == "filename*") {
            const QString extended = extendedValue(value);
            // An extended value that cannot be decoded does not end the search, so a filename=
            // parameter can still answer.
            if (!extended.isEmpty())
                return extended;
        } else if (key == "filename" && plain.isEmpty()) {
            plain = QString::fromUtf8(value);
        }
    }
    return plain;
}

} // namespace platform
