/*
 * Checks that a failed TLS handshake reaches the download delegate as an error specific to the
 * certificate's fault. A local HTTPS server presents one certificate from the fixtures, a download
 * is started against it, and the delegate records how it ended. The process-wide default TLS
 * configuration is what makes the test CA trusted, so it is changed before the first download and
 * put back after the last.
 */
#include "Tests/Download/DownloadFixture.h"

#include "Platform/URLDownload.h"
#include "Platform/URLDownloadDelegate.h"
#include "Platform/URLError.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

namespace {

// A file that cannot be opened gives an empty array, so a missing fixture shows up later as a null
// certificate or key.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(DOWNLOAD_FIXTURES "/tls/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An HTTPS server on 127.0.0.1 with one certificate, answering every request with "ok".
class TlsServer
{
public:
    explicit TlsServer(const QString &certificate)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(fixture(certificate)));
        // All certificates are served with this one elliptic-curve key, so each of them has to be
        // issued for it.
        configuration.setPrivateKey(QSslKey(fixture("server.key"), QSsl::Ec));
        // Concerns only the client's certificate, which the server does not ask for; the
        // downloading side still verifies the server.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        // With QSslServer a socket becomes pending only once its handshake is done, so the handler
        // below deals with decrypted data.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (socket->readAll().contains("\r\n\r\n"))
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/file").arg(m_server.serverPort())); }

private:
    QSslServer m_server;
};

// Records the outcome of one download. Success leaves the error null, and both outcomes set the
// flag the test waits for; a failure stores its error first.
class EndDelegate : public platform::URLDownloadDelegate
{
public:
    explicit EndDelegate(const QString &folder) : m_folder(folder) {}
    void decideDestination(platform::URLDownload *download, const QString &name) override
    {
        download->setDestination(m_folder + QLatin1Char('/') + name, true);
    }
    void didFinish(platform::URLDownload *) override { ended = true; }
    void didFail(platform::URLDownload *, const platform::Error &failure) override
    {
        error = failure;
        ended = true;
    }
    platform::Error error;
    bool ended = false;

private:
    QString m_folder;
};

} // namespace

using TlsErrorTest = DownloadFixture;

// Each certificate fault has its own code and names its reason; the test CA is trusted.
TEST_F(TlsErrorTest, HandshakeFailuresNameTheCertificateFault)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    // With the CA trusted, the valid certificate succeeds and the faulty ones fail for their own
    // fault, not for a missing root.
    trusting.addCaCertificate(QSslCertificate(fixture("ca.pem")));
    QSslConfiguration::setDefaultConfiguration(trusting);

    const struct
    {
        const char *certificate;
        int code; // 0: the download succeeds
        const char *reason;
    } cases[] = {
        {"valid.pem", 0, ""},
        {"expired.pem", platform::URLError::ServerCertificateHasBadDate, "expired"},
        {"not-yet-valid.pem", platform::URLError::ServerCertificateNotYetValid, "not yet valid"},
        {"self-signed.pem", platform::URLError::ServerCertificateUntrusted, "self-signed"},
        {"unknown-root.pem", platform::URLError::ServerCertificateHasUnknownRoot, "issuer"},
        {"other-host.pem", platform::URLError::ServerCertificateUntrusted, "host name"},
    };
    for (const auto &c : cases) {
        // A new server and delegate for each certificate, so neither an old connection nor an old
        // result carries over.
        TlsServer server(c.certificate);
        EndDelegate delegate(m_destination.path());
        platform::URLDownload::start(platform::URLRequest(server.url()), &delegate);
        ASSERT_TRUE(waitFor([&] { return delegate.ended; })) << c.certificate;
        EXPECT_EQ(delegate.error.isNull() ? 0 : delegate.error.code(), c.code) << c.certificate;
        // The empty reason of the valid case is contained in every string, so this check matters
        // only for the failures.
        EXPECT_TRUE(delegate.error.localizedDescription().contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << c.certificate << ": " << delegate.error.localizedDescription().toStdString();
    }
    QSslConfiguration::setDefaultConfiguration(saved);
}
