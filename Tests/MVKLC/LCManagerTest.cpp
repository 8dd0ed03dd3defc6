/*
 * Tests the printer manager from queue name to port plug-in, with a private print server holding
 * the queues and simulated printers answering behind them. A test adds a queue, opens it through
 * LCManager, asks its questions and then compares results, the manager's last error and the
 * recorded port calls. The controller's lookups by device URI and USB location are tested apart,
 * mostly on plain data without a server.
 */
#include "Tests/TestSupport/PrivateCups.h"
#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/TestSupport/TestRoot.h"

#include "Platform/Bundle.h"
#include "Source/MVKLC/LCManager.h"
#include "Source/MVKLC/LCPrinterController.h"

#include <gtest/gtest.h>

using namespace SimulatedPrinters;

namespace {

// The DSI part holds pairs of type and count in hexadecimal: 0F,12C is type 15 with 300, and
// 3F,BB8 is type 63 with 3000. HRI and PDR carry the ink and printer regions that the queries
// below expect.
const QByteArray kStatus = "TCA:BK,AC,CY,AC,MG,AC,YE,AC;HRI:JP;PDR:EU;"
                           "DSI:/,01,64,02,C8,0F,12C,/,31,3E8,32,7D0,3F,BB8,/;";

} // namespace

class LCManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without cupsd the tests are skipped, not failed; a skip in SetUp keeps the test body
        // from running.
        if (!PrivateCups::isAvailable())
            GTEST_SKIP() << "cupsd is not installed";
        ASSERT_TRUE(cups.start()) << qPrintable(cups.errorString());
        platform::Bundle::setMainBundlePath(buildBundlePath());
    }
    // The bundle path is a setting of the whole process, so it is cleared for the tests that
    // follow.
    void TearDown() override { platform::Bundle::setMainBundlePath(QString()); }

    // A queue of the print server for a simulated printer.
    void addQueue(const QString &name, const QVariantMap &info, const QByteArray &reply)
    {
        // Registering the simulated printer yields the device URI that the queue is then given,
        // which ties the two together.
        ASSERT_TRUE(cups.addQueue(name, add(name, info, reply), "Morva PX-105")) << qPrintable(cups.errorString());
    }

    // Members are destroyed in reverse order, so the print server goes before the test root.
    TestRoot root;
    PrivateCups cups;
};

// Opening an unknown queue returns null but sets no error, whereas using a null handle sets
// 0x2007000A.
TEST_F(LCManagerTest, UnknownQueue)
{
    LCManager manager;
    EXPECT_EQ(manager.LCOpenPrinter("Nowhere"), nullptr);
    EXPECT_EQ(manager.LCGetLastError(), 0u);
    tag_LC_INK_REGION region{};
    EXPECT_FALSE(manager.LCGetInkRegion(nullptr, &region));
    EXPECT_EQ(manager.LCGetLastError(), 0x2007000Au);

    // The error is left as it was; closing a nil handle fails.
    manager.LCSetLastError(0x20070002);
    EXPECT_EQ(manager.LCOpenPrinter(QString()), nullptr);
    EXPECT_EQ(manager.LCGetLastError(), 0x20070002u);
    EXPECT_FALSE(manager.LCClosePrinter(nullptr));
    EXPECT_EQ(manager.LCGetLastError(), 0x2007000Au);
}

