#include "Tests/LaunchManager/LaunchFixture.h"

#include "Define/KXDefine.h"
#include "DeviceUtility/KXDeviceUtility.h"
#include "Devices/KXInstallInfoManager.h"

#include "Platform/EventRecord.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXShareDefine.h"
#include "Platform/Bundle.h"
#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/Process/ProcessFixture.h"
#include "Tests/TestSupport/EventLoopWait.h"
#include "Tests/TestSupport/PrivateCups.h"
#include "Tests/TestSupport/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <signal.h>

using platform::EventRecord;
using platform::fourCharCode;

namespace {

// Written as seen from inside the test root; m_root.path() turns it into the real location.
const QString kUtility = KXDeviceUtility::PrinterUtilityPath;

// Makes a printer description from the shared template. A null utility path leaves the attribute
// out, while an empty but non-null one would write an attribute with an empty value.
QByteArray ppd(const QString &fileVersion, const QString &utilityPath)
{
    QByteArray text = PrivateCups::ppdText("Morva RZ-MX520", {});
    // Matches the template's version line exactly. If the template's wording changes, nothing is
    // replaced and no error is raised, and every queue then has version 1.0.
    text.replace("*FileVersion: \"1.0\"", "*FileVersion: \"" + fileVersion.toUtf8() + "\"");
    if (!utilityPath.isNull())
        text += "*APPrinterUtilityPath: \"" + utilityPath.toUtf8() + "\"\n";
    return text;
}

} // namespace

// The selected queue's utility on a private print server; the fixed utility exists under the root.
class DeviceUtilityFixture : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        // Skipping in SetUp keeps the test body from running, so the tests can count on a started
        // server.
        if (!PrivateCups::isAvailable())
            GTEST_SKIP() << "cupsd is not installed";
        ASSERT_TRUE(m_cups.start()) << qPrintable(m_cups.errorString());
        // CUPS refuses a device address whose scheme has no backend, so these two must exist
        // before queues with such addresses are added.
        ASSERT_TRUE(m_cups.addBackend("bluetooth") && m_cups.addBackend("ipp"));
        // A program is at the fixed path from the start. A test that needs it missing or replaced
        // removes the folder first.
        m_fixed = executable(kUtility + "/Contents/MacOS/Utility");
    }

    // A queue whose printer description has the driver version and utility path.
    void addQueue(const QString &name, const QString &uri, const QString &fileVersion,
                  const QString &utilityPath = QString())
    {
        const QString file = m_bundle.filePath(name + ".ppd");
        QFile out(file);
        // A failed assertion leaves only this helper, not the test that called it, so the queue is
        // then missing in the checks that follow.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ppd(fileVersion, utilityPath));
        // Closing writes out the buffered text before lpadmin, a separate process, reads the file.
        out.close();
        ASSERT_TRUE(m_cups.lpadmin({"-p", name, "-E", "-v", uri, "-P", file})) << qPrintable(m_cups.errorString());
    }
    // Sets the system version by writing the property list under the test root. It can be called
    // repeatedly, as each table row does.
    void setSystemVersion(const char *version)
    {
        m_root.write("/System/Library/CoreServices/SystemVersion.plist",
                     platform::PropertyList::toXml(QVariantMap{{"ProductVersion", version}}));
    }

    PrivateCups m_cups;
    QString m_fixed;
};

