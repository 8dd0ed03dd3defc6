/*
 * Drives downloads into failure and checks which error code comes out, on three levels. A table of
 * queue downloads runs against the fixture's local server, single platform downloads report to a
 * small delegate that keeps their error, and the mapping function is called directly for Qt
 * errors. Some codes depend on whether the machine has a network, so the table test adapts to
 * that, and the offline code is checked by a child process that runs one further test of this
 * program.
 */
#include "Tests/Download/DownloadFixture.h"

#include "Platform/URLDownload.h"
#include "Platform/URLDownloadDelegate.h"
#include "Platform/URLError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

using Route = TestHttpServer::Route;

namespace {

// A platform download's end, as its delegate hears it.
class EndDelegate : public platform::URLDownloadDelegate
{
public:
    void decideDestination(platform::URLDownload *download, const QString &name) override
    {
        download->setDestination(folder + QLatin1Char('/') + name, true);
    }
    void didFinish(platform::URLDownload *) override { ended = true; }
    void didFail(platform::URLDownload *, const platform::Error &failure) override
    {
        error = failure;
        ended = true;
    }
    // Set by the tests before the transfer starts, as the file's path is built from it: folder
    // "/tmp/t" and name "slow" give "/tmp/t/slow".
    QString folder;
    platform::Error error;
    // Becomes true on success as well as on failure, so a test that waits for it must still look
    // at error to tell the two apart.
    bool ended = false;
};

quint16 closedPort()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port. Its number is read while the server still listens,
    // and the server's destruction on return closes it, so a later connection to it is refused.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

struct FailureCase
{
    // Also becomes the suffix of the test's name, so it must be unique in the table and use
    // letters, digits and underscores only.
    const char *name;
    const char *url;         // "%1": the test server's port, or a closed one
    bool closed;             // ... a closed one
    const char *destination; // null: the test's folder
    int code;
    // True where the length pass succeeds and the error comes later, so that a total is reported
    // before it.
    bool afterLengthPass;
};

} // namespace

class FailureTest : public DownloadFixture, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailureTest, EndsWithTheMappedCode)
{
    const FailureCase &c = GetParam();
    Route route;
    // These ten bytes are the "total 10" expected below.
    route.body = "0123456789";
    m_server.route("/ok", route);
    Route missing;
    missing.status = 404;
    missing.body = "none here";
    m_server.route("/missing", missing);
    Route broken;
    broken.status = 500;
    m_server.route("/broken", broken);

    QString text = QString::fromLatin1(c.url);
    // The HostNotFound URL has no placeholder, and QString::arg warns when it finds none to
    // replace.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(c.closed ? closedPort() : m_server.port());
    const QUrl url(text);
    const QString folder = c.destination ? QString::fromLatin1(c.destination) : m_destination.path();
    runToEnd(MVURLDownload::initWithRequests({MVURLDownloadRequest::initWithURL(url, folder, "f")}, &m_delegate));

    // A machine without a network cannot tell a missing host from a missing network.
    const int code = c.code == platform::URLError::CannotFindHost && platform::URLError::isOffline()
        ? int(platform::URLError::NotConnectedToInternet) : c.code;
    const QString failure = QStringLiteral("fail %1").arg(code);
    // A bad status, a refused connection or an unknown host already ends the length pass, so the
    // failure is the only event. With UnusableFolder the server answers normally and the folder
    // matters only in the download pass, which gives "total 10" and then "fail -3000".
    EXPECT_EQ(m_delegate.events, c.afterLengthPass ? QStringList({"total 10", failure}) : QStringList({failure}));
    EXPECT_EQ(m_delegate.error.domain(), platform::URLErrorDomain);
}

// The last argument names each case after its name field instead of its position, as in
// Failures/FailureTest.EndsWithTheMappedCode/ServerError.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(FailureCase{"ErrorStatus", "http://127.0.0.1:%1/missing", false, nullptr, -1011, false},
                      FailureCase{"ServerError", "http://127.0.0.1:%1/broken", false, nullptr, -1011, false},
                      FailureCase{"ConnectionRefused", "http://127.0.0.1:%1/ok", true, nullptr, -1004, false},
                      FailureCase{"HostNotFound", "http://no-such-host.invalid/ok", false, nullptr, -1003, false},
                      FailureCase{"UnusableFolder", "http://127.0.0.1:%1/ok", false, "/nonexistent-folder/sub",
                                  -3000, true}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

using PlatformDownloadTest = DownloadFixture;

