#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the system), serving what each test sets
// up per path: bodies with or without a length, slow bodies, dropped connections, error statuses,
// Basic authentication. It records every request it receives.
class TestHttpServer : public QObject
{
public:
    struct Route
    {
        QByteArray body;
        int status = 200;
        bool sendLength = true;
        QByteArray contentDisposition;
        int chunkSize = 0;        // 0: the whole body at once
        int chunkDelayMs = 0;     // pause before each chunk after the first
        qint64 dropAfter = -1;    // close the connection after this many body bytes
        QByteArray basicAuth;     // "user:password" the request must carry
        QByteArray location;      // a Location header (for a redirect status)
    };

    TestHttpServer();
    ~TestHttpServer() override;

    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString &path) const;
    void route(const QString &path, const Route &route) { m_routes.insert(path, route); }

    // Paths of all requests received, in order (401 answers included).
    QStringList requests() const { return m_requests; }
    int count(const QString &path) const { return int(m_requests.count(path)); }
    int challenges() const { return m_challenges; }

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(Connection *connection);
    void respond(Connection *connection, const QByteArray &head);
    void writeBody(Connection *connection);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
    int m_challenges = 0;
};

// Parses "Name: value" lines of a request head (names in lower case).
QHash<QByteArray, QByteArray> parseHeaders(const QByteArray &head);
