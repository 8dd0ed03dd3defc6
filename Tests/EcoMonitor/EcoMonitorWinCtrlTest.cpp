// The eco monitor's window and its reading, against a fake printer manager.

#include "Define/KXDefine.h"
#include "EcoMonitor/KXEcoMonitorGraphView.h"
#include "EcoMonitor/KXEcoMonitorNumView.h"
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "EcoMonitor/KXEcoMovableImageView.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "Tests/EcoMonitor/EcoMonitorFixture.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/MouseEvent.h"
#include "Platform/TextField.h"
#include "Platform/Window.h"

#include <QDialog>
#include <QPushButton>

#include <limits>

namespace {

const QString kQueue = QStringLiteral("Morva_RZ_MX520_series");
// The six reads in the order the controller makes them. The types work in pairs, 1 with 49, 2 with
// 50 and 15 with 63, for print, copy and the rest.
const QStringList kAllCounts = {"count 1", "count 2", "count 15", "count 49", "count 50", "count 63"};

// Triggers the button's action directly, without any mouse events.
void click(KXNormalButton *button)
{
    button->sendAction();
}

} // namespace

// Each saving is the later counter of a pair minus the earlier one, so print is 1500 - 500 = 1000
// in the first case. A counter that fails counts as 0, and one answered counter is enough for the
// reading to succeed. Negative differences become 0, and 70000 is clamped to 65535.
TEST_F(EcoMonitorFixture, ReadingTable)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct
    {
        const char *name;
        QMap<uint32_t, int32_t> counters;
        bool reads;
        std::array<int32_t, 3> values;
    } cases[] = {
        {"all six", {{1, 500}, {2, 200}, {15, 100}, {49, 1500}, {50, 600}, {63, 300}}, true, {1000, 400, 200}},
        {"only the print counters", {{1, 10}, {49, 30}}, true, {20, 0, 0}},
        {"only one", {{63, 7}}, true, {0, 0, 7}},
        {"backwards", {{1, 900}, {49, 100}}, true, {0, 0, 0}},
        {"over the clamp", {{1, 0}, {49, 70000}}, true, {65535, 0, 0}},
        // Taken modulo 2^32: a counter that wrapped past the top by one counts 1.
        {"wrapping differences", {{1, kMin}, {49, kMax}, {2, kMax}, {50, kMin}}, true, {0, 1, 0}},
        {"none answered", {}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setDefault(KXPrinterQueueNamePrefKey, kQueue);
        // Clears the log and the previous counters; the factory keeps referring to this same
        // object.
        m_printer = FakePrinter();
        m_printer.counters = c.counters;
        KXEcoMonitorWinCtrl *controller = KXEcoMonitorWinCtrl::shareController();
        EXPECT_EQ(controller->settingPaperSavingValueFromDevice(), c.reads);
        // A failed counter does not stop the reading: all six are asked in every case, and the
        // handle is closed last.
        EXPECT_EQ(m_printer.log, QStringList{"open " + kQueue} + kAllCounts + QStringList{"close"});
        const KXEcoMonitorWinModel &model = controller->ecoMonitorWinModel();
        if (c.reads) {
            EXPECT_EQ(model.paperSavingPrintValue(), c.values[0]);
            EXPECT_EQ(model.paperSavingCopyValue(), c.values[1]);
            EXPECT_EQ(model.paperSavingEtcValue(), c.values[2]);
            // A successful reading also stores its values at once, already clamped, without
            // waiting for the window to close.
            EXPECT_EQ(defaultValue(KXEcoMonitorPrintNumPrefKey).toInt(), c.values[0]);
            EXPECT_EQ(defaultValue(KXEcoMonitorCopyNumPrefKey).toInt(), c.values[1]);
            EXPECT_EQ(defaultValue(KXEcoMonitorEtcNumPrefKey).toInt(), c.values[2]);
        }
        // Removes the shared controller, so the next case starts with a new one and an empty
        // model.
        closeController();
    }
}