TEST_F(PlatformDownloadTest, ATransferThatStandsStillTimesOutAndLeavesNoFile)
{
    Route slow;
    // The header and the first 100 bytes go out at once, and the next 100 are due 5000 ms later.
    // The transfer is thus well under way when it stalls, and a timeout that covered only
    // connecting or the header would miss it.
    slow.body = bodyOf(300);
    slow.chunkSize = 100;
    slow.chunkDelayMs = 5000;
    m_server.route("/slow", slow);
    EndDelegate delegate;
    delegate.folder = m_destination.path();
    platform::URLDownload *download =
        platform::URLDownload::start(platform::URLRequest(m_server.url("/slow"), 300), &delegate);
    // Comes after start but before waitFor turns the event loop, so it is in place by the time the
    // stall is noticed.
    download->setDeletesFileUponFailure(true);
    ASSERT_TRUE(waitFor([&] { return delegate.ended; }));
    EXPECT_EQ(delegate.error.code(), platform::URLError::TimedOut);
    EXPECT_FALSE(QFileInfo::exists(destinationPath("slow")));
}

// An offline machine: this test program again, in a network namespace of its own with nothing
// but a loopback that is down.
TEST(OfflineTest, OutsideHostsGiveNotConnectedToTheInternet)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "unshare is not installed";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // ChildDownloads skips itself unless this variable is set, so a normal run of the whole
    // program does not fail on a machine that has a network.
    environment.insert(QStringLiteral("VANTO_OFFLINE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Puts what unshare writes to stderr into readAll, where the search for "unshare:" below finds
    // it.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // --map-root-user also makes a user namespace, which lets an ordinary user create the network
    // namespace. The filter picks ChildDownloads alone, so the child does not start a child of its
    // own.
    child.start(unshare, {QStringLiteral("--net"), QStringLiteral("--map-root-user"),
                          QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=OfflineTest.ChildDownloads")});
    // As long as the child's two waits of up to 30000 ms together.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    if (output.contains("unshare:"))
        GTEST_SKIP() << "no network namespace here: " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is not enough, because GoogleTest also returns 0 when the test was skipped or
    // the filter matched nothing.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(OfflineTest, ChildDownloads)
{
    if (qEnvironmentVariableIsEmpty("VANTO_OFFLINE_CHILD"))
        GTEST_SKIP() << "runs inside OutsideHostsGiveNotConnectedToTheInternet";
    ASSERT_TRUE(platform::URLError::isOffline());
    // The numeric address needs no lookup and the host name does, so the two fail at different
    // points and must still give the same code. Each pass has a new delegate, so ended starts as
    // false.
    for (const char *url : {"http://192.0.2.10/file", "http://feeds.example.com/file"}) {
        EndDelegate delegate;
        delegate.folder = QDir::tempPath();
        platform::URLDownload::start(platform::URLRequest(QUrl(QString::fromLatin1(url))), &delegate);
        ASSERT_TRUE(waitFor([&] { return delegate.ended; }, 30000)) << url;
        EXPECT_EQ(delegate.error.domain(), platform::URLErrorDomain) << url;
        EXPECT_EQ(delegate.error.code(), platform::URLError::NotConnectedToInternet) << url;
    }
}

// Qt's errors that no server of the tests can bring about, mapped for a loopback URL (so that an
// offline machine changes nothing).
TEST(URLErrorTest, QtErrorsMapOntoURLErrors)
{
    using platform::URLError;
    // For a failed handshake the code depends on the SSL errors that came with it. An expired
    // certificate gives its own code, while an empty list or an unspecified error falls back to
    // SecureConnectionFailed.
    const struct
    {
        QNetworkReply::NetworkError error;
        QList<QSslError> sslErrors;
        int code;
    } cases[] = {
        {QNetworkReply::TemporaryNetworkFailureError, {}, URLError::NotConnectedToInternet},
        {QNetworkReply::NetworkSessionFailedError, {}, URLError::NotConnectedToInternet},
        {QNetworkReply::RemoteHostClosedError, {}, URLError::NetworkConnectionLost},
        {QNetworkReply::TooManyRedirectsError, {}, URLError::HTTPTooManyRedirects},
        {QNetworkReply::OperationCanceledError, {}, URLError::Cancelled},
        {QNetworkReply::SslHandshakeFailedError, {}, URLError::SecureConnectionFailed},
        {QNetworkReply::SslHandshakeFailedError, {QSslError(QSslError::CertificateExpired)}, URLError::ServerCertificateHasBadDate},
        {QNetworkReply::SslHandshakeFailedError, {QSslError(QSslError::CertificateNotYetValid)}, URLError::ServerCertificateNotYetValid},
        {QNetworkReply::SslHandshakeFailedError, {QSslError(QSslError::SelfSignedCertificate)}, URLError::ServerCertificateUntrusted},
        {QNetworkReply::SslHandshakeFailedError, {QSslError(QSslError::UnableToGetLocalIssuerCertificate)}, URLError::ServerCertificateHasUnknownRoot},
        {QNetworkReply::SslHandshakeFailedError, {QSslError(QSslError::UnspecifiedError)}, URLError::SecureConnectionFailed},
    };
    URLError::Context context;
    context.url = QUrl("http://127.0.0.1/x");
    for (const auto &c : cases) {
        // Replaced on every pass, by an empty list too, so that one case's certificate errors do
        // not reach the next.
        context.sslErrors = c.sslErrors;
        EXPECT_EQ(URLError::codeForNetworkError(c.error, context), c.code) << int(c.error);
    }
}
