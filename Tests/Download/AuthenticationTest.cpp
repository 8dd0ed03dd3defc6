/*
 * Checks how a download queue deals with a server or a proxy that asks for credentials. Every test
 * runs once per Asker: SetUp() makes just that side demand the credentials, the test chooses how
 * the delegate answers, and runToEnd() waits for the batch to end. The delegate's events are then
 * compared with the number of challenges the asking side has sent, which also counts requests
 * refused without the delegate being asked.
 */
#include "Tests/Download/DownloadFixture.h"
#include "Tests/Download/TestProxy.h"

#include "Platform/URLAuthenticationChallenge.h"
#include "Platform/URLCredential.h"
#include "Platform/URLDownload.h"
#include "Platform/URLError.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

using Route = TestHttpServer::Route;

namespace {

// In the "user:password" form of basic authentication, so answerWith("user", "right") is the
// matching answer.
const QByteArray kGoodCredentials = "user:right";

enum class Asker { Server, Proxy };

// Records only the end of the batch: it has no challenge message of its own.
class NoChallengeDelegate : public QObject, public MVURLDownloadDelegate
{
public:
    using MVURLDownloadDelegate::downloads;
    // An override hides the base class's other functions of the same name; the using declaration
    // above keeps them visible.
    void downloads(MVURLDownload *, const platform::Error &error) override { code = error.code(); }
    void downloadsDidAllFinish(MVURLDownload *) override { finished = true; }
    int code = 0;
    bool finished = false;
};

} // namespace

// The same cases for a server (401) and a proxy (407) asking.
class AuthenticationTest : public DownloadFixture, public ::testing::WithParamInterface<Asker>
{
protected:
    void SetUp() override
    {
        DownloadFixture::SetUp();
        Route route;
        route.body = bodyOf(700);
        // With a proxy asking, the server itself stays open, so every challenge in that run comes
        // from the proxy.
        if (GetParam() == Asker::Server)
            route.basicAuth = kGoodCredentials;
        m_server.route("/file", route);
        if (GetParam() == Asker::Proxy) {
            m_proxy = std::make_unique<TestProxy>(kGoodCredentials);
            // The access manager is shared by all downloads, so this setting outlasts the test
            // until DownloadFixture::TearDown() takes the proxy away.
            platform::URLDownload::networkAccessManager()->setProxy(
                QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxy->port()));
        }
    }

    int challengesSeenByPeer() const
    {
        return GetParam() == Asker::Server ? m_server.challenges() : m_proxy->challenges();
    }

    void answerWith(const QString &user, const QString &password)
    {
        m_delegate.onChallenge = [user, password, this](MVURLDownload *queue, platform::URLAuthenticationChallenge *challenge) {
            // Keeps one protection space per challenge, so a test can check both how often it was
            // asked and by whom.
            m_spaces.append(challenge->protectionSpace());
            queue->useCredential(platform::URLCredential::credentialWithUser(user, password,
                                                                              platform::URLCredential::PersistenceNone),
                                 challenge);
        };
    }

    std::unique_ptr<TestProxy> m_proxy;
    QList<platform::URLProtectionSpace> m_spaces;
};

TEST_P(AuthenticationTest, WrongCredentialsAreAskedForThreeTimesThenRefused)
{
    answerWith("user", "wrong");
    runToEnd(queueFor({"/file"}, &m_delegate));

    EXPECT_EQ(m_delegate.events, QStringList({"challenge 0", "challenge 1", "challenge 2", "fail -1012"}));
    EXPECT_EQ(m_delegate.error.domain(), platform::URLErrorDomain);
    EXPECT_EQ(m_delegate.error.code(), platform::URLError::UserCancelledAuthentication);
    // The first request goes out without credentials and is refused, and so are the three wrong
    // answers: 1 + 3 = 4. The delegate sees the first three refusals as challenges 0 to 2, and the
    // fourth ends the download with -1012.
    EXPECT_EQ(challengesSeenByPeer(), 4);
    EXPECT_FALSE(QFileInfo::exists(destinationPath("file")));
}

TEST_P(AuthenticationTest, RightCredentialsDownloadTheFile)
{
    answerWith("user", "right");
    runToEnd(queueFor({"/file"}, &m_delegate));

    EXPECT_EQ(m_delegate.events.first(), "challenge 0");
    EXPECT_EQ(m_delegate.events.mid(1), QStringList({"total 700", "data 0", "finish", "all"}));
    EXPECT_EQ(readFile(destinationPath("file")), bodyOf(700));
    // Stops the test if no challenge was recorded, since first() needs an element.
    ASSERT_EQ(m_spaces.size(), 1);
    const platform::URLProtectionSpace &space = m_spaces.first();
    EXPECT_EQ(space.host(), "127.0.0.1");
    EXPECT_EQ(space.authenticationMethod(), platform::URLAuthenticationMethodDefault);
    // The port and realm have to be those of the side that asked: in a proxy run the space
    // describes the proxy, not the server behind it.
    if (GetParam() == Asker::Proxy) {
        EXPECT_TRUE(space.isProxy());
        EXPECT_EQ(space.proxyType(), platform::URLProtectionSpaceHTTPProxy);
        EXPECT_EQ(space.port(), m_proxy->port());
        EXPECT_EQ(space.realm(), "proxy");
    } else {
        EXPECT_FALSE(space.isProxy());
        EXPECT_EQ(space.protocol(), platform::URLProtectionSpaceHTTP);
        EXPECT_EQ(space.port(), m_server.port());
        EXPECT_EQ(space.realm(), "test");
    }
}

TEST_P(AuthenticationTest, WithoutAChallengeHandlerTheRequestFailsUnasked)
{
    NoChallengeDelegate delegate;
    runToEnd(queueFor({"/file"}, &delegate));
    EXPECT_EQ(delegate.code, platform::URLError::UserCancelledAuthentication);
    // The batch ends with the failure message alone; the message that all downloads have finished
    // does not follow it.
    EXPECT_FALSE(delegate.finished);
    // Only the first request was refused, so nothing was sent a second time.
    EXPECT_EQ(challengesSeenByPeer(), 1);
}

// A delegate that returns without answering refuses; the request does not hang.
TEST_P(AuthenticationTest, AnUnansweredChallengeIsRefused)
{
    // Returns without calling useCredential(), so the queue has to end the request by itself.
    m_delegate.onChallenge = [](MVURLDownload *, platform::URLAuthenticationChallenge *) {};
    runToEnd(queueFor({"/file"}, &m_delegate));
    EXPECT_EQ(m_delegate.events, QStringList({"challenge 0", "fail -1012"}));
    EXPECT_EQ(challengesSeenByPeer(), 1);
}

INSTANTIATE_TEST_SUITE_P(ServerAndProxy, AuthenticationTest, ::testing::Values(Asker::Server, Asker::Proxy),
                         [](const ::testing::TestParamInfo<Asker> &info) {
                             // Gives the two runs readable names, such as
                             // RightCredentialsDownloadTheFile/Proxy in place of a number.
                             return info.param == Asker::Server ? "Server" : "Proxy";
                         });