// Scheme, system version, driver version, the description's path (bidi marks, foreign folders)
// and missing files.
TEST_F(DeviceUtilityFixture, UtilityPathTable)
{
    // The only program that exists besides the fixed one, so an alert in the table also shows that
    // there was no fallback to the fixed path.
    executable("/Library/Printers/Morva/New/Utility.app/Contents/MacOS/Utility");
    const QString newUtility = m_root.path("/Library/Printers/Morva/New/Utility.app");
    const QString fixed = m_root.path(kUtility);
    addQueue("usb_old", "usb://Morva/RZ?serial=1", "3.20.0");
    // Bidi control characters surround the end of this path. The expected path has none, so they
    // must be dropped before the program is looked up.
    addQueue("usb_new", "usb://Morva/RZ?serial=2", "10.2.1", QString::fromUtf8("/Library/Printers/Morva/\u202dNew/Utility.app\u202c"));
    // Names an existing utility but still gets the fixed one, because version 9 is below 10.
    // Compared as text, "9.80" would come after "10.2.1", so the numbers matter.
    addQueue("net_nine", "morvarznetwork://10.0.0.2", "9.80", "/Library/Printers/Morva/New/Utility.app");
    addQueue("bt_new_none", "bluetooth://00:11", "10.0.0");
    addQueue("dqnp_foreign", "dqnp://printer", "10.1.0", "/Library/Printers/Other/Utility.app");
    // Begins with the accepted folder, but the three steps up lead to /tmp/X.app, outside it.
    addQueue("dqnp_escape", "dqnp://printer2", "10.1.0", "/Library/Printers/Morva/../../../tmp/X.app");
    // Inside the accepted folder but never created. The expected result is the alert, not the
    // fixed utility.
    addQueue("usb_missing", "usb://Morva/RZ?serial=3", "11.0.0", "/Library/Printers/Morva/Gone.app");
    addQueue("ipp", "ipp://printer.example/ipp", "10.2.1", "/Library/Printers/Morva/New/Utility.app");

    // A null log means that nothing may happen at all, neither a utility nor an alert. Only the
    // ipp queue expects this, although its description names a utility that exists.
    struct Case { const char *queue; const char *system; QString log; };
    const Case cases[] = {
        {"usb_old", "10.8.2", "utility " + fixed},
        {"usb_new", "10.8.2", "utility " + newUtility},
        {"usb_new", "10.4.11", "utility " + fixed},
        {"net_nine", "10.8.2", "utility " + fixed},
        {"bt_new_none", "10.8.2", "alert LOCAL0101"},
        {"dqnp_foreign", "10.8.2", "alert LOCAL0101"},
        {"dqnp_escape", "10.8.2", "alert LOCAL0101"},
        {"usb_missing", "10.8.2", "alert LOCAL0101"},
        {"ipp", "10.8.2", QString()},
        {"unknown", "10.8.2", "alert LOCAL0101"},
        {"", "10.8.2", "alert LOCAL0101"},
    };
    for (const Case &c : cases) {
        m_services.log.clear();
        setSystemVersion(c.system);
        // The launch takes its queue from this preference. The last two rows cover a queue the
        // server does not know and no queue at all.
        setDefault(KXPrinterQueueNamePrefKey, QString::fromLatin1(c.queue));
        const bool opened = KXDeviceUtility(&m_services).launchDeviceUtility("111");
        EXPECT_EQ(m_services.log, c.log.isNull() ? QStringList() : QStringList(c.log)) << c.queue << " " << c.system;
        // The result must agree with the log: true only where a utility was opened, false for an
        // alert and for silence.
        EXPECT_EQ(opened, c.log.startsWith("utility")) << c.queue;
    }
    EXPECT_FALSE(KXDeviceUtility(&m_services).launchDeviceUtility("121"));

    // The fixed path serves only a queue of the print system.
    QDir(fixed).removeRecursively();
    // Same queue as the first row, which opened the fixed utility; with that folder gone the
    // result is the alert.
    m_services.log.clear();
    setDefault(KXPrinterQueueNamePrefKey, "usb_old");
    EXPECT_FALSE(KXDeviceUtility(&m_services).launchDeviceUtility("211"));
    EXPECT_EQ(m_services.log, QStringList("alert LOCAL0101"));
}

