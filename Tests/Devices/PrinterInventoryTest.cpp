/*
 * Checks the printer inventory against a private cupsd whose queues are made by each test. A test
 * adds queues with chosen device URIs and models, then asks the shared KXInstallInfoManager for
 * lists, single queues, the default printer and missing queues, and compares the answers. Two
 * further cases cover a print system that gives no answer: a cupsd that was stopped, and a socket
 * that accepts connections but stays silent. Both steer libcups with cupsSetServer() and have to
 * reset it at the end, since the setting outlasts the test.
 */
#include "Tests/Devices/DevicesFixture.h"
#include "Tests/TestSupport/PrivateCups.h"

#include "Devices/KXInstallDriverInfo.h"
#include "Devices/KXInstallInfoManager.h"

#include "Platform/PrintSystem.h"

#include <cups/cups.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

namespace {

// What the manager should report for one queue. The table in the test fills it by position, so the
// order of the fields matters.
struct Expected
{
    QString queue;
    QString friendlyName;
    QString driverName;
    bool isNetwork;
    bool isDefault;
};

} // namespace

class PrinterInventory : public DevicesFixture
{
protected:
    void SetUp() override
    {
        DevicesFixture::SetUp();
        // Needs no clean-up on a skip: m_cups has not been started yet.
        if (!PrivateCups::isAvailable())
            GTEST_SKIP() << "cupsd is not installed";
        ASSERT_TRUE(m_cups.start()) << qPrintable(m_cups.errorString());
    }

    ::testing::AssertionResult addQueue(const QString &name, const QString &uri, const QString &model)
    {
        // Returned as an AssertionResult so that a failing ASSERT_TRUE also prints the reason
        // given by CUPS.
        if (m_cups.addQueue(name, uri, model))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << qPrintable(m_cups.errorString());
    }

    // The same manager serves every test while the queues differ, so the expectations hold only if
    // it asks the print system afresh instead of keeping an earlier list.
    KXInstallInfoManager *manager() const { return KXInstallInfoManager::sharedManager(); }

    // A new object for each test, so queues and the default destination do not carry over.
    PrivateCups m_cups;
};

TEST_F(PrinterInventory, PrintersOfThePrintSystem)
{
    // One queue for each kind of URI: a USB device, the two network schemes, and a network scheme
    // in capitals.
    ASSERT_TRUE(addQueue("A_Usb", "usb://Morva/RZ-P310?serial=77", "Morva RZ-P310 series"));
    ASSERT_TRUE(addQueue("B_Network", "morvarznetwork://192.0.2.10/RZ-MX520", "Morva RZ-MX520 series"));
    ASSERT_TRUE(addQueue("C_Dqnp", "dqnp://192.0.2.11/", "Morva RZ-MX520 series"));
    // cupsd looks for a backend program named like the URI's scheme, so the spelling in capitals
    // needs one of its own.
    ASSERT_TRUE(m_cups.addBackend("MORVARZNETWORK"));
    ASSERT_TRUE(addQueue("D_Capitals", "MORVARZNETWORK://192.0.2.12/RZ-MX520", "Morva RZ-MX520 series"));
    // Sets the description, which becomes the friendly name. The other queues have none and are
    // expected to fall back to the queue name.
    ASSERT_TRUE(m_cups.lpadmin({"-p", "A_Usb", "-D", "Office printer"})) << qPrintable(m_cups.errorString());
    ASSERT_TRUE(m_cups.lpadmin({"-d", "C_Dqnp"})) << qPrintable(m_cups.errorString());
    // A class is a destination without a device URI.
    ASSERT_TRUE(m_cups.lpadmin({"-p", "A_Usb", "-c", "E_Class"})) << qPrintable(m_cups.errorString());

    // Sorted by queue name, the order in which the list is expected. D_Capitals is not a network
    // printer because the scheme is compared with its case. E_Class has no row: five destinations
    // exist, four are listed.
    const QList<Expected> expected = {
        {"A_Usb", "Office printer", "Morva RZ-P310 series", false, false},
        {"B_Network", "B_Network", "Morva RZ-MX520 series", true, false},
        {"C_Dqnp", "C_Dqnp", "Morva RZ-MX520 series", true, true},
        {"D_Capitals", "D_Capitals", "Morva RZ-MX520 series", false, false},
    };
    const auto printers = manager()->installDriverInfos(1);
    // Has to be an ASSERT: the loop uses the same index in both lists and would run past the end
    // of a shorter one.
    ASSERT_EQ(printers.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Expected &want = expected.at(i);
        const auto &info = printers.at(i);
        EXPECT_EQ(info->driverQueueName(), want.queue);
        EXPECT_EQ(info->driverFriendlyName(), want.friendlyName) << qPrintable(want.queue);
        EXPECT_EQ(info->driverName(), want.driverName) << qPrintable(want.queue);
        EXPECT_EQ(info->isNetwork(), want.isNetwork) << qPrintable(want.queue);
        EXPECT_EQ(info->isDefault(), want.isDefault) << qPrintable(want.queue);
        EXPECT_EQ(info->driverType(), 1);
    }

    // Checked first because the next line dereferences the result.
    ASSERT_TRUE(manager()->defaultPrinterDriverInstallInfo());
    EXPECT_EQ(manager()->defaultPrinterDriverInstallInfo()->driverQueueName(), "C_Dqnp");
    ASSERT_TRUE(manager()->driverInstallPrinterInfoWithQueueName("B_Network"));
    EXPECT_EQ(manager()->driverInstallPrinterInfoWithQueueName("B_Network")->driverName(), "Morva RZ-MX520 series");
    EXPECT_FALSE(manager()->driverInstallPrinterInfoWithQueueName("E_Class")) << "no device URI";
    EXPECT_FALSE(manager()->driverInstallPrinterInfoWithQueueName("F_Missing"));
    EXPECT_FALSE(manager()->driverInstallPrinterInfoWithQueueName(""));

    EXPECT_TRUE(manager()->isPrinterQueueMissing("F_Missing"));
    // A class exists in CUPS, yet it counts as missing, in line with the lookup above that does
    // not find it.
    EXPECT_TRUE(manager()->isPrinterQueueMissing("E_Class"));
    EXPECT_FALSE(manager()->isPrinterQueueMissing("A_Usb"));
    // An empty name finds no queue but is not reported as missing either: there is no stored queue
    // that could have gone.
    EXPECT_FALSE(manager()->isPrinterQueueMissing(""));

    EXPECT_EQ(KXInstallInfoManager::friendlyNameWithQueueID("A_Usb"), "Office printer");
    EXPECT_EQ(KXInstallInfoManager::friendlyNameWithQueueID("B_Network"), "B_Network");
    EXPECT_EQ(KXInstallInfoManager::driverNameWithQueueID("A_Usb"), "Morva RZ-P310 series");
    // isNull() is stricter than isEmpty(): an unknown queue has to give a null string, not merely
    // an empty one.
    EXPECT_TRUE(KXInstallInfoManager::friendlyNameWithQueueID("F_Missing").isNull());
    EXPECT_TRUE(KXInstallInfoManager::driverNameWithQueueID("F_Missing").isNull());
    EXPECT_TRUE(KXInstallInfoManager::friendlyNameWithQueueID(QString()).isNull());
    EXPECT_TRUE(KXInstallInfoManager::driverNameWithQueueID(QString()).isNull());
}

