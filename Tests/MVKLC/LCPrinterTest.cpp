#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/TestSupport/TestRoot.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Source/MVKLC/lcprinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace SimulatedPrinters;

namespace {

// Widens to a signed 64-bit number before storing, so a code with its top bit set would stay
// positive in the property list too.
QVariant code(uint32_t value)
{
    return QVariant(qlonglong(value));
}

} // namespace

// Lifetimes matter here: the TestRoot member exists before SetUp and until after TearDown, so
// printers are added only while the test's root is there. The printers are locals of the tests and
// close their ports before TearDown clears the bundle path.
class LCPrinterTest : public ::testing::Test
{
protected:
    // Has to be set before a printer is built, because open() hands the main bundle to LCPrinter,
    // which finds the port plug-in through it.
    void SetUp() override { platform::Bundle::setMainBundlePath(buildBundlePath()); }
    void TearDown() override { platform::Bundle::setMainBundlePath(QString()); }

    // Stores the description first and opens the printer afterwards, since the port plug-in works
    // from the stored files. The printer is returned even when Open failed, so that a test can
    // still ask for its last error.
    std::unique_ptr<LCPrinter> open(const QString &name, const QVariantMap &info, const QByteArray &reply,
                                    const uint32_t *locationID = nullptr)
    {
        // Kept in a local so that the pointer given to Open stays valid during the call.
        const QByteArray uri = add(name, info, reply).toUtf8();
        auto printer = std::make_unique<LCPrinter>(platform::Bundle::mainBundle());
        opened = printer->Open(locationID, uri.constData(), "Morva PX-105");
        return printer;
    }
    // A ready printer with a raw reply carrying the status text.
    std::unique_ptr<LCPrinter> withStatus(const QByteArray &text)
    {
        // The counter gives Raw1, Raw2 and so on, a new folder per printer, so the cases of a
        // table share neither reply nor call log.
        return open(QStringLiteral("Raw%1").arg(++printers), {{"DeviceID", kRawDeviceID}}, rawReply(text));
    }

    TestRoot root;
    // Result of the latest open() only; check it before opening another printer in the same test.
    bool opened = false;
    int printers = 0;
};