// The stand-in utility, started at its fixed path, receives the record of the queue.
TEST_F(DeviceUtilityFixture, RequestReachesTheUtility)
{
    PrivateRuntime runtime;
    const QString recordFile = runtime.path() + "/requests.jsonl";
    // Set in the test's own process, so the program started later inherits it and knows where to
    // write.
    qputenv("PRINTER_UTILITY_RECORD_FILE", recordFile.toUtf8());
    QDir(m_root.path(kUtility)).removeRecursively();
    copyTree(QStringLiteral(VANTO_PRINTER_UTILITY_APP), m_root.path(kUtility));
    // The escaped space and the ampersand must reach the utility unchanged; the second field is
    // compared with this exact text.
    const QString uri = QStringLiteral("usb://Morva/RZ%20MX520?serial=A1&interface=1");
    addQueue("Morva_RZ_MX520", uri, "3.20.0");
    setDefault(KXPrinterQueueNamePrefKey, "Morva_RZ_MX520");
    m_services.devices = {device("RZ-MX520", 1)};
    // Makes the services really start the program instead of only logging it.
    m_services.startPrograms = true;
    m_services.functions.insert("self", {1, {}, {}, 0});

    m_manager.launchAppWithAppID("self", "211", KXLauncherButtonType);
    // The number after "mark" goes with the button type: 2 for the launcher button here, 1 for the
    // menu button in ScannerUtilityBranch.
    EXPECT_EQ(m_services.log.last(), "mark 2 self 211");

    QJsonObject line;
    // The program writes its record in its own time. A missing file, or a line not yet complete,
    // parses to an empty object and counts as "not yet", so the check is repeated until the limit.
    ASSERT_TRUE(spinUntil([&] {
        QFile file(recordFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        line = QJsonDocument::fromJson(file.readLine()).object();
        return !line.isEmpty();
    }, 20000));
    ::kill(pid_t(line["pid"].toInteger()), SIGTERM);
    // Otherwise programs started by later tests in this process would inherit the variable.
    qunsetenv("PRINTER_UTILITY_RECORD_FILE");

    const QJsonArray fields = line["fields"].toArray();
    // Guards the indexed access below; the fields are also expected in a fixed order.
    ASSERT_EQ(fields.size(), 4);
    // Compares one field by key, type and raw bytes. The data is base64 in the record, so zero
    // bytes survive the JSON.
    const auto field = [&](int i, const char *key, const char *type, const QByteArray &data) {
        EXPECT_EQ(fields[i]["key"].toString(), key);
        EXPECT_EQ(fields[i]["type"].toString(), type) << key;
        EXPECT_EQ(QByteArray::fromBase64(fields[i]["data"].toString().toLatin1()), data) << key;
    };
    // The name has 14 characters, and length 15 takes in the closing zero byte that the utility
    // receives as well. The address below gets its zero byte appended for the same reason.
    field(0, "QueN", "utf8", QByteArray("Morva_RZ_MX520", 15));
    field(1, "DevU", "utf8", uri.toUtf8() + '\0');
    field(2, "SenA", "type", "VMEN");
    field(3, "ReqT", "type", "APWR");
}

// A printer or scanner device of "111" and "211": the printer utility, else the scanner utility
// with its option.
TEST_F(LaunchFixture, ScannerUtilityBranch)
{
    const QString scanner = executable("/Applications/Morva/RZ Scan Utility.app");
    // The scanner utility is found through the installed-applications list, so the list must be
    // written and read into the shared manager before the first launch.
    m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{{"Applications", QVariantMap{
        {"RZ Scan Utility", QVariantMap{{"AppPath", "/Applications/Morva/RZ Scan Utility.app"}}}}}}));
    KXInstallInfoManager::sharedManager()->readFromPath(KXAppInfoFilePath);
    // The quotes in the name show the escaping: each one must arrive with a backslash, so that it
    // does not end the -d value early.
    setDefault(KXScannerSettingPrefKey, "RZ \"Scan\"");
    m_services.functions.insert("self", {1, {}, {}, 0});
    // Clears the log first, so the returned list holds the lines of this one launch.
    const auto run = [&](const QString &funcID) {
        m_services.log.clear();
        m_manager.launchAppWithAppID("self", funcID, KXMenuButtonType);
        return m_services.log;
    };

    m_services.devices = {device("S1", 2)};
    // Only a scanner is present, so nothing is asked. The function ID picks the last option:
    // "Silent" for 111 and "AutoPower" for 211.
    EXPECT_EQ(run("111"), QStringList({"launch " + scanner + " -f=\"VM\" -d=\"RZ \\\"Scan\\\"\" -o=\"Silent\"",
                                       "mark 1 self 111"}));
    EXPECT_EQ(run("211"), QStringList({"launch " + scanner + " -f=\"VM\" -d=\"RZ \\\"Scan\\\"\" -o=\"AutoPower\"",
                                       "mark 1 self 211"}));
    QFile::remove(scanner);
    // With the program gone there is no launch line, yet the function is still marked and no alert
    // is logged.
    EXPECT_EQ(run("211"), QStringList({"mark 1 self 211"}));

    m_services.devices.clear();
    // Without devices the launch ends in the alert, and the function is not marked.
    EXPECT_EQ(run("111"), QStringList({"launchAlert"}));
    m_services.devices = {device("P1", 1), device("S1", 2)};
    // An index of -1 stands for a cancelled choice. The launch then ends quietly, with neither an
    // alert nor a mark.
    m_services.chooseIndex = -1;
    EXPECT_EQ(run("111"), QStringList({"choose 2"}));
    // A printer without a selected queue has no device URI.
    m_services.chooseIndex = 0;
    EXPECT_EQ(run("111"), QStringList({"choose 2", "alert LOCAL0101"}));
}