// All queries are answered from one reading of the status: nine questions here, yet puRead is
// recorded once.
TEST_F(LCManagerTest, QueriesOfAnOpenPrinter)
{
    addQueue("Ready", {{"DeviceID", kReadyDeviceID}}, udraReply(kStatus));
    LCManager manager;
    void *printer = manager.LCOpenPrinter("Ready");
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(manager.LCGetLastError(), 0u);

    tag_LC_INK_INFO ink{};
    tag_LC_INK_REGION inkRegion{};
    tag_LC_PRINTER_REGION printerRegion{};
    EXPECT_TRUE(manager.LCGetInkInfo(printer, &ink));
    EXPECT_EQ(ink.dwInkState, 1u);
    EXPECT_TRUE(manager.LCGetInkRegion(printer, &inkRegion));
    EXPECT_STREQ(inkRegion.szInkRegion, "JP");
    EXPECT_TRUE(manager.LCGetPrinterRegion(printer, &printerRegion));
    EXPECT_STREQ(printerRegion.szPrinterRegion, "EU");
    // The eco monitor's six counters.
    const std::vector<std::pair<uint32_t, int32_t>> counters = {{1, 100}, {2, 200}, {15, 300},
                                                                {49, 1000}, {50, 2000}, {63, 3000}};
    for (const auto &[type, expected] : counters) {
        int32_t count = 0;
        EXPECT_TRUE(manager.LCGetDuplexPrintCount(printer, type, &count)) << type;
        EXPECT_EQ(count, expected) << type;
    }
    EXPECT_EQ(manager.LCGetLastError(), 0u);
    EXPECT_TRUE(manager.LCClosePrinter(printer));

    // The queue's device URI and make-and-model went to the port; no USB device carries the serial.
    EXPECT_EQ(calls("Ready").value(0), "puOpenPort2 NULL usb://Morva/Ready?serial=Ready&interface=1 Morva PX-105 12");
    EXPECT_EQ(callCount("Ready", "puRead"), 1);
    EXPECT_EQ(callCount("Ready", "puClose"), 1);
}

// The reply has neither a printer region nor ink data. Both queries fail, but only the ink query
// sets an error, so the region is asked first, while the error is still 0.
TEST_F(LCManagerTest, FailedQueriesCarryThePrintersError)
{
    addQueue("NoTCA", {{"DeviceID", kReadyDeviceID}}, udraReply("HRI:JP;"));
    LCManager manager;
    void *printer = manager.LCOpenPrinter("NoTCA");
    ASSERT_NE(printer, nullptr);
    tag_LC_PRINTER_REGION region{};
    EXPECT_FALSE(manager.LCGetPrinterRegion(printer, &region));
    EXPECT_EQ(manager.LCGetLastError(), 0u); // a missing region leaves the printer's error at 0
    tag_LC_INK_INFO ink{};
    EXPECT_FALSE(manager.LCGetInkInfo(printer, &ink));
    EXPECT_EQ(manager.LCGetLastError(), 0x20070010u);
    EXPECT_TRUE(manager.LCClosePrinter(printer));
}

// A printer that is busy, broken or cannot be opened gives no handle. The busy state and the
// port's open error 0x2007000C both come out as 0x20070004.
TEST_F(LCManagerTest, NotReadyPrinters)
{
    addQueue("Busy", {{"DeviceID", "MFG:Morva;UDRA;STA:20;"}}, QByteArray());
    addQueue("Broken", {{"DeviceID", "MFG:Morva;UDRA;STA:40;"}}, QByteArray());
    addQueue("Unplugged", {{"OpenError", qlonglong(0x2007000C)}}, QByteArray());
    const std::vector<std::pair<QString, uint32_t>> cases = {
        {"Busy", 0x20070004}, {"Broken", 0x20070011}, {"Unplugged", 0x20070004}};
    for (const auto &[queue, error] : cases) {
        SCOPED_TRACE(qPrintable(queue));
        // A new manager for each queue, so that no error is left over from the previous one.
        LCManager manager;
        EXPECT_EQ(manager.LCOpenPrinter(queue), nullptr);
        EXPECT_EQ(manager.LCGetLastError(), error);
    }
    // The port had been opened before the state was known. As the caller gets no handle to close,
    // the manager has to close it itself, once.
    EXPECT_EQ(callCount("Busy", "puClose"), 1);
    EXPECT_EQ(callCount("Broken", "puClose"), 1);
}

