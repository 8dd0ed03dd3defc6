// The eco monitor end to end: the printer information plug-in reads a simulated printer of the
// stand-in port plug-in behind a queue of a private print server.

#include "Define/KXDefine.h"
#include "EcoMonitor/KXEcoMonitorNumView.h"
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "Tests/EcoMonitor/EcoMonitorFixture.h"
#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/TestSupport/PrivateCups.h"

#include <QImage>

#include "Platform/Window.h"

using namespace SimulatedPrinters;

TEST_F(EcoMonitorFixture, ReadsTheSimulatedPrinterThroughThePlugIn)
{
    if (!PrivateCups::isAvailable())
        GTEST_SKIP() << "cupsd is not installed";
    KXEcoMonitorWinCtrl::setManagerFactory(nullptr);
    PrivateCups cups;
    ASSERT_TRUE(cups.start()) << qPrintable(cups.errorString());
    const QString counting = add("Counting", {{"DeviceID", kReadyDeviceID}},
                                 udraReply("HRI:US;DSI:/,01,1F4,02,C8,0F,64,/,31,5DC,32,258,3F,12C,/;"));
    const QString silent = add("Silent", {{"DeviceID", kReadyDeviceID}}, udraReply("HRI:US;"));
    ASSERT_TRUE(cups.addQueue("Counting", counting, "Morva PX-105")) << qPrintable(cups.errorString());
    ASSERT_TRUE(cups.addQueue("Silent", silent, "Morva PX-105")) << qPrintable(cups.errorString());

    setDefault(KXPrinterQueueNamePrefKey, "Counting");
    KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow();
    ASSERT_TRUE(KXEcoMonitorWinCtrl::isShowWindow());
    KXEcoMonitorWinCtrl *controller = KXEcoMonitorWinCtrl::existingController();
    EXPECT_EQ(controller->paperSaving().numberView->number(), 1600u);
    EXPECT_EQ(callCount("Counting", "puRead"), 1) << "one open reads the printer once";
    EXPECT_EQ(callCount("Counting", "puClose"), 1);
    EXPECT_FALSE(controller->window()->renderContent().isNull());
    closeController();

    // A printer without counters and nothing stored for it: the alert, no window.
    setDefault(KXPrinterQueueNamePrefKey, "Silent");
    const QString alert = alertDuring([] { KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow(); });
    EXPECT_FALSE(alert.isNull());
    EXPECT_FALSE(KXEcoMonitorWinCtrl::isShowWindow());
    EXPECT_EQ(callCount("Silent", "puClose"), 1);
}
