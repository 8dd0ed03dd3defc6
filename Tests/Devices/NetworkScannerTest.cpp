/*
 * Runs the network scanner discovery against a real Avahi daemon on the loopback interface. One
 * daemon serves the whole process: it is started by the first test's SetUp and stopped by the
 * global test environment after the last one. Each test publishes its services under unique names,
 * then browses either directly through NetServiceBrowser with a Recorder as delegate, or through
 * KXICADriverManager. Where the daemon cannot run, the tests are skipped rather than failed.
 */
#include "Tests/Devices/DevicesFixture.h"
#include "Tests/Devices/PrivateAvahi.h"

#include "Scanner/KXICABonjour.h"
#include "Scanner/KXICADriverManager.h"

#include "Platform/NetService.h"
#include "Platform/NetServiceBrowser.h"
#include "Platform/NetServiceBrowserDelegate.h"
#include "Platform/NetServiceDelegate.h"

#include <QUuid>

using platform::NetService;
using platform::NetServiceBrowser;

namespace {

// Keeps what a real browser finds and how its resolves end.
class Recorder : public platform::NetServiceBrowserDelegate, public platform::NetServiceDelegate
{
public:
    void netServiceBrowserDidFindService(NetServiceBrowser *, const std::shared_ptr<NetService> &service, bool) override
    {
        // The shared pointer is kept so that a test can resolve the service later. Nothing removes
        // an entry again, not even when the service goes away.
        found.append(service);
    }
    void netServiceBrowserDidRemoveService(NetServiceBrowser *, const std::shared_ptr<NetService> &service, bool) override
    {
        removed.append(service->name());
    }
    void netServiceBrowserDidNotSearch(NetServiceBrowser *, const QVariantMap &) override { ++notSearched; }
    void netServiceDidResolveAddress(NetService *service) override { resolved.append(service->name()); }
    void netServiceDidNotResolve(NetService *service, const QVariantMap &errorDict) override
    {
        // A missing error code is recorded as 0.
        failures.append({service->name(), errorDict.value(NetService::ErrorCodeKey).toInt()});
    }

    std::shared_ptr<NetService> service(const QString &name) const
    {
        // Gives the first service found under the name, or null while there is none, which lets a
        // wait condition poll it.
        for (const auto &service : found) {
            if (service->name() == name)
                return service;
        }
        return nullptr;
    }

    QList<std::shared_ptr<NetService>> found;
    QStringList removed;
    QStringList resolved;
    QList<std::pair<QString, int>> failures;
    int notSearched = 0;
};

// One daemon for the whole process, stopped after the last test.
class AvahiEnvironment : public ::testing::Environment
{
public:
    static PrivateAvahi &avahi()
    {
        // Built on first use, but its processes start only in start().
        static PrivateAvahi daemon;
        return daemon;
    }
    // Starts the daemon on first use; answers why it cannot run, or a null string.
    static QString start()
    {
        // The static initialiser runs once, so a failed start is remembered too: later tests skip
        // at once instead of waiting through the time limits again.
        static const QString failure = [] {
            if (!PrivateAvahi::isAvailable())
                return QStringLiteral("Avahi is not installed");
            return avahi().start() ? QString() : avahi().errorString();
        }();
        return failure;
    }
    // Stops the processes before static objects are destroyed; the stop() in the daemon's
    // destructor then finds nothing left to end. It also does no harm when the daemon was never
    // started.
    void TearDown() override { avahi().stop(); }
};

// Registered during static initialisation, ahead of the test run. GoogleTest owns the environment
// and deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment *const kAvahiEnvironment =
    ::testing::AddGlobalTestEnvironment(new AvahiEnvironment);

// Names of this test alone: other tests' daemons on the loopback interface see each other.
QString unique(const QString &name)
{
    // Id128 is 32 hex digits without dashes, and the first 8 are used: "PX-9" becomes something
    // like "PX-9 3f2a91c0".
    return name + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

} // namespace

class NetworkScanner : public DevicesFixture
{
protected:
    void SetUp() override
    {
        DevicesFixture::SetUp();
        // A null string means that the daemon runs. GTEST_SKIP leaves out the test body, but
        // TearDown still follows and has to cope with a daemon that was never started.
        const QString failure = AvahiEnvironment::start();
        if (!failure.isNull())
            GTEST_SKIP() << "no private Avahi daemon here: " << qPrintable(failure);
    }
    void TearDown() override
    {
        // The daemon lives on, so the services have to be withdrawn here or the next test would
        // find them.
        m_avahi.unpublishAll();
        DevicesFixture::TearDown();
    }

    PrivateAvahi &m_avahi = AvahiEnvironment::avahi();
};

TEST_F(NetworkScanner, BrowseAndResolveThroughTheDaemon)
{
    const QString name = unique("Morva Scanner");
    const QString model = unique("RZ-MX520");
    // publish() returns only once the service is established, so the browser below has something
    // to find from the start.
    ASSERT_TRUE(m_avahi.publish(name, "_scanner._tcp", 9500, {"txtvers=1", "mdl=" + model}))
        << qPrintable(m_avahi.errorString());

    // Declared before the browser, and therefore destroyed after it: the browser never holds a
    // dead delegate.
    Recorder recorder;
    NetServiceBrowser browser;
    browser.setDelegate(&recorder);
    browser.searchForServicesOfType("_scanner._tcp.", "");
    ASSERT_TRUE(browser.isSearching());
    ASSERT_TRUE(waitUntil([&] { return recorder.service(name) != nullptr; }, 20000));
    const auto service = recorder.service(name);
    EXPECT_EQ(service->type(), "_scanner._tcp.");
    EXPECT_EQ(service->domain(), "local.");

    service->setDelegate(&recorder);
    service->resolveWithTimeout(5.0);
    // A failure ends the wait as well, so the test need not sit out the full 20 seconds; the next
    // assertion tells the two outcomes apart.
    ASSERT_TRUE(waitUntil([&] { return recorder.resolved.contains(name) || !recorder.failures.isEmpty(); }, 20000));
    ASSERT_TRUE(recorder.resolved.contains(name));
    // The daemon uses only the loopback interface and IPv4, hence this address.
    EXPECT_TRUE(service->addresses().contains(QHostAddress("127.0.0.1")))
        << qPrintable(service->addresses().value(0).toString());
    EXPECT_EQ(NetService::dictionaryFromTXTRecordData(service->TXTRecordData()).value("mdl"), model.toUtf8());
}

// From the device browser's network scanner to the stored entry, through the daemon.
TEST_F(NetworkScanner, APublishedScannerOfTheCatalogueIsStored)
{
    const QString model = unique("RZ-MX520");
    const QString other = unique("PX-9");
    // The service names below do not contain the model. Only the "mdl" entry can tie a published
    // scanner to this driver name.
    writeScannerCategory("RZ-MX520", {"Morva " + model});
    ASSERT_TRUE(m_avahi.publish(unique("Morva Known"), "_scanner._tcp", 9500, {"mdl=" + model}));
    ASSERT_TRUE(m_avahi.publish(unique("Morva Unknown"), "_scanner._tcp", 9501, {"mdl=" + other}));

    KXICADriverManager manager;
    manager.start();
    ASSERT_TRUE(waitUntil([&] { return manager.isDetect(); }, 30000)) << "the scanner was not found";
    EXPECT_TRUE(manager.bonjour()->isSearching());
    EXPECT_TRUE(manager.isExistWithDriverName("Morva " + model, true));
    EXPECT_FALSE(manager.isExistWithDriverName("Morva " + other, true));
}