TEST_F(PrinterInventory, LookupsByDriverName)
{
    ASSERT_TRUE(addQueue("A_Local", "usb://Morva/RZ-MX520?serial=1", "Morva RZ-MX520 series"));
    ASSERT_TRUE(addQueue("B_Network", "morvarznetwork://192.0.2.10/RZ-MX520", "Morva RZ-MX520 series"));
    ASSERT_TRUE(addQueue("C_Other", "usb://Morva/RZ-P310?serial=2", "Morva RZ-P310 series"));

    // RZ-P310 comes first in the names but belongs to the last queue. The search goes through the
    // printers in queue order and takes the first whose driver is among the names, so A_Local is
    // found through the second name.
    const QStringList names = {"Morva RZ-P310 series", "Morva RZ-MX520 series"};
    const auto first = manager()->driverInstallInfoWithDriverNames(names, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->driverQueueName(), "A_Local") << "the earliest installed driver wins, not the earliest name";
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({}, 1));
    // The 2 is a driver type, whereas true and false further down are the network flag.
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames(names, 1, 2)) << "printers have driver type 1";
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames(names, 3));

    // Printers are told apart by the network flag alone; their names get no suffix.
    const auto network = manager()->driverInstallInfoWithDriverNames({"Morva RZ-MX520 series"}, 1, true);
    ASSERT_TRUE(network);
    EXPECT_EQ(network->driverQueueName(), "B_Network");
    const auto local = manager()->driverInstallInfoWithDriverNames({"Morva RZ-MX520 series"}, 1, false);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->driverQueueName(), "A_Local");
    // The only queue with this driver is on USB, so asking for a network printer finds nothing,
    // although the name matches.
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"Morva RZ-P310 series"}, 1, true));
    EXPECT_TRUE(manager()->installDriverInfos(3).isEmpty());
    EXPECT_FALSE(manager()->defaultPrinterDriverInstallInfo()) << "no default destination was set";
}

// When the print system cannot be asked, the stored printer is kept: no queue counts as missing.
TEST_F(PrinterInventory, AnUnreachablePrintSystemIsToldApartFromAMissingQueue)
{
    ASSERT_TRUE(addQueue("A_Usb", "usb://Morva/RZ-P310?serial=77", "Morva RZ-P310 series"));
    // Shows that B_Gone counts as missing while the server answers; the same question after the
    // stop has to give the opposite answer.
    ASSERT_TRUE(manager()->isPrinterQueueMissing("B_Gone"));
    // Taken before stop(), because the path is needed afterwards to point libcups at the dead
    // socket. Otherwise the calls below could reach another print server on the machine.
    const QByteArray socket = m_cups.socketPath().toUtf8();
    m_cups.stop();
    cupsSetServer(socket.constData());

    EXPECT_TRUE(manager()->installDriverInfos(1).isEmpty());
    EXPECT_FALSE(manager()->driverInstallPrinterInfoWithQueueName("A_Usb"));
    // False for the existing and for the absent queue alike: without an answer from the server,
    // neither can be called missing.
    EXPECT_FALSE(manager()->isPrinterQueueMissing("A_Usb"));
    EXPECT_FALSE(manager()->isPrinterQueueMissing("B_Gone"));
    EXPECT_TRUE(KXInstallInfoManager::friendlyNameWithQueueID("A_Usb").isNull());
    // A null pointer brings back the default server for whatever runs next in this process.
    cupsSetServer(nullptr);
}

// A server that takes the connection and never answers is given up, not waited for.
TEST(PrintServer, ASilentServerCannotBeAsked)
{
    // Uses no fixture, since no cupsd is involved. The system accepts the connection for a
    // listening socket by itself, and nothing here ever reads the request or replies to it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QLocalServer server;
    ASSERT_TRUE(server.listen(folder.filePath("silent.sock")));
    const QByteArray socket = server.fullServerName().toUtf8();
    cupsSetServer(socket.constData());
    // Expects no list at all, which is different from a list without printers. The call has to
    // come back through a time limit of its own, as this test sets none.
    EXPECT_FALSE(platform::PrintSystem::printerList());
    cupsSetServer(nullptr);
}

