/*
 * A small HTTP server on the loopback address that answers from a table of routes and can be told
 * to be slow, to leave out the length or to break off. Incoming bytes collect in a buffer per
 * connection until a request head is complete. The head is then answered from its route, and the
 * body is written in steps driven by timers. While a body is being written the connection is busy
 * and further requests wait in the buffer. Everything runs in the event loop of the tests, so it
 * must be turning for the server to answer.
 */
#include "Tests/Download/TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

struct TestHttpServer::Connection
{
    // Becomes null by itself when the socket is destroyed.
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    Route route;
    qint64 sent = 0;
    bool closeAfter = false;
    bool busy = false;
};

QHash<QByteArray, QByteArray> parseHeaders(const QByteArray &head)
{
    QHash<QByteArray, QByteArray> headers;
    const QList<QByteArray> lines = head.split('\n');
    // Starts at 1 to skip the request line. Names are put in lower case for the lookups, and of
    // two headers with the same name the later one stays.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

TestHttpServer::TestHttpServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
}

TestHttpServer::~TestHttpServer() = default;

QUrl TestHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void TestHttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The socket would otherwise belong to m_server and be destroyed with it.
        socket->setParent(this);
        auto *connection = new Connection;
        connection->socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, connection] { onReadyRead(connection); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The record lives exactly as long as its socket, so the handlers and timers tied to the
        // socket can use the bare pointer.
        QObject::connect(socket, &QObject::destroyed, [connection] { delete connection; });
    }
}

void TestHttpServer::onReadyRead(Connection *connection)
{
    connection->buffer += connection->socket->readAll();
    // The buffer may hold part of a head, which waits for more data, or several requests, which
    // are answered in turn.
    while (!connection->busy) {
        const qsizetype end = connection->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = connection->buffer.left(end);
        connection->buffer.remove(0, end + 4);
        respond(connection, head);
    }
}

void TestHttpServer::respond(Connection *connection, const QByteArray &head)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
    QString path = QString::fromLatin1(requestLine.value(1));
    const QUrl target(path);
    // A request line may carry a full URL, as it does for a proxy; then only its path is looked
    // up.
    if (target.isValid() && !target.scheme().isEmpty())
        path = target.path();
    // Recorded before the route and the credentials are checked, so the list also has requests
    // answered with 404 or 401.
    m_requests.append(path);
    const QHash<QByteArray, QByteArray> headers = parseHeaders(head);

    Route route;
    if (m_routes.contains(path)) {
        route = m_routes.value(path);
    } else {
        route.status = 404;
        route.body = "not found";
    }
    QTcpSocket *socket = connection->socket;
    if (!route.basicAuth.isEmpty() && headers.value("authorization") != "Basic " + route.basicAuth.toBase64()) {
        ++m_challenges;
        socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"test\"\r\n"
                      "Content-Length: 0\r\n\r\n");
        return;
    }
    // Content-Length gives the full body size even for a route with dropAfter, which is how the
    // client can tell that the body ended short.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
    if (route.sendLength)
        response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    if (!route.location.isEmpty())
        response += "Location: " + route.location + "\r\n";
    if (!route.contentDisposition.isEmpty())
        response += "Content-Disposition: " + route.contentDisposition + "\r\n";
    // Without a length, only the closing of the connection tells the client where the body ends.
    connection->closeAfter = !route.sendLength || headers.value("connection").toLower() == "close";
    if (connection->closeAfter)
        response += "Connection: close\r\n";
    socket->write(response + "\r\n");
    connection->route = route;
    connection->sent = 0;
    // Set before writeBody, which clears it again within the same call when the body goes out in
    // one step.
    connection->busy = true;
    writeBody(connection);
}

void TestHttpServer::writeBody(Connection *connection)
{
    QTcpSocket *socket = connection->socket;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const Route &route = connection->route;
    qint64 end = route.body.size();
    if (route.dropAfter >= 0)
        end = qMin(end, route.dropAfter);
    // A body of 300 with chunks of 100 takes three calls, and the last one goes straight on to the
    // end of the response. Without a chunk size, one step covers all that is left.
    const qint64 step = route.chunkSize > 0 ? route.chunkSize : end - connection->sent;
    const qint64 length = qMin(step, end - connection->sent);
    if (length > 0) {
        socket->write(route.body.constData() + connection->sent, length);
        connection->sent += length;
    }
    if (connection->sent < end) {
        // Tied to the socket, so the timer does not fire once the socket, and with it the
        // connection record, is gone.
        QTimer::singleShot(route.chunkDelayMs, socket, [this, connection] { writeBody(connection); });
        return;
    }
    if (route.dropAfter >= 0 && route.dropAfter < route.body.size()) {
        // An orderly close, so that the client still reads what was sent before the body ends short.
        socket->disconnectFromHost();
        return;
    }
    connection->busy = false;
    if (connection->closeAfter) {
        socket->disconnectFromHost();
        return;
    }
    // Goes through a timer so that this call returns to the loop in onReadyRead before waiting
    // requests are handled.
    if (!connection->buffer.isEmpty())
        QTimer::singleShot(0, socket, [this, connection] { onReadyRead(connection); });
}
