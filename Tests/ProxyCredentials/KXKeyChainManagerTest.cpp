// libsecret's headers before Qt's (GLib uses "signals" as a name).
#include <libsecret/secret.h>

#include "Share/ProxyCredentials/KXKeyChainManager.h"

#include "Platform/Keychain.h"
#include "Tests/TestSupport/TestRoot.h"
#include "Platform/URLProtectionSpace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QUuid>

namespace {

// Items of one proxy host in the store, whatever their other attributes.
int storedItems(const QString &host)
{
    // The table frees its keys and values with g_free, so both must be g_strdup copies and not
    // literals or Qt buffers.
    GHashTable *attributes = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(attributes, g_strdup("server"), g_strdup(host.toUtf8().constData()));
    GError *error = nullptr;
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    // Resets the pointer to null as well, which GLib requires before the same variable is passed
    // to the next call.
    g_clear_error(&error);
    // Without a schema only the server attribute has to match, and SECRET_SEARCH_ALL returns every
    // match instead of just the first.
    GList *items = secret_service_search_sync(service, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_clear_error(&error);
    // An empty GList is a null pointer, for which g_list_length() gives 0, so a host without items
    // needs no special case.
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    g_hash_table_unref(attributes);
    g_object_unref(service);
    return count;
}

// The protocol and authentication type attributes of every item of one proxy host, as the store
// itself holds them ("htpx/httd").
QStringList storedIdentities(const QString &host)
{
    GHashTable *attributes = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(attributes, g_strdup("server"), g_strdup(host.toUtf8().constData()));
    GError *error = nullptr;
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    g_clear_error(&error);
    GList *items = secret_service_search_sync(service, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_clear_error(&error);
    QStringList identities;
    for (GList *it = items; it; it = it->next) {
        // Returns a reference that the caller owns, so it is released in each round of the loop.
        GHashTable *stored = secret_item_get_attributes(SECRET_ITEM(it->data));
        // An attribute that an item lacks is looked up as null and leaves its half of the pair
        // empty. Both values go into one arg() call, so a "%2" inside the first would not be
        // replaced.
        identities << QStringLiteral("%1/%2").arg(
            QString::fromUtf8(static_cast<const char *>(g_hash_table_lookup(stored, "protocol"))),
            QString::fromUtf8(static_cast<const char *>(g_hash_table_lookup(stored, "authenticationType"))));
        g_hash_table_unref(stored);
    }
    g_list_free_full(items, g_object_unref);
    g_hash_table_unref(attributes);
    g_object_unref(service);
    // The order of the search result is not relied on; sorting lets the test compare against one
    // fixed text.
    identities.sort();
    return identities;
}

// A Qt message handler is a plain function pointer and cannot capture anything, so its state has
// to be global.
QtMessageHandler g_previousHandler = nullptr;
// Points to a list local to one test and is set only while that list is alive; null means nothing
// is collected.
QStringList *g_messages = nullptr;

// Collects the message, then hands it to the handler that was active before, so output still
// appears as usual during the test.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_messages)
        g_messages->append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

// Each test works on a proxy host of its own, so that tests running side by side share nothing.
class KXKeyChainManagerTest : public ::testing::Test
{
protected:
    // Without a Secret Service the tests are skipped, unless the environment variable is set to a
    // non-empty value, in which case they fail. A test session that is meant to provide the
    // service thus cannot pass by skipping everything. Either way the test body does not run.
    void SetUp() override
    {
        if (!platform::Keychain::isAvailable()) {
            if (!qEnvironmentVariableIsEmpty("VANTO_REQUIRE_SECRET_SERVICE"))
                FAIL() << "the Secret Service of the test session is not answering";
            GTEST_SKIP() << "no Secret Service on the session bus (run through scripts/test)";
        }
        // Id128 gives 32 hexadecimal digits without braces or dashes, which fits into a host name.
        // The host is new on each run, so items left by earlier runs cannot disturb the counts.
        m_host = QStringLiteral("proxy-%1.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    // Port and proxy type are fixed, so only the method varies; use it for items saved under 8080
    // and ProxyTypeHttp.
    bool lookup(const QString &method, QString *user, QString *password) const
    {
        return KXKeyChainManager::getAccountWithHostName(m_host, 8080, "ProxyTypeHttp", method, user, password);
    }

    QString m_host;
};

// Saves in this process, then starts the same test program again with a filter for
// KeychainChild.FindsAlice and hands it the host through the environment. Only the store connects
// the two, so a value kept in memory could not make this pass.
TEST_F(KXKeyChainManagerTest, ASavedPasswordIsFoundAgainByAnotherProcess)
{
    KXKeyChainManager::updateKeyChainWithAccountName("alice", "s3cret", m_host, 8080, "ProxyTypeHttp",
                                                     "AuthMethodDefault");
    QProcess child;
    // Starts from the full environment, because the child also needs the session's variables to
    // reach the same Secret Service.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VANTO_KEYCHAIN_CHILD_HOST", m_host);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KeychainChild.FindsAlice"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a skipped test also ends with 0, but then the summary
    // counts 0 passed tests instead of 1.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Does its work only as the child of the test above. In a normal run the variable is unset and it
// skips, so it uses no fixture and takes the host from the environment.
TEST(KeychainChild, FindsAlice)
{
    const QString host = qEnvironmentVariable("VANTO_KEYCHAIN_CHILD_HOST");
    if (host.isEmpty())
        GTEST_SKIP() << "runs inside ASavedPasswordIsFoundAgainByAnotherProcess";
    QString user;
    QString password;
    EXPECT_TRUE(KXKeyChainManager::getAccountWithHostName(host, 8080, "ProxyTypeHttp", "AuthMethodDefault", &user,
                                                          &password));
    EXPECT_EQ(user, "alice");
    // Comparing inside EXPECT_TRUE keeps the password that was found out of the failure message.
    EXPECT_TRUE(password == QLatin1String("s3cret"));
}

TEST_F(KXKeyChainManagerTest, ASecondUserNameReplacesTheFirst)
{
    KXKeyChainManager::updateKeyChainWithAccountName("alice", "one", m_host, 8080, "ProxyTypeHttp", "AuthMethodDefault");
    KXKeyChainManager::updateKeyChainWithAccountName("bob", "two", m_host, 8080, "ProxyTypeHttp", "AuthMethodDefault");
    QString user;
    QString password;
    EXPECT_TRUE(lookup("AuthMethodDefault", &user, &password));
    EXPECT_EQ(user, "bob");
    EXPECT_TRUE(password == QLatin1String("two"));
    // The user name is not part of what identifies an item, so bob's save overwrote alice's item
    // instead of adding a second.
    EXPECT_EQ(storedItems(m_host), 1);

    // Port, type and method tell items apart.
    KXKeyChainManager::updateKeyChainWithAccountName("carol", "three", m_host, 8080, "ProxyTypeHttps", "AuthMethodDefault");
    KXKeyChainManager::updateKeyChainWithAccountName("dave", "four", m_host, 8080, "ProxyTypeHttp", "AuthMethodDigest");
    KXKeyChainManager::updateKeyChainWithAccountName("erin", "five", m_host, 3128, "ProxyTypeHttp", "AuthMethodDefault");
    // Bob's item plus three that each differ from it in one point: carol in the type, dave in the
    // method, erin in the port.
    EXPECT_EQ(storedItems(m_host), 4);
    EXPECT_TRUE(lookup("AuthMethodDigest", &user, &password));
    EXPECT_EQ(user, "dave");
}

// Every method is stored apart under its own four-character type, as the store itself shows.
TEST_F(KXKeyChainManagerTest, EachMethodOfOneProxyIsAnItemOfItsOwn)
{
    const struct
    {
        const char *method;
        const char *user;
    } methods[] = {{"AuthMethodDefault", "dflt-user"}, {"AuthMethodBasic", "basic-user"},
                   {"AuthMethodDigest", "digest-user"}, {"AuthMethodForm", "form-user"},
                   {"AuthMethodNTLM", "ntlm-user"}};
    // All are saved before any is read, so two methods sharing one item would show up as a wrong
    // user name below.
    for (const auto &m : methods)
        KXKeyChainManager::updateKeyChainWithAccountName(m.user, "pw", m_host, 8080, "ProxyTypeHttp", m.method);
    KXKeyChainManager::updateKeyChainWithAccountName("https-user", "pw", m_host, 8080, "ProxyTypeHttps", "AuthMethodBasic");
    for (const auto &m : methods) {
        QString user;
        QString password;
        EXPECT_TRUE(lookup(m.method, &user, &password)) << m.method;
        EXPECT_EQ(user, QLatin1String(m.user)) << m.method;
    }
    // Six items: five methods under htpx and the one HTTPS save under htsx. Basic is stored as
    // http and Digest as httd, and the list is in sorted order, not in the order of saving.
    EXPECT_EQ(storedIdentities(m_host).join(' ').toStdString(), "htpx/dflt htpx/form htpx/httd htpx/http htpx/ntlm htsx/http");
}

TEST_F(KXKeyChainManagerTest, UnmappedOrMissingValuesSaveAndFindNothing)
{
    // The platform's NTLM constant has no mapping and gives null, although the manager does store
    // items under its own name AuthMethodNTLM.
    const QString ntlm = KXKeyChainManager::proxyAuthMethodWithCocoaString(platform::URLAuthenticationMethodNTLM);
    EXPECT_TRUE(ntlm.isNull());
    const struct
    {
        // Each row spoils one value and keeps the others usable, so every row has to be refused
        // for its own reason.
        QString user, password, type, method;
    } cases[] = {
        {"u", "p", "ProxyTypeHttp", ntlm},
        {"u", "p", "ProxyTypeSocks", "AuthMethodDefault"},
        {"u", "p", "ProxyTypeHttp", "AuthMethodKerberos"},
        {QString(), "p", "ProxyTypeHttp", "AuthMethodDefault"},
        {"u", QString(), "ProxyTypeHttp", "AuthMethodDefault"},
    };
    for (const auto &c : cases)
        KXKeyChainManager::updateKeyChainWithAccountName(c.user, c.password, m_host, 8080, c.type, c.method);
    KXKeyChainManager::updateKeyChainWithAccountName("u", "p", QString(), 8080, "ProxyTypeHttp", "AuthMethodDefault");
    EXPECT_EQ(storedItems(m_host), 0);

    // The preset text shows that a failed lookup leaves both output strings untouched.
    QString user = "kept";
    QString password = "kept";
    EXPECT_FALSE(lookup("AuthMethodDefault", &user, &password));
    EXPECT_FALSE(lookup(ntlm, &user, &password));
    EXPECT_EQ(user, "kept");
    EXPECT_EQ(password, "kept");
}

// An empty user name, unlike a null one, is saved. The lookup then returns false but still fills
// both outputs, so callers must go by the return value and not by the password.
TEST_F(KXKeyChainManagerTest, AnEmptyAccountIsNoUser)
{
    KXKeyChainManager::updateKeyChainWithAccountName(QLatin1String(""), "pw", m_host, 8080, "ProxyTypeHttp",
                                                     "AuthMethodForm");
    QString user;
    QString password;
    EXPECT_FALSE(lookup("AuthMethodForm", &user, &password));
    EXPECT_TRUE(user.isEmpty() && !user.isNull());
    EXPECT_TRUE(password == QLatin1String("pw"));
}

TEST_F(KXKeyChainManagerTest, LongValuesComeBackCutTo1023Bytes)
{
    // Both texts are plain ASCII, where one character is one byte in UTF-8, so 1023 bytes can be
    // checked as 1023 characters.
    const QString longUser(2000, QLatin1Char('u'));
    const QString longPassword(1500, QLatin1Char('p'));
    KXKeyChainManager::updateKeyChainWithAccountName(longUser, longPassword, m_host, 8080, "ProxyTypeHttp",
                                                     "AuthMethodBasic");
    QString user;
    QString password;
    EXPECT_TRUE(lookup("AuthMethodBasic", &user, &password));
    EXPECT_EQ(user, longUser.left(1023));
    EXPECT_EQ(password.size(), 1023);
}

TEST_F(KXKeyChainManagerTest, ThePasswordIsNeitherLoggedNorWrittenToFiles)
{
    TestRoot root;
    // A random part makes the text unique, so any match in a message or a file can only come from
    // this test.
    const QString secret = QStringLiteral("never-seen-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QStringList messages;
    // Set before the handler is installed, so that the first message is already collected.
    g_messages = &messages;
    g_previousHandler = qInstallMessageHandler(captureMessage);
    KXKeyChainManager::updateKeyChainWithAccountName("alice", secret, m_host, 8080, "ProxyTypeHttp", "AuthMethodDefault");
    QString user;
    QString password;
    // Must not be a fatal assertion: returning here would leave the handler installed and
    // g_messages pointing to a list that is gone.
    EXPECT_TRUE(lookup("AuthMethodDefault", &user, &password));
    qInstallMessageHandler(g_previousHandler);
    g_messages = nullptr;

    EXPECT_EQ(password, secret);
    for (const QString &message : std::as_const(messages))
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();
    // Starts one level above the root so that files written beside it are searched too, and
    // includes hidden ones.
    QDirIterator files(root.root() + "/..", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << file.fileName().toStdString();
    }
}

TEST(KXKeyChainManagerMapping, ProtectionSpaceStrings)
{
    EXPECT_EQ(KXKeyChainManager::proxyTypeWithCocoaString(platform::URLProtectionSpaceHTTPProxy), "ProxyTypeHttp");
    EXPECT_EQ(KXKeyChainManager::proxyTypeWithCocoaString(platform::URLProtectionSpaceHTTPSProxy), "ProxyTypeHttps");
    EXPECT_TRUE(KXKeyChainManager::proxyTypeWithCocoaString(platform::URLProtectionSpaceSOCKSProxy).isNull());
    EXPECT_TRUE(KXKeyChainManager::proxyTypeWithCocoaString(QString()).isNull());

    const struct
    {
        QLatin1StringView method;
        const char *mapped; // null: no mapping
    } methods[] = {
        {platform::URLAuthenticationMethodDefault, "AuthMethodDefault"},
        {platform::URLAuthenticationMethodHTTPBasic, "AuthMethodDefault"},
        {platform::URLAuthenticationMethodHTTPDigest, "AuthMethodDigest"},
        {platform::URLAuthenticationMethodHTMLForm, "AuthMethodForm"},
        {platform::URLAuthenticationMethodNTLM, nullptr},
    };
    for (const auto &m : methods) {
        const QString mapped = KXKeyChainManager::proxyAuthMethodWithCocoaString(m.method);
        if (m.mapped)
            EXPECT_EQ(mapped, QLatin1String(m.mapped));
        else
            EXPECT_TRUE(mapped.isNull());
    }
    EXPECT_TRUE(KXKeyChainManager::proxyAuthMethodWithCocoaString(QString()).isNull());
}