// Looks queues up by name and gives nothing for an unknown or null one. The location stays 0 when
// no USB device matches the serial.
TEST_F(LCManagerTest, PrinterInfoOfAQueue)
{
    ASSERT_TRUE(cups.addQueue("Local", "usb://Morva/PX-105?serial=X1&interface=1", "Morva PX-105"));
    ASSERT_TRUE(cups.addQueue("Raw", "dqnp://192.0.2.1/"));
    LCPrinterController controller;
    const auto info = controller.printerInfo("Local");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->printerURI(), "usb://Morva/PX-105?serial=X1&interface=1");
    EXPECT_EQ(info->printerType(), "Morva PX-105");
    EXPECT_EQ(info->printerTypeUTF8String(), "Morva PX-105");
    EXPECT_EQ(info->locationID(), 0u);
    EXPECT_TRUE(controller.printerInfo("Raw")); // a raw queue has a make-and-model of its own
    EXPECT_FALSE(controller.printerInfo("Other"));
    EXPECT_FALSE(controller.printerInfo(QString()));
}

// The serial runs from the first "serial=" to the next "&", the next "serial=" or the end, so
// "ABCserial=DEF" gives ABC.
TEST(LCPrinterController, SerialNumberOfDeviceURI)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"usb://Morva/PX-105?serial=ABC123&interface=1", "ABC123"},
        {"usb://Morva/PX-105?serial=ABC123", "ABC123"},
        {"usb://Morva/PX-105?serial=&interface=1", ""},
        {"usb://Morva/PX-105?serial=ABCserial=DEF", "ABC"},
        {"usb://Morva/PX-105?serial=ABCserial=DEF&interface=1", "ABC"},
        {"morvarznetwork://192.0.2.1/PX-105", QString()},
    };
    for (const auto &[uri, serial] : cases) {
        EXPECT_EQ(LCPrinterController::serialNumberOfDeviceURI(uri), serial) << qPrintable(uri);
        // QString compares null and empty as equal, so nullness is checked separately: an empty
        // serial is present in the URI, a null one means there is no such field.
        EXPECT_EQ(LCPrinterController::serialNumberOfDeviceURI(uri).isNull(), serial.isNull()) << qPrintable(uri);
    }
}

// A device matches when its name occurs in the make-and-model and its serial is the one asked for;
// the result is 0 when there is none.
TEST(LCPrinterController, LocationIDSearch)
{
    using Device = LCPrinterController::USBDevice;
    const QString model = "Morva PX-105 Series";
    const std::vector<Device> devices = {
        {"", "S1", 0x01100000, true},              // no name: passed over
        {"Keyboard", "S1", 0x01200000, true},      // name not in the make-and-model
        {"PX-105", "S2", 0x01300000, true},        // another printer of the model
        {"PX-105", "S1", 0x01400000, true},
    };
    EXPECT_EQ(LCPrinterController::locationIDOfDevice(devices, model, "S1"), 0x01400000u);
    EXPECT_EQ(LCPrinterController::locationIDOfDevice(devices, model, "S9"), 0u);
    EXPECT_EQ(LCPrinterController::locationIDOfDevice(devices, model, QString()), 0u);
    // A device of the model that cannot be read ends the search.
    std::vector<Device> unreadable = devices;
    // Inserted ahead of the matching device, which would be found if the search went on.
    unreadable.insert(unreadable.begin() + 2, Device{"PX-105", QString(), 0, false});
    EXPECT_EQ(LCPrinterController::locationIDOfDevice(unreadable, model, "S1"), 0u);

    // The bus number fills the top byte and each port of the path takes the next hexadecimal
    // digit: bus 1 with path 4.2 gives 01, 4, 2 and then zeros.
    EXPECT_EQ(LCPrinterController::locationIDOfPath(1, "4.2"), 0x01420000u);
    EXPECT_EQ(LCPrinterController::locationIDOfPath(3, "1"), 0x03100000u);
    EXPECT_EQ(LCPrinterController::locationIDOfPath(2, "0"), 0x02000000u);

    // The machine's own devices: none carries this serial.
    uint32_t locationID = 5;
    LCPrinterController().getLocationID(model, "NO-SUCH-SERIAL-0000", &locationID);
    EXPECT_EQ(locationID, 0u);
}
