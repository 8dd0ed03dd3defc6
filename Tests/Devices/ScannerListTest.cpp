/*
 * Checks the scanner list that the install info manager puts together from the stored discovery
 * entries and the scanner service's models, and the lookup of single drivers in it. The tests set
 * up both sources through the fixture and then ask the manager for device kind 2. Stored entries
 * come out with driver type 2 and service models with type 1, and the lookups use these types as a
 * mask.
 */
#include "Tests/Devices/DevicesFixture.h"

#include "Devices/KXInstallDriverInfo.h"
#include "Devices/KXInstallInfoManager.h"
#include "Scanner/KXTWAINManager.h"

#include "Platform/LocalScanners.h"

namespace {

struct Expected
{
    QString driverName;
    bool isNetwork;
    int driverType;
};

} // namespace

class ScannerList : public DevicesFixture
{
protected:
    // This object is shared by all tests of the process, so a test has to set its scanners and
    // stored entries before asking it for anything.
    KXInstallInfoManager *manager() const { return KXInstallInfoManager::sharedManager(); }
};

// Stored discovery entries first in their stored order, then the scanner service's models.
TEST_F(ScannerList, DiscoveredScannersComeBeforeTheServiceDrivers)
{
    useTestScanners(2);
    // The entry with the empty name is left out, so three stored entries and two service models
    // give four scanners, not five.
    setStoredList({{"LS-210", false}, {"Morva RZ-MX520 series", true}, {"", false}});
    EXPECT_EQ(KXTWAINManager().productNames(), (QStringList{"frontend-tester", "frontend-tester"}));

    const QList<Expected> expected = {
        {"LS-210", false, 2},
        {"Morva RZ-MX520 series Network", true, 2},
        {"frontend-tester", false, 1},
        {"frontend-tester", false, 1},
    };
    const auto scanners = manager()->installDriverInfos(2);
    // Stops the test on a different size, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(scanners.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scanners.at(i)->driverName(), expected.at(i).driverName);
        EXPECT_EQ(scanners.at(i)->isNetwork(), expected.at(i).isNetwork) << i;
        EXPECT_EQ(scanners.at(i)->driverType(), expected.at(i).driverType) << i;
        // Null and not just empty: a scanner has no print queue, so these fields are never set.
        EXPECT_TRUE(scanners.at(i)->driverQueueName().isNull());
        EXPECT_TRUE(scanners.at(i)->driverFriendlyName().isNull());
    }
}

TEST_F(ScannerList, LookupsByDriverName)
{
    useTestScanners(1);
    setStoredList({{"RZ-MX520 series", false}, {"Morva RZ-MX520 series", true}});

    const auto service = manager()->driverInstallInfoWithDriverNames({"frontend-tester"}, 2);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->driverType(), 1);
    // The third argument is a mask of driver types. 2 leaves out the service driver of type 1 that
    // was just found, while 3 in the next call admits both types.
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"frontend-tester"}, 2, 2));
    const auto first = manager()->driverInstallInfoWithDriverNames({"frontend-tester", "RZ-MX520 series"}, 2, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->driverName(), "RZ-MX520 series") << "the earliest installed driver wins";
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"RZ-MX520 series"}, 2)) << "mask 1 unless given";

    // With the network flag a scanner is looked up under the category name plus " Network".
    const auto network = manager()->driverInstallInfoWithDriverNames({"Morva RZ-MX520 series"}, 2, 2, true);
    ASSERT_TRUE(network);
    EXPECT_EQ(network->driverName(), "Morva RZ-MX520 series Network");
    // The suffix is not part of the name to ask for, so a name that already has it finds nothing.
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"Morva RZ-MX520 series Network"}, 2, 2, true));
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"Morva RZ-MX520 series"}, 2, 2, false));
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"Morva RZ-MX520 series"}, 2, true)) << "mask 1";
    const auto local = manager()->driverInstallInfoWithDriverNames({"RZ-MX520 series"}, 2, 2, false);
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->isNetwork());
    EXPECT_TRUE(manager()->driverInstallInfoWithDriverNames({"frontend-tester"}, 2, false));
}

TEST_F(ScannerList, WithoutScannersTheListIsEmpty)
{
    useNoScanners();
    EXPECT_TRUE(KXTWAINManager().productNames().isEmpty());
    EXPECT_TRUE(manager()->installDriverInfos(2).isEmpty());
    // Mask 3 admits both driver types, so the missing result comes from the empty list and not
    // from the mask.
    EXPECT_FALSE(manager()->driverInstallInfoWithDriverNames({"LS-210"}, 2, 3));
}
