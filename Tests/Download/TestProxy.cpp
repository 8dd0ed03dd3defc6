/*
 * Plays an HTTP proxy for the download tests. Each client connection collects bytes until a
 * request head is complete, and heads without the expected credentials get a 407 on the same
 * connection. The first authorised head turns the connection into a one-way pipe: a second socket
 * asks the origin server, and its answer is copied back until the origin closes.
 */
#include "Tests/Download/TestProxy.h"

#include "Tests/Download/TestHttpServer.h"

#include <QTcpSocket>
#include <QUrl>

#include <memory>

TestProxy::TestProxy(const QByteArray &basicAuth)
    : m_basicAuth(basicAuth)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
}

void TestProxy::onNewConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        client->setParent(this);
        // Keeps a partial head between readyRead signals; the connected lambda shares ownership,
        // so the buffer lives as long as the connection.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(client, &QTcpSocket::readyRead, client,
                         [this, client, buffer] { onReadyRead(client, buffer.get()); });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void TestProxy::onReadyRead(QTcpSocket *client, QByteArray *buffer)
{
    *buffer += client->readAll();
    for (;;) {
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer->left(end);
        buffer->remove(0, end + 4);
        if (parseHeaders(head).value("proxy-authorization") != "Basic " + m_basicAuth.toBase64()) {
            ++m_challenges;
            client->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"proxy\"\r\nContent-Length: 0\r\n\r\n");
            // The client may repeat its request on this same connection, and that head may already
            // be in the buffer.
            continue;
        }
        // From here on the connection is a pipe to the origin.
        QObject::disconnect(client, &QTcpSocket::readyRead, client, nullptr);
        forward(client, head);
        return;
    }
}

void TestProxy::forward(QTcpSocket *client, const QByteArray &head)
{
    ++m_forwarded;
    const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    auto *origin = new QTcpSocket(client);
    QObject::connect(origin, &QTcpSocket::connected, origin, [origin, target] {
        const QByteArray path = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        // Always a GET, and none of the client's own headers are passed on.
        origin->write("GET " + path + " HTTP/1.1\r\nHost: " + target.host().toLatin1() + ":"
                      + QByteArray::number(target.port()) + "\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(origin, &QTcpSocket::readyRead, client, [origin, client] { client->write(origin->readAll()); });
    QObject::connect(origin, &QTcpSocket::disconnected, client, [origin, client] {
        client->write(origin->readAll());
        client->disconnectFromHost();
    });
    QObject::connect(origin, &QTcpSocket::errorOccurred, client, [client](QAbstractSocket::SocketError error) {
        // The origin closing is the normal end of an answer, and the disconnected handler deals
        // with it after copying the last bytes.
        if (error != QAbstractSocket::RemoteHostClosedError)
            client->disconnectFromHost();
    });
    QObject::connect(client, &QTcpSocket::disconnected, origin, [origin] { origin->abort(); });
    origin->connectToHost(target.host(), quint16(target.port(80)));
}
