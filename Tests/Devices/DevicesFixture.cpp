/*
 * Prepares each device test with a private SANE configuration, recorded device-change reactions
 * and helpers that write catalogue files and the stored scanner list. SetUp points SANE_CONFIG_DIR
 * at a folder shared by the whole process and empties its backend list; TearDown puts the old
 * environment back. The scanner helpers rewrite the configuration files first and then have the
 * shared LocalScanners list again, waiting for the result. Scanner listings run in the background,
 * so the environment is changed only after waiting for a running one to end.
 */
#include "Tests/TestSupport/EventLoopWait.h"
#include "Tests/Devices/DevicesFixture.h"

#include "Define/KXDefine.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Region/KXNewsClearHook.h"

#include "Platform/LocalScanners.h"
#include "Platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

void DevicesFixture::SetUp()
{
    CatalogueFixture::SetUp();
    // SANE sees only the backends of this test's own configuration: none until it asks for some.
    ASSERT_TRUE(waitUntil([] { return !platform::LocalScanners::shared().isListing(); }, 60000));
    // qgetenv() gives an empty value both for an unset variable and for an empty one, so whether
    // it was set is kept apart from its value.
    m_hadSaneConfig = qEnvironmentVariableIsSet("SANE_CONFIG_DIR");
    m_oldSaneConfig = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", saneFolder().toUtf8());
    // Tells TearDown that there is something to restore. If the assertion above ends SetUp early,
    // this stays false and the environment is left alone.
    m_saneConfigSet = true;
    // The folder outlives a single test, so a backend list written by an earlier test has to be
    // emptied here.
    writeSaneFile(QStringLiteral("dll.conf"), "");
    KXInstallDriverInfo::setEcoMonitorCloseHandler([this] { m_reactions << "eco monitor closed"; });
    KXNewsClearHook::setHandler([this] { m_reactions << "news cleared"; });
    KXInstallDriverInfo::setNewsWindowCloseHandler([this] { m_reactions << "news window closed"; });
}

void DevicesFixture::TearDown()
{
    // The handlers capture this fixture, which is destroyed after the test; left in place they
    // would write into a dead m_reactions.
    KXInstallDriverInfo::setEcoMonitorCloseHandler({});
    KXNewsClearHook::setHandler({});
    KXInstallDriverInfo::setNewsWindowCloseHandler({});
    // A listing still running reads the environment; let it end before the environment changes.
    waitUntil([] { return !platform::LocalScanners::shared().isListing(); }, 60000);
    if (m_saneConfigSet) {
        if (m_hadSaneConfig)
            qputenv("SANE_CONFIG_DIR", m_oldSaneConfig);
        else
            qunsetenv("SANE_CONFIG_DIR");
    }
    CatalogueFixture::TearDown();
}

void DevicesFixture::writeScannerCategory(const QString &deviceID, const QStringList &discoveredNames,
                                          const QStringList &serviceNames) const
{
    // Each list becomes one driver element, and an empty list adds none. Only the discovered names
    // carry the extra "ica" argument; the service names go without it.
    QByteArray drivers;
    if (!discoveredNames.isEmpty())
        drivers += CatalogueXml::driver(QStringLiteral("scanner"), discoveredNames, QStringLiteral("ica"));
    if (!serviceNames.isEmpty())
        drivers += CatalogueXml::driver(QStringLiteral("scanner"), serviceNames);
    writeCategoryFile(QStringLiteral("CategoryInfo_%1.xml").arg(deviceID),
                      CatalogueXml::categoryFile(deviceID, "<type>SFS</type><driver_set>" + drivers + "</driver_set>", {}));
}

void DevicesFixture::writePrinterCategory(const QString &deviceID, const QStringList &driverNames) const
{
    writeCategoryFile(QStringLiteral("CategoryInfo_%1.xml").arg(deviceID),
                      CatalogueXml::categoryFile(deviceID,
                                                 "<type>SFP</type><driver_set>"
                                                     + CatalogueXml::driver(QStringLiteral("printer"), driverNames)
                                                     + "</driver_set>",
                                                 {}));
}

QList<std::pair<QString, bool>> DevicesFixture::storedList() const
{
    QList<std::pair<QString, bool>> entries;
    // An entry without these keys, or one that is not a map, still yields a pair: an empty name
    // and false. The result therefore has as many entries as the stored array.
    const QVariantList list = platform::UserDefaults(KXVantoMenuPreferenceDomain).arrayForKey(KXScannerICADriverListPrefKey);
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        entries.append({map.value("DriverName").toString(), map.value("NetworkDevice").toBool()});
    }
    return entries;
}

void DevicesFixture::setStoredList(const QList<std::pair<QString, bool>> &entries) const
{
    QVariantList list;
    for (const auto &[name, network] : entries)
        list.append(QVariantMap{{"DriverName", name}, {"NetworkDevice", network}});
    // Replaces the whole stored array, so the given order is the stored order. The keys have to
    // match the ones storedList() reads.
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXScannerICADriverListPrefKey, list);
    defaults.synchronize();
}

// SANE reads SANE_CONFIG_DIR once per process, so every test of the process shares one folder
// and writes its own files into it.
QString DevicesFixture::saneFolder() const
{
    // Created on the first call and removed when the process ends, not after each test.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sane-XXXXXX"));
    return folder.path();
}

void DevicesFixture::writeSaneFile(const QString &name, const QByteArray &text) const
{
    // ASSERT_ leaves only this function: after a failed write the test is marked as failed, but
    // the caller runs on with its next statement.
    ASSERT_TRUE(QDir().mkpath(saneFolder()));
    QFile file(saneFolder() + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void DevicesFixture::useTestScanners(int count)
{
    // With a count of 2, dll.conf names the "test" backend and test.conf reads "number_of_devices
    // 2". Both files have to be written before listScanners(), or the listing would run on the old
    // configuration.
    ASSERT_GT(count, 0) << "the test backend knows at least one device";
    writeSaneFile(QStringLiteral("dll.conf"), "test\n");
    writeSaneFile(QStringLiteral("test.conf"), "number_of_devices " + QByteArray::number(count) + "\n");
    listScanners();
}

void DevicesFixture::useNoScanners()
{
    // test.conf may stay behind from useTestScanners(); with no backend named in dll.conf, nothing
    // loads it.
    writeSaneFile(QStringLiteral("dll.conf"), "");
    listScanners();
}

void DevicesFixture::listScanners()
{
    platform::LocalScanners &scanners = platform::LocalScanners::shared();
    // Starts a new listing; the wait below runs the event loop until it has ended, so callers see
    // the finished list.
    scanners.refresh();
    ASSERT_TRUE(waitUntil([&] { return !scanners.isListing(); }, 60000)) << "SANE did not finish listing";
}

bool DevicesFixture::waitUntil(const std::function<bool()> &condition, int ms)
{
    return spinUntil(condition, ms);
}