// An error after opening ends the reading before any counter is asked. A null handle without an
// error does not: all six reads are tried and fail. Either way the close call is still made, with
// the null handle.
TEST_F(EcoMonitorFixture, PrinterThatCannotBeReadAsksNothingAndClosesItsHandle)
{
    const struct
    {
        const char *name;
        bool opens;
        uint32_t error;
        QStringList log;
    } cases[] = {
        {"port failure", false, 0x20070004, {"open Q", "close null"}},
        {"unknown queue: null handle, no error", false, 0, QStringList{"open Q"} + kAllCounts + QStringList{"close null"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setDefault(KXPrinterQueueNamePrefKey, "Q");
        m_printer = FakePrinter();
        m_printer.opens = c.opens;
        m_printer.openError = c.error;
        // Counters are available here, so the failure can only come from opening the printer.
        m_printer.counters = {{1, 1}, {49, 5}};
        EXPECT_FALSE(KXEcoMonitorWinCtrl::shareController()->settingPaperSavingValueFromDevice());
        EXPECT_EQ(m_printer.log, c.log);
        closeController();
    }
    // No queue selected: the plug-in is not even asked.
    setDefault(KXPrinterQueueNamePrefKey, QString());
    m_printer = FakePrinter();
    EXPECT_FALSE(KXEcoMonitorWinCtrl::shareController()->settingPaperSavingValueFromDevice());
    // The factory counts the managers it makes, so 0 shows that the reading gave up before
    // creating one.
    EXPECT_EQ(m_printer.made, 0);
}

// The stored values are used only if they belong to the selected queue. Otherwise showing the
// window ends in an alert and no controller remains.
TEST_F(EcoMonitorFixture, FailedReadingFallsBackToTheValuesStoredForThisQueue)
{
    const struct
    {
        const char *name;
        bool stored;
        const char *storedQueue;
        bool opens;
    } cases[] = {
        {"stored for this queue", true, "Q", true},
        {"nothing stored", false, "Q", false},
        {"stored for another queue", true, "Other", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setDefault(KXPrinterQueueNamePrefKey, "Q");
        // Null values remove what the previous case stored; otherwise the case with nothing stored
        // would find old figures.
        for (const QString &key : {KXEcoMonitorPrintNumPrefKey, KXEcoMonitorCopyNumPrefKey, KXEcoMonitorEtcNumPrefKey})
            setDefault(key, QVariant());
        // Two of the values lie outside the range on purpose: loading them clamps 70000 to 65535
        // and -4 to 0, as a reading from the printer would.
        if (c.stored)
            storeValues(c.storedQueue, 12, 70000, -4);
        m_printer = FakePrinter();   // answers no counter
        const QString alert = alertDuring([] { KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow(); });
        EXPECT_EQ(KXEcoMonitorWinCtrl::isShowWindow(), c.opens);
        // Exactly one of the two happens, the window or the alert.
        EXPECT_EQ(alert.isNull(), c.opens);
        if (c.opens) {
            const KXEcoMonitorWinModel &model = KXEcoMonitorWinCtrl::existingController()->ecoMonitorWinModel();
            EXPECT_EQ(model.paperSavingPrintValue(), 12);
            EXPECT_EQ(model.paperSavingCopyValue(), 65535);
            EXPECT_EQ(model.paperSavingEtcValue(), 0);
        } else {
            EXPECT_FALSE(alert.isEmpty());
            EXPECT_EQ(KXEcoMonitorWinCtrl::existingController(), nullptr) << "a failed open releases the controller";
            spinFor(10);
        }
        // Another printer's values are dropped and the store now belongs to this queue.
        EXPECT_EQ(defaultValue(KXEcoMonitorPrinterQueueNamePrefKey).toString(), "Q");
        if (QString(c.storedQueue) == "Other")
            EXPECT_FALSE(defaultValue(KXEcoMonitorPrintNumPrefKey).isValid());
        closeController();
    }
}

// Follows one window from opening to closing. The savings are 1000, 400 and 200, together 1600
// sheets, and the CO2 figures 4500, 1800 and 900 add up to 7200.
TEST_F(EcoMonitorFixture, WindowShowsTheFiguresAndItsButtonsWork)
{
    setDefault(KXPrinterQueueNamePrefKey, kQueue);
    m_printer.counters = {{1, 500}, {2, 200}, {15, 100}, {49, 1500}, {50, 600}, {63, 300}};
    KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow();
    ASSERT_TRUE(KXEcoMonitorWinCtrl::isShowWindow());
    KXEcoMonitorWinCtrl *controller = KXEcoMonitorWinCtrl::existingController();
    EXPECT_EQ(controller->window()->frame().size(), QSizeF(845, 428));
    EXPECT_FALSE(controller->window()->hasShadow());

    const auto &paper = controller->paperSaving();
    const auto &co2 = controller->co2Reduction();
    EXPECT_EQ(paper.numberView->number(), 1600u);
    EXPECT_EQ(co2.numberView->number(), 7200u);
    // The largest paper value is 1000, which already needs the next decade, 10000.
    EXPECT_EQ(paper.graphs[0]->maxValue(), 10000);
    EXPECT_EQ(paper.graphs[1]->conditionValue(), 400);
    EXPECT_EQ(co2.graphs[0]->conditionValue(), 4500);
    EXPECT_EQ(paper.topLabels[0]->stringValue(), "1000");
    // 1000 of 10000 is a tenth of the graph's height of 125, so the label stands at 135 + 12.5 + 3
    // = 150.5.
    EXPECT_NEAR(paper.topLabels[0]->frame().y(), 135 + 0.1 * 125 + 3, 1e-4);

    // Update with a printer that no longer answers: the alert, and the window stays as it was.
    m_printer.counters.clear();
    // The first reading stored its values for this queue, and a failed update could fall back on
    // them. Removing the print value alone is enough to bring up the alert.
    setDefault(KXEcoMonitorPrintNumPrefKey, QVariant());
    const QString alert = alertDuring([&] { click(controller->updateButtonView()); });
    EXPECT_FALSE(alert.isNull());
    EXPECT_TRUE(KXEcoMonitorWinCtrl::isShowWindow());
    EXPECT_EQ(paper.numberView->number(), 1600u);

    // The about panel opens and its OK closes it.
    click(controller->aboutStandardButtonView());
    QDialog *panel = controller->aboutStandardPanel();
    ASSERT_TRUE(panel->isVisible());
    // The button is found by its object name, so the test does not depend on the translated
    // caption.
    panel->findChild<QPushButton *>("LOCAL0535")->click();
    EXPECT_FALSE(panel->isVisible());

    // Close stores the values and the frame, and the controller goes.
    click(controller->closeButtonView());
    EXPECT_FALSE(KXEcoMonitorWinCtrl::isShowWindow());
    EXPECT_EQ(KXEcoMonitorWinCtrl::existingController(), nullptr);
    // The stored print value was removed above, so this 1000 must have been written again by
    // closing, from the model that the failed update left alone.
    EXPECT_EQ(defaultValue(KXEcoMonitorPrintNumPrefKey).toInt(), 1000);
    EXPECT_FALSE(defaultValue(KXEcoMonitorWindowFramePrefKey).toString().isEmpty());
    spinFor(10);
}

// Sends the background view a press, a drag and a release by hand, and expects the window's frame
// to stay the same.
TEST_F(EcoMonitorFixture, DragFromTheGraphAreaDoesNotMoveTheWindow)
{
    setDefault(KXPrinterQueueNamePrefKey, kQueue);
    // A pair that can be read, so the window opens without an alert.
    m_printer.counters = {{1, 1}, {49, 2}};
    KXEcoMonitorWinCtrl::shareController()->showEcoMonitorWindow();
    ASSERT_TRUE(KXEcoMonitorWinCtrl::isShowWindow());
    platform::Window *window = KXEcoMonitorWinCtrl::existingController()->window();
    KXEcoMovableImageView *background = KXEcoMonitorWinCtrl::existingController()->backgroundView();
    const QRectF before = window->frame();
    platform::MouseEvent down;
    down.window = window;
    down.locationInWindow = QPointF(200, 200);
    // Both positions must describe the same point, since a view may work out the movement from
    // either of them.
    down.locationInScreen = window->convertBaseToScreen(down.locationInWindow);
    background->mouseDown(down);
    platform::MouseEvent drag = down;
    // Window and screen positions move by the same 40 by 40, as they do while the window itself
    // stands still.
    drag.locationInWindow += QPointF(40, 40);
    drag.locationInScreen += QPointF(40, 40);
    background->mouseDragged(drag);
    background->mouseUp(drag);
    EXPECT_EQ(window->frame(), before);
}
