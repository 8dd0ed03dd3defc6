#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that serves the files of a folder (the news feed server's
// stand-in for the tests and the demo). "{{SERVER}}" in a served file becomes the server's own
// address, so feed lists can name feeds on it. A path can be given a reply of its own: a status,
// a body, a body cut short, or a stall. Every request path is recorded.
class FeedServer : public QObject
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        qint64 truncateAt = -1; // announce the whole length, send this many bytes, then close
        bool stall = false;     // accept the request and never answer
    };

    explicit FeedServer(const QString &rootFolder = QString(), quint16 port = 0);
    ~FeedServer() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>"
    QString baseURL() const;
    QUrl url(const QString &path) const { return QUrl(baseURL() + path); }

    void setRootFolder(const QString &folder) { m_rootFolder = folder; }
    void setReply(const QString &path, const Reply &reply) { m_replies.insert(path, reply); }
    void clearReplies() { m_replies.clear(); }

    // Stops listening and drops every open connection (stalled ones included).
    void close();

    QStringList requests() const { return m_requests; }
    int count(const QString &path) const { return int(m_requests.count(path)); }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    Reply replyFor(const QString &path) const;

    QTcpServer m_server;
    QString m_rootFolder;
    QHash<QString, Reply> m_replies;
    QStringList m_requests;
};