// The region per queue: a former queue's cache dropped, "0" leaving the cache alone, the cached
// region offered when the printer cannot be read.
TEST_F(LaunchFixture, InkRegionCacheTable)
{
    // A null read stands for a printer that cannot be read, a null answer for a null string, and
    // null cache fields for missing preferences. The last field tells whether the user had to be
    // asked about the cached region.
    struct Case { const char *name; const char *queue; const char *read; bool useCached; const char *answer;
                  const char *cachedQueue; const char *cachedRegion; bool asked; };
    // In order: each row starts from the cache the rows before left.
    const Case cases[] = {
        {"no queue", "", "EU", true, nullptr, nullptr, nullptr, false},
        {"nothing cached", "Q1", nullptr, true, nullptr, nullptr, nullptr, false},
        {"good read", "Q1", "EU", true, "EU", "Q1", "EU", false},
        {"zero", "Q1", "0", true, "0", "Q1", "EU", false},
        {"unreachable, cache used", "Q1", nullptr, true, "EU", "Q1", "EU", true},
        {"unreachable, cache refused", "Q1", nullptr, false, nullptr, "Q1", "EU", true},
        {"other queue drops the cache", "Q2", nullptr, true, nullptr, nullptr, nullptr, false},
        {"other queue's read", "Q2", "JP", true, "JP", "Q2", "JP", false},
    };
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    for (const Case &c : cases) {
        m_services.log.clear();
        setDefault(KXPrinterQueueNamePrefKey, QString::fromLatin1(c.queue));
        m_services.inkRegion = c.read ? QString::fromLatin1(c.read) : QString();
        m_services.useCachedInkRegion = c.useCached;
        const QString answer = m_manager.inkRegionString();
        EXPECT_EQ(answer, c.answer ? QString::fromLatin1(c.answer) : QString()) << c.name;
        // Needed besides the comparison above, because Qt treats a null and an empty string as
        // equal.
        EXPECT_EQ(answer.isNull(), !c.answer) << c.name;
        EXPECT_EQ(defaults.stringForKey(KXAboutInkPrinterQueueNamePrefKey), QString::fromLatin1(c.cachedQueue)) << c.name;
        EXPECT_EQ(defaults.stringForKey(KXAboutInkRegionPrefKey), QString::fromLatin1(c.cachedRegion)) << c.name;
        EXPECT_EQ(m_services.log.contains("askCached"), c.asked) << c.name;
    }
    // Without the plug-in in the main bundle nothing can be read.
    EXPECT_TRUE(KXDeviceUtility::inkRegionFromDevice("Q1").isNull());
}

