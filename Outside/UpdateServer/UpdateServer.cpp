/*
 * Serves one GET request per connection straight on TCP sockets. The bytes of a connection gather
 * in a buffer of its own until the head is complete; then the target is recorded, matched against
 * the image path or the query, and answered, after which the connection closes. All of it runs
 * from signals, so the thread needs a running event loop, and changes made through the setters
 * show in the next answer.
 */
#include "Outside/UpdateServer/UpdateServer.h"

#include "Platform/PropertyList.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QVariantMap>

namespace {

constexpr qsizetype kLargestHead = 16 * 1024;

} // namespace

UpdateServer::UpdateServer(quint16 port)
{
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
    // A failed listen is not reported here; callers ask isListening().
    m_server.listen(QHostAddress::LocalHost, port);
}

QString UpdateServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QUrl UpdateServer::url(const QString &path) const
{
    return QUrl(origin() + path);
}

void UpdateServer::setImage(const QByteArray &image)
{
    m_image = image;
}

QByteArray UpdateServer::downloadInfo(qint64 needCapacity, qint64 fileSize, const QString &downloadURL,
                                      const QByteArray &sha256)
{
    return platform::PropertyList::toXml(QVariantMap{
        {QStringLiteral("needCapacity"), qlonglong(needCapacity)},
        {QStringLiteral("fileSize"), qlonglong(fileSize)},
        {QStringLiteral("downloadURL"), downloadURL},
        {QStringLiteral("sha256"), QString::fromLatin1(sha256.toHex())},
    });
}

QByteArray UpdateServer::currentInfo() const
{
    // The flag, not the body's emptiness, decides, so an empty document can be served too.
    if (m_hasInfoBody)
        return m_infoBody;
    return downloadInfo(m_needCapacity, m_image.size(), url(ImagePath).toString(),
                        QCryptographicHash::hash(m_image, QCryptographicHash::Sha256));
}

int UpdateServer::imageRequests() const
{
    return int(m_requests.count(ImagePath));
}

void UpdateServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *buffer = new QByteArray;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] { onReadyRead(socket, buffer); });
        // Frees the buffer with its connection; the socket is still emitting here, hence
        // deleteLater.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
    }
}

void UpdateServer::onReadyRead(QTcpSocket *socket, QByteArray *buffer)
{
    buffer->append(socket->readAll());
    const qsizetype end = buffer->indexOf("\r\n\r\n");
    if (end < 0) {
        // Without a blank line yet, wait for more; a head past 16,384 bytes is dropped unanswered.
        if (buffer->size() > kLargestHead)
            socket->disconnectFromHost();
        return;
    }
    const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
    buffer->clear();
    // A line such as "GET /a HTTP/1.1" splits into three parts.
    if (requestLine.size() != 3 || requestLine.at(0) != "GET") {
        send(socket, 400, "text/plain", "bad request");
        return;
    }
    respond(socket, requestLine.at(1));
}

void UpdateServer::respond(QTcpSocket *socket, const QByteArray &target)
{
    m_requests.append(QString::fromLatin1(target));
    const QUrl url = QUrl::fromEncoded(target);
    if (url.path() == ImagePath) {
        send(socket, 200, "application/x-tar", m_image, m_dropAfter);
        return;
    }
    if (QUrlQuery(url).queryItemValue(QStringLiteral("FNC")) == QLatin1String("VM_INSTALL_FRN")) {
        send(socket, 200, "application/xml", currentInfo());
        return;
    }
    send(socket, 404, "text/plain", "not found");
}

void UpdateServer::send(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                        qint64 dropAfter)
{
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    // Announces the whole body even when it is cut: 1,000 bytes with dropAfter 400 promise 1,000
    // and deliver 400, which the client sees as a broken transfer.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(dropAfter >= 0 ? body.left(dropAfter) : body);
    // Pending writes still go out before the socket closes.
    socket->disconnectFromHost();
}
