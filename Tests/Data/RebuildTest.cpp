/*
 * Checks what a rebuild by updateLocalData() makes of the selected devices, the category files and
 * the preferences. A test sets up those inputs through the fixture, runs the rebuild on the shared
 * data manager, then reads the stored values back from the preference domain and asks the manager
 * for its lists. Counters in the fixture show how often news was armed or cancelled and how many
 * notifications were sent. Tests that need print queues start a private print server first and are
 * skipped where cupsd is not installed.
 */
#include "Tests/Data/DataFixture.h"

#include "Catalogue/KXAppFunctionInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXCategoryMasterInfoManager.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "Devices/KXInstallDriverInfo.h"

#include "Platform/UserDefaults.h"

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <QDir>

using namespace platform;

namespace {

using Rebuild = DataFixture;

KXDataManager *dataManager()
{
    return KXDataManager::sharedManager();
}

// A stored BOOL as "YES", "NO" or "-" when absent.
QString flag(const QString &key)
{
    // Opened anew on each call, so the answer is what is stored now. Absent is kept apart from NO
    // because the cases expect both: with no device selected IsRssPrinter is absent while RSS_FXP
    // is NO.
    const UserDefaults defaults(KXVantoMenuPreferenceDomain);
    return !defaults.objectForKey(key).isValid() ? "-" : defaults.boolForKey(key) ? "YES" : "NO";
}

QString stored(const QString &key)
{
    // An empty text comes back as "" and a missing key as "-". The cases below expect "", so a
    // cleared selection is stored as empty, not removed.
    const QVariant value = UserDefaults(KXVantoMenuPreferenceDomain).objectForKey(key);
    return value.isValid() ? value.toString() : "-";
}

} // namespace

TEST_F(Rebuild, TheSelectedDevicesCategoryFilesMakeTheCatalogue)
{
    if (!PrivateCups::isAvailable())
        GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(startPrintServer());
    // The service is on and the area is fixed, so the news flags below vary with the devices
    // alone.
    UserDefaults::standardUserDefaults().setBool(KXUseNetworkService, true);
    setRegion("JP", "JP1");

    const struct
    {
        // Shown by SCOPED_TRACE, so that a failure tells which row it belongs to.
        const char *name;
        QString queue, scanner;
        // devices; stored queue, scanner; printer ID, type; scanner ID, type
        const char *devices, *queueAfter, *scannerAfter, *printerID, *printerType, *scannerID, *scannerType;
        // IsRssPrinter, IsRssScanner, RSS_FXP, RSS_ETC
        const char *rssPrinter, *rssScanner, *fxp, *etc;
    } cases[] = {
        {"printer and scanner", "Q_P200", "S-300", "P-1:1 S-1:2", "Q_P200", "S-300", "P-1", "SFP", "S-1", "SFS",
         "YES", "YES", "YES", "YES"},
        {"only the printer has a file", "Q_P200", "NoFile", "P-1:1", "Q_P200", "", "P-1", "SFP", "", "",
         "YES", "-", "YES", "YES"},
        {"only the scanner has a file", "Q_OTHER", "S-300", "S-1:2", "", "S-300", "", "", "S-1", "SFS",
         "-", "YES", "NO", "YES"},
        {"none selected", QString(), QString(), "DEFAULT:4", "", "", "", "", "", "",
         "-", "-", "NO", "NO"},
        {"one model on both sides", "Q_M500", "M-500", "M-1:3", "Q_M500", "M-500", "M-1", "MFP", "M-1", "MFP",
         "YES", "YES", "NO", "YES"},
    };
    // The rows share one fixture and one manager, so each starts from what the former left. The
    // first ends with IsRssScanner at YES and the second expects it absent, which shows that old
    // flags do not linger.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.queue, c.scanner);
        m_news.reset();
        // The news counters are reset for each row but this one runs on, so the check at the end
        // of the row compares with the count before the rebuild.
        const int notifications = m_notifications;
        dataManager()->updateLocalData();

        // The number after the colon tells the side: 1 for the printer, 2 for the scanner, 3 when
        // one model serves as both, as in M-1:3. DEFAULT:4 appears when no device is selected.
        EXPECT_EQ(devices(), c.devices);
        EXPECT_EQ(stored(KXPrinterQueueNamePrefKey), c.queueAfter);
        EXPECT_EQ(stored(KXScannerSettingPrefKey), c.scannerAfter);
        EXPECT_EQ(stored(KXPrinterDeviceIDPrefKey), c.printerID);
        EXPECT_EQ(stored(KXPrinterTypePrefKey), c.printerType);
        EXPECT_EQ(stored(KXScannerDeviceIDPrefKey), c.scannerID);
        EXPECT_EQ(stored(KXScannerTypePrefKey), c.scannerType);
        EXPECT_EQ(flag(KXIsRssPrinterPrefKey), c.rssPrinter);
        EXPECT_EQ(flag(KXIsRssScannerPrefKey), c.rssScanner);
        // This flag does not simply follow IsRssPrinter: M-500 has that one at YES and still
        // expects RSS_FXP at NO.
        EXPECT_EQ(flag("RSS_FXP"), c.fxp);
        EXPECT_EQ(flag("RSS_ETC"), c.etc);
        // One kind of news is enough. With only the scanner, RSS_FXP is NO and RSS_ETC is YES, so
        // news is armed once and not cancelled; with nothing selected both are NO and it is
        // cancelled once.
        const bool offered = QString(c.fxp) == "YES" || QString(c.etc) == "YES";
        EXPECT_EQ(dataManager()->isDisplayRSS(), offered);
        EXPECT_EQ(m_news.armed, offered ? 1 : 0);
        EXPECT_EQ(m_news.cancelled, offered ? 0 : 1);
        EXPECT_EQ(m_notifications, notifications + 1);
    }
}