// Besides the round trip, it fixes how values are stored: a four-character code takes exactly its
// four bytes, while a text gets a closing zero byte, so "Q" becomes two bytes.
TEST(EventRecord, RoundTripAndMalformedRecords)
{
    const EventRecord record = KXDeviceUtility::printerUtilityRequest("Q", "usb://x", fourCharCode("SLMD"));
    const platform::EventDescriptor descriptor = record.toDescriptor();
    EXPECT_EQ(descriptor.descriptorType(), platform::typeAERecord);
    EXPECT_EQ(EventRecord::fromDescriptor(descriptor), record);
    EXPECT_EQ(record.descriptorForKeyword(fourCharCode("ReqT")).data(), "SLMD");
    EXPECT_EQ(record.descriptorForKeyword(fourCharCode("QueN")).data(), QByteArray("Q", 2));

    const QByteArray bytes = descriptor.data();
    QByteArray tooMany = bytes;
    // Claims one field more than the limit while the rest of the bytes stay as they were.
    tooMany[3] = char(EventRecord::MaximumFields + 1);
    // Covers empty data, a cut header, one byte too few and one byte too many. A reader must use
    // up the data exactly and refuse leftovers.
    const QList<QByteArray> malformed = {QByteArray(), bytes.left(3), bytes.left(bytes.size() - 1), bytes + 'x',
                                         QByteArray::fromHex("00000001000000000000000000000010"), tooMany};
    for (const QByteArray &data : malformed)
        EXPECT_FALSE(EventRecord::fromDescriptor(platform::EventDescriptor(platform::typeAERecord, data))) << data.toHex().constData();
    // These bytes are a valid record; only the descriptor type is wrong, and that alone must lead
    // to refusal.
    EXPECT_FALSE(EventRecord::fromDescriptor(platform::EventDescriptor(platform::typeChar, bytes)));
}

// The stand-in scanner utility, started from the installed-applications list, receives the option
// with the scanner's name inside its quotes.
TEST_F(LaunchFixture, ScannerOptionReachesTheUtility)
{
    PrivateRuntime runtime;
    const QString recordFile = runtime.path() + "/options.jsonl";
    qputenv("SCAN_UTILITY_RECORD_FILE", recordFile.toUtf8());
    copyTree(QStringLiteral(VANTO_SCAN_UTILITY_APP), m_root.path("/Applications/Morva/RZ Scan Utility.app"));
    m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{{"Applications", QVariantMap{
        {"RZ Scan Utility", QVariantMap{{"AppPath", "/Applications/Morva/RZ Scan Utility.app"}}}}}}));
    KXInstallInfoManager::sharedManager()->readFromPath(KXAppInfoFilePath);
    // Differs from the device's name "S30" on purpose: the -d value comes from this preference,
    // not from the device.
    setDefault(KXScannerSettingPrefKey, "RZ-S30 \"Office\"");
    m_services.devices = {device("S30", 2)};
    m_services.startPrograms = true;
    m_services.functions.insert("self", {1, {}, {}, 0});

    m_manager.launchAppWithAppID("self", "111", KXLauncherButtonType);

    QJsonObject line;
    // Waits for the program's line just as RequestReachesTheUtility does, and must succeed before
    // the process ID in it is used.
    ASSERT_TRUE(spinUntil([&] {
        QFile file(recordFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        line = QJsonDocument::fromJson(file.readLine()).object();
        return !line.isEmpty();
    }, 20000));
    ::kill(pid_t(line["pid"].toInteger()), SIGTERM);
    qunsetenv("SCAN_UTILITY_RECORD_FILE");
    EXPECT_EQ(line["option"].toString(), "-f=\"VM\" -d=\"RZ-S30 \\\"Office\\\"\" -o=\"Silent\"");
}

// One read through the printer information plug-in of the build's bundle and the stand-in port.
TEST_F(DeviceUtilityFixture, InkRegionReadThroughThePlugIn)
{
    // The plug-in is looked up in the main bundle, so this must come before the read;
    // InkRegionCacheTable shows that the result is null without it.
    platform::Bundle::setMainBundlePath(SimulatedPrinters::buildBundlePath());
    // The simulated printer's reply carries the region in its HRI entry, here US, which is the
    // value the read must return.
    const QString uri = SimulatedPrinters::add("Ink", {{"DeviceID", SimulatedPrinters::kReadyDeviceID}},
                                               SimulatedPrinters::udraReply("HRI:US;DSI:/,01,0A,31,1E,/;"));
    ASSERT_TRUE(m_cups.addQueue("Morva_Ink", uri, "Morva PX-105")) << qPrintable(m_cups.errorString());
    EXPECT_EQ(KXDeviceUtility::inkRegionFromDevice("Morva_Ink"), "US");
    // The port must be closed exactly once for the single successful read.
    EXPECT_EQ(SimulatedPrinters::callCount("Ink", "puClose"), 1);
    EXPECT_TRUE(KXDeviceUtility::inkRegionFromDevice("Morva_Unknown").isNull());
    EXPECT_TRUE(KXDeviceUtility::inkRegionFromDevice(QString()).isNull());
}
