#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// An HTTP proxy on 127.0.0.1 that asks for Basic credentials (407) and forwards authorised
// requests to their origin server.
class TestProxy : public QObject
{
public:
    explicit TestProxy(const QByteArray &basicAuth);

    quint16 port() const { return m_server.serverPort(); }
    int challenges() const { return m_challenges; }
    int forwarded() const { return m_forwarded; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *client, QByteArray *buffer);
    void forward(QTcpSocket *client, const QByteArray &head);

    QTcpServer m_server;
    QByteArray m_basicAuth;
    int m_challenges = 0;
    int m_forwarded = 0;
};