TEST_F(Rebuild, TheNewsKindsFollowTheServiceSwitchAndTheArea)
{
    if (!PrivateCups::isAvailable())
        GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(startPrintServer());
    select("Q_P200", "S-300");
    const struct
    {
        const char *name;
        // An invalid QVariant stands for a missing key, which is another case than a stored false.
        // In the same way a null area below means that AreaID is removed.
        QVariant useNetworkService;
        QString area;
        const char *fxp, *etc;
        bool armed;
    } cases[] = {
        {"service switch absent", QVariant(), "JP1", "NO", "NO", false},
        {"service off", false, "JP1", "NO", "NO", false},
        {"service on", true, "JP1", "YES", "YES", true},
        {"area Others", true, KXOthersAreaID, "YES", "NO", true},
        {"no area", true, QString(), "YES", "NO", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // The key has to be removed outright, or the value from the former row would still be
        // there.
        if (c.useNetworkService.isValid())
            defaults.setObject(KXUseNetworkService, c.useNetworkService);
        else
            defaults.removeObjectForKey(KXUseNetworkService);
        if (c.area.isNull())
            defaults.removeObjectForKey("AreaID");
        else
            defaults.setObject("AreaID", c.area);
        // Both settings are written out before the rebuild looks at them.
        defaults.synchronize();
        m_news.reset();
        dataManager()->updateLocalData();
        EXPECT_EQ(flag("RSS_FXP"), c.fxp);
        EXPECT_EQ(flag("RSS_ETC"), c.etc);
        // Arming needs only one of the two kinds: in the area Others RSS_ETC is NO, but RSS_FXP
        // still arms the news.
        EXPECT_EQ(m_news.armed, c.armed ? 1 : 0);
        EXPECT_EQ(m_news.cancelled, c.armed ? 0 : 1);
    }
}

TEST_F(Rebuild, APrintSystemThatCannotBeAskedDoesNotCostThePrinterSelection)
{
    if (!PrivateCups::isAvailable())
        GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(startPrintServer());
    select("Q_P200", QString());
    // Taken while the server runs. After the stop CUPS is pointed at this dead socket, so the
    // question for the queues fails instead of reaching another print server on the machine.
    const QByteArray socket = m_cups.socketPath().toUtf8();
    m_cups.stop();
    cupsSetServer(socket.constData());
    dataManager()->updateLocalData();
    // A null name takes CUPS back to its default server.
    cupsSetServer(nullptr);
    // No answer is not the same as an answer without the queue: the stored name stays, and only
    // the catalogue goes without the printer for now.
    EXPECT_EQ(stored(KXPrinterQueueNamePrefKey), "Q_P200");
    EXPECT_EQ(devices(), "DEFAULT:4") << "shown without the printer until the print system answers";

    // The counterpart: the server answers again but does not list Q_GONE, so this selection is
    // dropped.
    ASSERT_TRUE(startPrintServer());
    select("Q_GONE", QString());
    dataManager()->updateLocalData();
    EXPECT_EQ(stored(KXPrinterQueueNamePrefKey), "") << "a queue the print system does not list is cleared";
}

TEST_F(Rebuild, EveryRebuildEndsInOneNotificationEvenWithoutAnyFile)
{
    // The folder is made again after its removal, so the rebuild finds it empty, not missing.
    QDir(categoryFolder()).removeRecursively();
    QDir().mkpath(categoryFolder());
    select(QString(), QString());
    // The second round shows that a rebuild which finds nothing new still sends its notification.
    // The expected total is i, counted from zero at the start of the test.
    for (int i = 1; i <= 2; ++i) {
        dataManager()->updateLocalData();
        EXPECT_EQ(m_notifications, i);
    }
    // The managers are there even with nothing read; their lists are empty and the master is null.
    EXPECT_TRUE(dataManager()->categoryInfoManager()->categoryDeviceInfoList().isEmpty());
    EXPECT_TRUE(dataManager()->categoryInfoManager()->categoryViewInfos().isEmpty());
    EXPECT_TRUE(dataManager()->appFunctionInfoManager()->appFunctionInfoList().isEmpty());
    EXPECT_FALSE(dataManager()->categoryMasterInfoManager()->masterInfo());
    EXPECT_FALSE(dataManager()->isDisplayRSS());
}

TEST_F(Rebuild, TheApplicationFilesOfTheViewsAreReadOnceFromTheirFolders)
{
    select(QString(), QString());
    dataManager()->updateLocalData();
    const auto functions = dataManager()->appFunctionInfoManager();
    QStringList read;
    for (const auto &info : functions->appFunctionInfoList())
        read << info->appID();
    // The whole list is compared, so an application file read twice would show up as a repeated
    // ID.
    EXPECT_EQ(read, (QStringList{"APP", KXSelfFunctionAppIDOnlineManual}));

    // A file of the first folder wins over the default folder's.
    m_root.write(KXFunctionInfoPath + "ONLINEMANUAL.xml", "not xml");
    dataManager()->updateLocalData();
    // The broken file is not made up for by the good one in the default folder, so the manual
    // counts as not read. APP is not affected by it.
    EXPECT_FALSE(dataManager()->appFunctionInfoManager()->isRead(KXSelfFunctionAppIDOnlineManual));
    EXPECT_TRUE(dataManager()->appFunctionInfoManager()->isRead("APP"));
}

TEST_F(Rebuild, InstalledDriversCountOnlyWithACategoryFile)
{
    if (!PrivateCups::isAvailable())
        GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(startPrintServer());
    // Only S-300 has a category file, so the other driver must be missing from the scanner list
    // below.
    setStoredList({{"S-300 ICA", false}, {"Unknown ICA", false}});
    QStringList printers;
    // 1 asks for printers and 2 for scanners. They are not bits to be combined: 3 gives an empty
    // list.
    for (const auto &driver : KXDataManager::installMorvaDriverInfos(1))
        printers << driver->driverQueueName();
    EXPECT_EQ(printers, (QStringList{"Q_M500", "Q_P200"}));
    QStringList scanners;
    for (const auto &driver : KXDataManager::installMorvaDriverInfos(2))
        scanners << driver->driverName();
    EXPECT_EQ(scanners, QStringList{"S-300 ICA"});
    EXPECT_TRUE(KXDataManager::installMorvaDriverInfos(3).isEmpty());
}
