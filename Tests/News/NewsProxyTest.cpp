/*
 * Sends the news download through a local HTTP proxy that asks for a password, and checks when the
 * credentials typed into the dialog reach the secret store. The fixture points the shared network
 * access manager at the proxy and serves one ETC list with one feed. The answerer has to exist
 * before manualDownload() is called: its timer fills in the modal dialog while the test spins the
 * event loop. The delegate's counter tells the test that a run has ended.
 */
#include "Tests/News/NewsFixture.h"

#include "Rss/KXRSSManager.h"
#include "Rss/KXRSSManagerDelegate.h"
#include "Rss/KXUpdateRSSInfo.h"
#include "Share/ProxyCredentials/KXKeyChainManager.h"
#include "Tests/Download/TestProxy.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Define/KXDefine.h"
#include "Platform/Keychain.h"
#include "Platform/URLDownload.h"
#include "Platform/URLError.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTimer>

namespace {

struct Finished : KXRSSManagerDelegate
{
    // Failed and cancelled runs count too. One object can serve several runs in a row, with the
    // test waiting for the next total.
    void rssDownloadDidFinish() override { ++count; }
    int count = 0;
};

// Answers every proxy password dialog that comes up, as a user would.
class DialogAnswerer
{
public:
    DialogAnswerer(const QString &user, const QString &password, bool save, bool ok)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [=, this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A later tick can find the same dialog still up; it must not be counted or filled in
            // twice.
            if (!dialog || dialog->objectName() != QLatin1String("PasswordDialog") || dialog == m_answered)
                return;
            m_answered = dialog;
            ++shown;
            // Read before setText() overwrites what the dialog offered.
            prefilledUser = dialog->findChild<QLineEdit *>(QStringLiteral("userText"))->text();
            dialog->findChild<QLineEdit *>(QStringLiteral("userText"))->setText(user);
            dialog->findChild<QLineEdit *>(QStringLiteral("passwordText"))->setText(password);
            dialog->findChild<QCheckBox *>(QStringLiteral("savePasswordCheck"))->setChecked(save);
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                // With ok true this picks the default button, with ok false the first button that
                // is not the default, which stands for Cancel.
                if (button->isDefault() == ok) {
                    button->click();
                    return;
                }
            }
        });
        m_timer.start(20);
    }

    int shown = 0;
    QString prefilledUser;

private:
    QTimer m_timer;
    // Turns null when the dialog is destroyed, so a new dialog at the same address is still
    // answered.
    QPointer<QDialog> m_answered;
};

class NewsProxyTest : public NewsFixture
{
protected:
    void SetUp() override
    {
        NewsFixture::SetUp();
        // Without a secret store nothing can be said about saving, so the test is skipped, or
        // fails if the variable is set to a non-empty value.
        if (!platform::Keychain::isAvailable()) {
            if (!qEnvironmentVariableIsEmpty("VANTO_REQUIRE_SECRET_SERVICE"))
                FAIL() << "the Secret Service of the test session is not answering";
            GTEST_SKIP() << "no Secret Service on the session bus (run through scripts/test)";
        }
        platform::URLDownload::networkAccessManager()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxy.port()));
        platform::UserDefaults::standardUserDefaults().setBool(QStringLiteral("RSS_FXP"), false);
        serve(listPath("rss_etc.xml"), feedList("ETC", {{"0", "/feeds/etc0.xml"}}));
        serve("/feeds/etc0.xml", feed({{"behind-proxy", "Wed, 11 Jun 2025 00:00:00 GMT"}}));
    }

    // Looks the account up by the proxy's host and port; the password is read but not compared.
    bool savedUser(QString *user) const
    {
        QString password;
        return KXKeyChainManager::getAccountWithHostName(QStringLiteral("127.0.0.1"), m_proxy.port(), "ProxyTypeHttp",
                                                         "AuthMethodDefault", user, &password);
    }

    TestProxy m_proxy{"nina:s3cret"};
};

TEST_F(NewsProxyTest, CredentialsAreSavedOnlyAfterADownloadThatSucceeded)
{
    KXRSSManager manager;
    Finished finished;
    {
        DialogAnswerer answerer("nina", "wrong", true, true);
        m_server.setReply(listPath("rss_etc.xml"), FeedServer::Reply{200, {}, -1, false});
        // Even a request that got past the proxy would meet a 404 feed, so this run cannot
        // succeed.
        m_server.setReply("/feeds/etc0.xml", FeedServer::Reply{404, "no", -1, false});
        manager.manualDownload(&finished);
        ASSERT_TRUE(spinUntil([&] { return finished.count == 1; }, 30000));
        EXPECT_GE(answerer.shown, 1);
        QString user;
        EXPECT_FALSE(savedUser(&user)) << "wrong credentials are refused by the proxy and never saved";
    }
    // The second run has to succeed, so the served list and feed must answer again.
    m_server.clearReplies();
    {
        DialogAnswerer answerer("nina", "s3cret", true, true);
        manager.manualDownload(&finished);
        ASSERT_TRUE(spinUntil([&] { return finished.count == 2; }, 30000));
        EXPECT_GE(answerer.shown, 1);
        EXPECT_TRUE(QFileInfo::exists(cacheFile("ETC", 0)));
        QString user;
        EXPECT_TRUE(savedUser(&user));
        EXPECT_EQ(user, "nina");
    }
    {
        // Both outcomes are accepted, as the network access manager may still hold the credentials
        // from the run before. If the dialog does appear, it is cancelled and only its prefilled
        // user is checked.
        DialogAnswerer answerer("ignored", "ignored", false, false);
        manager.manualDownload(&finished);
        ASSERT_TRUE(spinUntil([&] { return finished.count == 3; }, 30000));
        if (answerer.shown > 0) {
            EXPECT_EQ(answerer.prefilledUser, "nina") << "the dialog is prefilled from the secret store";
        }
    }
}

TEST_F(NewsProxyTest, CancellingTheDialogRefusesAuthenticationAndStoresNothing)
{
    KXRSSManager manager;
    Finished finished;
    DialogAnswerer answerer("nina", "s3cret", false, false);
    manager.manualDownload(&finished);
    ASSERT_TRUE(spinUntil([&] { return finished.count == 1; }, 30000));
    // Exactly one dialog: after Cancel the user is not asked again.
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(manager.error().code(), platform::URLError::UserCancelledAuthentication);
    EXPECT_FALSE(KXUpdateRSSInfo::valueForPrefKey(KXUpdateLastConnectedDatePrefKey).isValid());
    EXPECT_FALSE(QFileInfo::exists(cacheFile("ETC", 0)));
}

} // namespace
