/*
 * Checks PrintSystem against a private CUPS server, first with queues and then after the server
 * has gone. The fixture starts a server for each test and skips the test where cupsd is not
 * installed. Queues go in through PrivateCups and come back through PrintSystem as a list, by ID
 * and by PPD keyword.
 */
#include "Tests/TestSupport/PrivateCups.h"

#include "Platform/PrintSystem.h"

#include <cups/cups.h>

#include <gtest/gtest.h>

using platform::PrintSystem;

class PrintSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateCups::isAvailable())
            GTEST_SKIP() << "cupsd is not installed";
        // A failure or skip in SetUp keeps the test body from running, so the tests can count on a
        // live server.
        ASSERT_TRUE(cups.start()) << qPrintable(cups.errorString());
    }

    PrivateCups cups;
};

TEST_F(PrintSystemTest, QueuesOfTheServer)
{
    // A server without queues gives a list that is present but empty; an unreachable one gives no
    // list.
    const auto none = PrintSystem::printerList();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());

    ASSERT_TRUE(cups.addQueue("B_Network", "morvarznetwork://192.0.2.7/PX-205", "Morva PX-205"))
        << qPrintable(cups.errorString());
    ASSERT_TRUE(cups.addQueue("A_Local", "usb://Morva/PX-105?serial=A1&interface=1", "Morva PX-105",
                              {{"APPrinterUtilityPath", "/Applications/Morva Printer Utility.app"}}))
        << qPrintable(cups.errorString());
    const auto printers = PrintSystem::printerList();
    ASSERT_TRUE(printers);
    ASSERT_EQ(printers->size(), 2);
    const auto local = PrintSystem::printerWithID("A_Local");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->printerID, "A_Local");
    EXPECT_EQ(local->deviceURI, "usb://Morva/PX-105?serial=A1&interface=1");
    EXPECT_EQ(local->makeAndModel, "Morva PX-105");
    const auto network = PrintSystem::printerWithID("B_Network");
    ASSERT_TRUE(network);
    EXPECT_EQ(network->deviceURI, "morvarznetwork://192.0.2.7/PX-205");
    EXPECT_FALSE(PrintSystem::printerWithID("C_Missing"));
    EXPECT_FALSE(PrintSystem::printerWithID(QString()));

    EXPECT_EQ(PrintSystem::ppdValue("A_Local", "APPrinterUtilityPath"), "/Applications/Morva Printer Utility.app");
    // A missing keyword and a missing queue look the same to the caller: a null string.
    EXPECT_TRUE(PrintSystem::ppdValue("A_Local", "NoSuchKeyword").isNull());
    EXPECT_TRUE(PrintSystem::ppdValue("B_Network", "APPrinterUtilityPath").isNull());
    EXPECT_TRUE(PrintSystem::ppdValue("C_Missing", "APPrinterUtilityPath").isNull());
}

TEST_F(PrintSystemTest, UnreachableServer)
{
    const QByteArray socket = cups.socketPath().toUtf8();
    cups.stop();
    // Points libcups at the stopped server, so the lookups cannot reach another one on the
    // machine.
    cupsSetServer(socket.constData());
    EXPECT_FALSE(PrintSystem::printerList());
    EXPECT_FALSE(PrintSystem::printerWithID("A_Local"));
    EXPECT_TRUE(PrintSystem::ppdValue("A_Local", "APPrinterUtilityPath").isNull());
    // Null brings back the default server for whatever runs next.
    cupsSetServer(nullptr);
}
