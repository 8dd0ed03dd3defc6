/*
 * Answers each HTTP request on the loopback address with one reply and then closes the connection.
 * onNewConnection() adopts the sockets, onReadyRead() gathers a request head in a property of its
 * socket, and replyFor() picks a reply set for the path or else a file of the root folder.
 * Everything is driven by signals, so a running event loop is needed.
 */
#include "Outside/FeedServer/FeedServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Request heads are small; a peer that sends more is not a feed reader.
constexpr qsizetype maximumHeadSize = 64 * 1024;

} // namespace

FeedServer::FeedServer(const QString &rootFolder, quint16 port)
    : m_rootFolder(rootFolder)
{
    // Port 0 lets the system choose a free one; port() and baseURL() then report it.
    m_server.listen(QHostAddress::LocalHost, port);
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
}

FeedServer::~FeedServer() = default;

QString FeedServer::baseURL() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FeedServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // As children of this object the sockets can be found by close(), even those left stalled.
        socket->setParent(this);
        socket->setProperty("head", QByteArray());
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FeedServer::close()
{
    m_server.close();
    for (QTcpSocket *socket : findChildren<QTcpSocket *>())
        socket->abort();
}

FeedServer::Reply FeedServer::replyFor(const QString &path) const
{
    // A reply set for the exact path wins over a file, and its body is sent without the {{SERVER}}
    // replacement.
    if (m_replies.contains(path))
        return m_replies.value(path);
    Reply reply;
    // "/a//b.xml" is cleaned to "/a/b.xml" and looked up as "a/b.xml" in the root folder; a path
    // that still holds ".." gets the 404.
    const QString clean = QDir::cleanPath(path);
    const QString file = m_rootFolder.isEmpty() || clean.contains(QLatin1String(".."))
        ? QString()
        : QDir(m_rootFolder).filePath(clean.mid(1));
    QFile source(file);
    if (file.isEmpty() || !QFileInfo(file).isFile() || !source.open(QIODevice::ReadOnly)) {
        reply.status = 404;
        reply.body = "not found\n";
        return reply;
    }
    reply.body = source.readAll().replace("{{SERVER}}", baseURL().toUtf8());
    return reply;
}

void FeedServer::onReadyRead(QTcpSocket *socket)
{
    // A head may arrive in pieces, so earlier bytes are put in front of the new ones until the
    // blank line is seen.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > maximumHeadSize)
            socket->abort();
        else
            socket->setProperty("head", head);
        return;
    }
    socket->setProperty("head", QByteArray());
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // "GET /a.xml?x=1 HTTP/1.1" gives "/a.xml": the query is dropped, so replies and counts are
    // keyed without it.
    const QString path = QUrl(QString::fromLatin1(requestLine.value(1))).path();
    m_requests.append(path);
    const Reply reply = replyFor(path);
    if (reply.stall)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    response += "Content-Type: application/xml\r\nConnection: close\r\n";
    // The full size is announced even for HEAD or a cut body: with 100 bytes and truncateAt 40,
    // the client is told 100 and receives 40.
    response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    if (requestLine.value(0) != "HEAD")
        response += reply.truncateAt >= 0 ? reply.body.left(reply.truncateAt) : reply.body;
    socket->write(response);
    socket->disconnectFromHost();
}
