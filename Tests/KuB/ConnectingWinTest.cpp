// The connecting window: its minimum showing time in network mode, measured on the test's clock.

#include "KuB/KXConnectingWinCtrl.h"
#include "Tests/KuB/KuBFixture.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// Each case gives the time the window was up and the waits closing should then ask for. In network
// mode 300 ms leaves 1000 - 300 = 700 to wait, while 1000 ms or more leaves none; printer mode has
// no minimum.
TEST_F(KuBFixture, ConnectingWindowStaysUpOneSecondOnlyInNetworkMode)
{
    const struct
    {
        int mode;
        qint64 shownFor;
        std::vector<qint64> waits;
        const char *messageKey;
    } cases[] = {
        {KXConnectingWinCtrl::NetworkMode, 300, {700}, "LOCAL0087"},
        {KXConnectingWinCtrl::NetworkMode, 1000, {}, "LOCAL0087"},
        {KXConnectingWinCtrl::NetworkMode, 2500, {}, "LOCAL0087"},
        {KXConnectingWinCtrl::PrinterMode, 300, {}, "LOCAL0074"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shownFor);
        m_waits.clear();
        QPointer<KXConnectingWinCtrl> controller = KXConnectingWinCtrl::controllerWithMode(c.mode);
        controller->showMessage();
        QWidget *window = controller->window();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        // The label keeps its object name in both modes; only its text follows the mode.
        EXPECT_EQ(window->findChild<QLabel *>("LOCAL0087")->text(), localized(c.messageKey));
        // Moves the fixture's clock, so no real time passes.
        m_now += c.shownFor;
        controller->closeMessage();
        EXPECT_EQ(m_waits, c.waits);
        EXPECT_FALSE(window->isVisible());
        // The controller outlives closeMessage() and goes only once events run, so the window is
        // checked before this.
        spinUntil([&] { return controller.isNull(); }, 2000);
        EXPECT_TRUE(controller.isNull()) << "the controller goes after closing";
    }
    EXPECT_EQ(KXConnectingWinCtrl::remainingShowTime(KXConnectingWinCtrl::NetworkMode, -1, 0), 0)
        << "never shown: nothing to wait for";
}
