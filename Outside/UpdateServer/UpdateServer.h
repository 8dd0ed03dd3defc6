#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A stand-in of the maker's update service on 127.0.0.1, for the tests and the demo. The redirect
// address ("?FNC=VM_INSTALL_FRN&...", on any path) answers the download information of the image
// it holds; "/FernlyInstall.tar" answers the image. Each answer closes its connection.
class UpdateServer : public QObject
{
public:
    static inline const QString ImagePath = QStringLiteral("/FernlyInstall.tar");

    // Port 0: one the system chooses.
    explicit UpdateServer(quint16 port = 0);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>", the origin the redirect address is pointed at.
    QString origin() const;
    QUrl url(const QString &path) const;

    // The image and what the download information says of it (by default its own size and digest,
    // a need of 1,000,000 bytes and this server's image address).
    void setImage(const QByteArray &image);
    void setNeedCapacity(qint64 needCapacity) { m_needCapacity = needCapacity; }
    // Replaces the generated download information by these bytes.
    void setInfoBody(const QByteArray &body) { m_infoBody = body; m_hasInfoBody = true; }
    // The image's connection closes after this many bytes (-1: never), its length announced whole.
    void setImageDropAfter(qint64 bytes) { m_dropAfter = bytes; }

    // A download information document.
    static QByteArray downloadInfo(qint64 needCapacity, qint64 fileSize, const QString &downloadURL,
                                   const QByteArray &sha256);
    QByteArray currentInfo() const;

    // Request targets (path and query) in order.
    QStringList requests() const { return m_requests; }
    int imageRequests() const;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket, QByteArray *buffer);
    void respond(QTcpSocket *socket, const QByteArray &target);
    static void send(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                     qint64 dropAfter = -1);

    QTcpServer m_server;
    QByteArray m_image;
    qint64 m_needCapacity = 1;
    QByteArray m_infoBody;
    bool m_hasInfoBody = false;
    qint64 m_dropAfter = -1;
    QStringList m_requests;
};