// The number behind STA decides: 10 and 19 open, 20 and 30 give 0x20070004, and 40 gives
// 0x20070011, as does a device ID in which no STA is found.
TEST_F(LCPrinterTest, OpenChecksTheDeviceID)
{
    struct Case
    {
        const char *what;
        QVariantMap info;
        bool opens;
        uint32_t error;
        bool udra;
    };
    // With a DeviceIDLength of 9 only "MFG:Morva" counts, so the STA behind it is out of reach and
    // the printer is refused as if it had no status. A length of 100000 is limited to what the
    // buffer holds, while -5 ends like a missing status.
    const std::vector<Case> cases = {
        {"ready, UDRA", {{"DeviceID", kReadyDeviceID}}, true, 0, true},
        {"ready, raw", {{"DeviceID", "MFG:Morva;STA:19;"}}, true, 0, false},
        {"busy", {{"DeviceID", "MFG:Morva;UDRA;STA:20;"}}, false, 0x20070004, true},
        {"busy 30", {{"DeviceID", "STA:30;"}}, false, 0x20070004, false},
        {"error", {{"DeviceID", "STA:40;"}}, false, 0x20070011, false},
        {"failed device-ID read counts as ready", {}, true, 0, true},
        {"status beyond the reported length", {{"DeviceID", "MFG:Morva;STA:10;"}, {"DeviceIDLength", 9}}, false,
         0x20070011, false},
        {"reported length beyond the buffer", {{"DeviceID", kRawDeviceID}, {"DeviceIDLength", 100000}}, true, 0, false},
        {"negative reported length", {{"DeviceID", kRawDeviceID}, {"DeviceIDLength", -5}}, false, 0x20070011, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        // A name per case keeps the call logs apart, which the puClose counts below depend on.
        const QString name = QStringLiteral("Open%1").arg(i);
        auto printer = open(name, c.info, QByteArray());
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(printer->GetLastError(), c.error);
        EXPECT_EQ(printer->isUdra(), c.udra);
        // A printer that is not ready has its port closed at once, and only once.
        EXPECT_EQ(callCount(name, "puClose"), c.opens ? 0 : 1);
        // Destroying an opened printer closes its port. For a refused printer the count stays at
        // 1, which shows that there is no second close.
        printer.reset();
        EXPECT_EQ(callCount(name, "puClose"), 1);
    }
}

TEST_F(LCPrinterTest, PortCallArguments)
{
    // Appears in the log in hexadecimal without a prefix, as 14200000 in the first line expected
    // below.
    const uint32_t location = 0x14200000;
    auto printer = open("Args", {{"DeviceID", kReadyDeviceID}}, udraReply("HRI:JP;"), &location);
    ASSERT_TRUE(opened);
    tag_LC_INK_REGION region{};
    // Brings the puRead line into the log: Open itself stops after the device ID and leaves the
    // reply to the first query.
    EXPECT_TRUE(printer->GetInkRegion(&region));
    // The puClose line comes from destroying the printer, so this has to happen before the log is
    // read.
    printer.reset();
    EXPECT_EQ(calls("Args"),
              QStringList({"puOpenPort2 14200000 usb://Morva/Args?serial=Args&interface=1 Morva PX-105 12",
                           "puDeviceID 1024", "puRead 4096 1000", "puClose"}));

    // The returned printer is dropped at the end of this statement. Only the first line of its log
    // matters, where a null location shows as NULL.
    open("NoLocation", {{"DeviceID", kReadyDeviceID}}, QByteArray());
    EXPECT_TRUE(calls("NoLocation").value(0).startsWith("puOpenPort2 NULL "));
}

TEST_F(LCPrinterTest, PortErrorsAreMapped)
{
    // A code that is not known falls back to 0x20070010, as 0x12345678 does. The port's own
    // 0x20070011 becomes 0x20070010 as well; among these cases only 0x20070013 turns into the
    // 0x20070011 that LCPrinter also uses for a bad device status.
    const std::vector<std::pair<uint32_t, uint32_t>> mapping = {
        {0, 0},
        {0x20070001, 0x20070001},
        {0x20070004, 0x20070004},
        {0x2007000A, 0x2007000A},
        {0x2007000B, 0x20070010},
        {0x2007000C, 0x20070004},
        {0x2007000D, 0x20070010},
        {0x2007000F, 0x2007000F},
        {0x20070010, 0x20070010},
        {0x20070011, 0x20070010},
        {0x20070013, 0x20070011},
        {0x12345678, 0x20070010},
    };
    for (const auto &[port, mapped] : mapping)
        EXPECT_EQ(LCPrinter::ConvertErrorCode(port), mapped) << std::hex << port;

    // At open and at the read.
    auto failedOpen = open("OpenError", {{"OpenError", code(0x2007000C)}}, QByteArray());
    EXPECT_FALSE(opened);
    EXPECT_EQ(failedOpen->GetLastError(), 0x20070004u);
    // The port opens here and only the read fails, so the mapped code shows up with the first
    // query and not at Open.
    auto failedRead = open("ReadError", {{"DeviceID", kReadyDeviceID}, {"ReadError", code(0x20070013)}}, QByteArray());
    ASSERT_TRUE(opened);
    tag_LC_INK_INFO ink{};
    EXPECT_FALSE(failedRead->GetInkInfo(&ink));
    EXPECT_EQ(failedRead->GetLastError(), 0x20070011u);
}

TEST_F(LCPrinterTest, MissingOrIncompletePortPlugIn)
{
    QTemporaryDir dir;
    // A host bundle in a temporary folder, apart from the build tree, so that its port plug-in can
    // be missing at first and incomplete later.
    const QString host = dir.filePath("Host.app");
    QDir().mkpath(host + "/Contents/MacOS");
    const QByteArray uri = add("Ready", {{"DeviceID", kReadyDeviceID}}, QByteArray()).toUtf8();

    // Built directly because the fixture's open() uses the main bundle, which does have a port
    // plug-in.
    LCPrinter missing{platform::Bundle(host)};
    EXPECT_FALSE(missing.Open(nullptr, uri.constData(), "Morva PX-105"));
    EXPECT_EQ(missing.GetLastError(), 0x20070010u);

    const QString port = host + "/Contents/PlugIns/mvkpu.plugin/Contents";
    QDir().mkpath(port + "/MacOS");
    platform::PropertyList::writeFile(port + "/Info.plist", QVariantMap{{"CFBundleExecutable", "mvkpu.so"}});
    // Asserted because both halves expect 0x20070010: without the copy the second half would pass
    // by repeating the first.
    ASSERT_TRUE(QFile::copy(MVKLC_INCOMPLETE_PORT, port + "/MacOS/mvkpu.so"));
    LCPrinter incomplete{platform::Bundle(host)};
    EXPECT_FALSE(incomplete.Open(nullptr, uri.constData(), "Morva PX-105"));
    EXPECT_EQ(incomplete.GetLastError(), 0x20070010u);
    // Neither attempt got as far as a port call, or puOpenPort2 would be in the log.
    EXPECT_TRUE(calls("Ready").isEmpty());
}

TEST_F(LCPrinterTest, RawReplies)
{
    struct Case
    {
        const char *what;
        QByteArray reply;
        QVariantMap info;
        bool ok;
        const char *region;
        uint32_t error;
    };
    // A length larger than the bytes read or below 2 makes a broken reply and sets 0x20070010. A
    // reply without text, from length 2 or a negative read count, is no error: the region is just
    // not found and the last error stays 0.
    const std::vector<Case> cases = {
        // L = 10 counts itself: the text is the 8 bytes "HRI:JP;A", the rest is not read.
        {"length 10 over 11 bytes", QByteArray("\x00\x0AHRI:JP;ABPDR:US;", 18), {}, true, "JP", 0},
        {"length 0xFFFF over 10 bytes", QByteArray("\xFF\xFFHRI:JP;A", 10), {}, false, "", 0x20070010},
        {"length below 2", QByteArray("\x00\x01HRI:JP;", 9), {}, false, "", 0x20070010},
        {"a single byte", QByteArray("\x00", 1), {}, false, "", 0x20070010},
        {"length 2: empty text", QByteArray("\x00\x02HRI:JP;", 9), {}, false, "", 0},
        {"port reports more than the buffer", QByteArray("\x00\x09HRI:JP;", 9), {{"ReadLength", 100000}}, true, "JP", 0},
        {"port reports a negative length", QByteArray("\x00\x09HRI:JP;", 9), {{"ReadLength", -1}}, false, "", 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        QVariantMap info = c.info;
        // This device ID lacks UDRA, so LCPrinter takes the reply as a length followed by text.
        info.insert("DeviceID", kRawDeviceID);
        auto printer = open(QStringLiteral("RawReply%1").arg(i), info, c.reply);
        ASSERT_TRUE(opened);
        tag_LC_INK_REGION region{};
        EXPECT_EQ(printer->GetInkRegion(&region), c.ok);
        EXPECT_STREQ(region.szInkRegion, c.region);
        // Checked before the second query so that it tells of the first one only.
        EXPECT_EQ(printer->GetLastError(), c.error);
        tag_LC_PRINTER_REGION printerRegion{};
        // In the first case PDR:US; stands behind the 10 bytes that count, so finding it would
        // mean that the length was ignored. The other replies hold no PDR field.
        EXPECT_FALSE(printer->GetPrinterRegion(&printerRegion));
    }
}

TEST_F(LCPrinterTest, UdraReplies)
{
    struct Case
    {
        const char *what;
        QByteArray reply;
        QVariantMap info;
        bool ok;
    };
    const QByteArray status = "HRI:JP;";
    // Name, response and service type must match, while the operation may be a leading part of
    // GetStatusResponse but not longer than it. Empty read data is an error in this form, although
    // the raw form accepts an empty text with the last error at 0.
    const std::vector<Case> cases = {
        {"as a printer answers", udraReply(status), {}, true},
        {"operation a leading part", udraReply(status, "GetStatus"), {}, true},
        {"operation longer", udraReply(status, "GetStatusResponseX"), {}, false},
        {"other name", udraReply(status, "GetStatusResponse", "KSVQx"), {}, false},
        {"response not OK", udraReply(status, "GetStatusResponse", "KSVQe", "NG"), {}, false},
        {"other service", udraReply(status, "GetStatusResponse", "KSVQe", "OK", "scan"), {}, false},
        {"empty read data", udraReply(""), {}, false},
        {"not XML", "HRI:JP;", {}, false},
        {"port reports more than the buffer", udraReply(status), {{"ReadLength", 100000}}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        QVariantMap info = c.info;
        info.insert("DeviceID", kReadyDeviceID);
        auto printer = open(QStringLiteral("Udra%1").arg(i), info, c.reply);
        ASSERT_TRUE(opened);
        tag_LC_INK_REGION region{};
        EXPECT_EQ(printer->GetInkRegion(&region), c.ok);
        EXPECT_STREQ(region.szInkRegion, c.ok ? "JP" : "");
        EXPECT_EQ(printer->GetLastError(), c.ok ? 0u : 0x20070010u);
    }
}

TEST_F(LCPrinterTest, OneReadPerHandle)
{
    // One reply holds both fields, so a single puRead serves both queries. The count is
    // hexadecimal: 0x64 is 100.
    auto printer = open("Once", {{"DeviceID", kReadyDeviceID}}, udraReply("HRI:JP;DSI:01,64,/;"));
    ASSERT_TRUE(opened);
    tag_LC_INK_REGION region{};
    int32_t count = -1;
    EXPECT_TRUE(printer->GetInkRegion(&region));
    EXPECT_TRUE(printer->GetDuplexPrintCount(1, &count));
    EXPECT_EQ(count, 100);
    EXPECT_EQ(callCount("Once", "puRead"), 1);

    // Nothing read: the query answers as for a missing field and the next one reads again.
    auto empty = open("Empty", {{"DeviceID", kReadyDeviceID}}, QByteArray());
    ASSERT_TRUE(opened);
    EXPECT_FALSE(empty->GetInkRegion(&region));
    EXPECT_EQ(empty->GetLastError(), 0u);
    tag_LC_INK_INFO ink{};
    EXPECT_FALSE(empty->GetInkInfo(&ink));
    // The two queries differ on a missing field: the region leaves the error at 0 and the ink
    // state sets 0x20070010. The two reads counted next show that an empty result is not kept.
    EXPECT_EQ(empty->GetLastError(), 0x20070010u);
    EXPECT_EQ(callCount("Empty", "puRead"), 2);

    // A closed printer reads nothing.
    auto closed = open("Closed", {{"DeviceID", kReadyDeviceID}}, udraReply("HRI:JP;"));
    closed->Close();
    // The region variable was used for the printers above, so only the return value counts here.
    EXPECT_FALSE(closed->GetInkRegion(&region));
    EXPECT_EQ(callCount("Closed", "puRead"), 0);
}

// TCA holds pairs of a name and a state. In these cases a DC among AC states gives 0, a state that
// is neither, such as CE or UD, gives 2, and AC alone gives 1. BK,AC,CY fails because the list
// ends before CY has a state.
TEST_F(LCPrinterTest, InkStates)
{
    struct Case
    {
        QByteArray text;
        bool ok;
        uint32_t state;
    };
    // Each "/," uses up one step, so after 20 of them the DC behind is not reached and the answer
    // is 1, the same as for AC alone.
    const QByteArray separators = QByteArray("/,").repeated(20);
    const std::vector<Case> cases = {
        {"TCA:BK,AC,/,CY,AC,MG,DC,YE,AC;", true, 0},
        {"TCA:BK,AC,CY,CE;", true, 2},
        {"TCA:BK,AC,CY,AC;", true, 1},
        {"TCA:BK,AC,CY;", false, 0},
        {"HRI:JP;TCA:BK,UD;", true, 2},
        {"TCA:BK,,CY,DC;", true, 0},  // an empty state goes on
        {"TCA:BK,A;", true, 1},       // a leading part of "AC"
        {"TCA:BK,D;", true, 0},       // a leading part of "DC"
        {"TCA:BK,ACX;", true, 2},
        {"TCA:BK,AC", false, 0},      // no ";"
        {"HRI:JP;", false, 0},
        {"TCA:" + separators + "BK,DC;", true, 1}, // 20 steps, then stop
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        auto printer = withStatus(c.text);
        // 99 is none of the expected states, so a query that succeeds without writing the state is
        // caught.
        tag_LC_INK_INFO ink{99};
        EXPECT_EQ(printer->GetInkInfo(&ink), c.ok);
        if (c.ok) {
            EXPECT_EQ(ink.dwInkState, c.state);
        }
        EXPECT_EQ(printer->GetLastError(), c.ok ? 0u : 0x20070010u);
    }
}

TEST_F(LCPrinterTest, PrintCounters)
{
    struct Case
    {
        QByteArray text;
        uint32_t type;
        bool ok;
        int32_t count;
        uint32_t error;
    };
    // Codes and counts are hexadecimal: 0x21 is 33 with 0x1F4 = 500, and 0x31 is 49 with 0x3E8 =
    // 1000.
    const QByteArray list = "DSI:/,21,1F4,31,3E8,/;";
    // Up to type 15 the code type + 0x20 fits too: 15 + 32 = 47 = 0x2F. Type 16 is past that
    // limit, so code 0x30 = 48 does not answer it. Running out of the list gives false with count
    // 0, while using up 15 steps gives true with count 0; neither sets an error. FFFFFFFF fills 32
    // bits and reads as -1.
    const std::vector<Case> cases = {
        {list, 1, true, 500, 0},  // code 0x21 answers type 1
        {list, 49, true, 1000, 0},
        {list, 33, true, 500, 0},
        {list, 2, false, 0, 0},   // no match before the list runs out of ","
        {list, 17, false, 0, 0},  // above 15 only the code itself
        {"DSI:2F,12C,/;", 15, true, 300, 0},
        {"DSI:30,12C,/;", 16, false, 0, 0},
        {"DSI:0x02,0xA,/;", 2, true, 10, 0},
        {"DSI:01,FFFFFFFF,/;", 1, true, -1, 0},
        {"DSI:01,64", 1, false, 0, 0x20070010},
        {"TCA:BK,AC;", 1, false, 0, 0x20070010},
        {"DSI:" + QByteArray("/,").repeated(15) + "01,64,/;", 1, true, 0, 0}, // 15 steps: count 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData() + std::string(" type ") + std::to_string(c.type));
        auto printer = withStatus(c.text);
        // 77 shows whether the count was written: when the last error is 0, even a refused query
        // must have put 0 there.
        int32_t count = 77;
        EXPECT_EQ(printer->GetDuplexPrintCount(c.type, &count), c.ok);
        if (c.error == 0) {
            EXPECT_EQ(count, c.count);
        }
        EXPECT_EQ(printer->GetLastError(), c.error);
    }
}

TEST_F(LCPrinterTest, Regions)
{
    struct Case
    {
        QByteArray text;
        bool inkOk;
        const char *ink;
        bool printerOk;
        const char *printer;
    };
    // At most 7 characters of a region are kept, so ABCDEFGHIJ arrives as ABCDEFG. An empty
    // region, as in PDR:;, counts as found, but a field without its closing ";" counts as missing.
    const std::vector<Case> cases = {
        {"HRI:JP;PDR:US;", true, "JP", true, "US"},
        {"HRI:ABCDEFGHIJ;PDR:;", true, "ABCDEFG", true, ""},
        {"HRI:JP", false, "", false, ""},
        {"TCA:BK,AC;", false, "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        auto printer = withStatus(c.text);
        tag_LC_INK_REGION ink{};
        tag_LC_PRINTER_REGION region{};
        EXPECT_EQ(printer->GetInkRegion(&ink), c.inkOk);
        EXPECT_STREQ(ink.szInkRegion, c.ink);
        EXPECT_EQ(printer->GetPrinterRegion(&region), c.printerOk);
        EXPECT_STREQ(region.szPrinterRegion, c.printer);
        // A missing region leaves the last error alone.
        EXPECT_EQ(printer->GetLastError(), 0u);
    }
}

TEST(LCPrinterDemo, SimulatedPrintersOfTheDemo)
{
    // The demo root is only read: its printers log no calls.
    TestRoot root;
    // Set after TestRoot is built, so the demo folder is the root in force while the printers
    // below are opened.
    qputenv("VANTO_SYSTEM_ROOT", qgetenv("VANTO_SOURCE_DIR") + "/Demo/root");
    platform::Bundle::setMainBundlePath(buildBundlePath());
    struct Case
    {
        const char *uri;
        bool opens;
        uint32_t error;
    };
    // One printer for each way Open can judge a status: ready, 0x20070004 and 0x20070011.
    const std::vector<Case> cases = {{"usb://Morva/PX-105?serial=DEMO0105&interface=1", true, 0},
                                     {"usb://Morva/PX-205?serial=DEMO0205&interface=1", false, 0x20070004},
                                     {"usb://Morva/PX-305?serial=DEMO0305&interface=1", false, 0x20070011}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uri);
        LCPrinter printer(platform::Bundle::mainBundle());
        EXPECT_EQ(printer.Open(nullptr, c.uri, "Morva PX-105"), c.opens);
        EXPECT_EQ(printer.GetLastError(), c.error);
        if (!c.opens)
            continue;
        tag_LC_INK_INFO ink{};
        tag_LC_INK_REGION region{};
        EXPECT_TRUE(printer.GetInkInfo(&ink));
        EXPECT_EQ(ink.dwInkState, 1u);
        EXPECT_TRUE(printer.GetInkRegion(&region));
        EXPECT_STREQ(region.szInkRegion, "JP");
        // What the eco monitor shows: printing, copying and other pages saved.
        int32_t counts[6] = {};
        // The types form pairs 48 apart: 1 and 49, 2 and 50, 15 and 63. So counts[i + 3] belongs
        // to counts[i] in the differences below.
        const uint32_t types[6] = {1, 2, 15, 49, 50, 63};
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(printer.GetDuplexPrintCount(types[i], &counts[i])) << types[i];
        EXPECT_EQ(counts[3] - counts[0], 1000);
        EXPECT_EQ(counts[4] - counts[1], 400);
        EXPECT_EQ(counts[5] - counts[2], 200);
    }
    // There is no fixture here to reset the path. The checks above are EXPECT ones, which carry on
    // after a failure, so this line is still reached.
    platform::Bundle::setMainBundlePath(QString());
}
