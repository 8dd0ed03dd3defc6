/*
 * Checks the download progress display in two layers: the model, which turns byte counts into
 * texts and decides whether the bar has a measure, and the window that shows the result. The
 * window test takes the one shared controller from opening, through added bytes, to a cancel.
 */
#include "KXProgressBarCtrl.h"
#include "KXProgressBarCtrlDelegate.h"
#include "KXProgressBarModel.h"

#include "Tests/TestSupport/EventLoopWait.h"

#include <gtest/gtest.h>

using updater::KXProgressBarCtrl;
using updater::KXProgressBarModel;

// A megabyte is 1048576 bytes here and digits are cut, not rounded. One decimal is shown below 10
// and none from there on, and the number stops at 999: 2000000000 bytes would otherwise read 1907.
TEST(ProgressBarModel, MegabyteTextsFollowTheSinglePrecisionRules)
{
    const struct
    {
        quint64 bytes;
        const char *text;
    } cases[] = {
        {0, "0.0"},
        {100000, "0.1"},
        {209715, "0.1"},  // 0.19999 cut
        {209716, "0.2"},
        {1048576, "1.0"},
        {4183818, "3.9"}, // 3.99 MB cut
        {10485759, "9.9"},
        {10485760, "10"},
        {(999ull << 20) - 1, "998"},
        {999ull << 20, "999"},
        {2000000000, "999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KXProgressBarModel::stringValueWithNumber(c.bytes), c.text) << c.bytes;
}

TEST(ProgressBarModel, TheBarRunsWithoutMeasureAndTheTextIsEmptyUntilATotalIsGiven)
{
    KXProgressBarModel model;
    EXPECT_FALSE(model.isIndeterminateProgressBar()) << "not in use yet";
    EXPECT_EQ(model.sizeString(), "");
    model.setValue(0);
    model.setMinValue(0);
    model.setMaxValue(0);
    model.setIsConnection(true);
    EXPECT_TRUE(model.isIndeterminateProgressBar());
    EXPECT_TRUE(model.isAnimationProgressBar());
    EXPECT_EQ(model.sizeString(), "");

    model.setMaxValue(52428800);
    model.setValue(1048576);
    EXPECT_FALSE(model.isIndeterminateProgressBar());
    EXPECT_EQ(model.sizeString(), "1.0 MB of 50 MB");
}

namespace {

struct CountingDelegate : updater::KXProgressBarCtrlDelegate
{
    void cancelProgress() override
    {
        windowOpenWhenTold = KXProgressBarCtrl::existingController() != nullptr;
        ++cancels;
    }
    int cancels = 0;
    // Starts true, so that the test also fails when the delegate is not told at all.
    bool windowOpenWhenTold = true;
};

} // namespace

TEST(ProgressBarCtrl, TheWindowFollowsTheDownloadAndCancelClosesItThenTellsTheDelegateOnce)
{
    KXProgressBarCtrl *progress = KXProgressBarCtrl::shareController();
    EXPECT_EQ(KXProgressBarCtrl::shareController(), progress);
    CountingDelegate delegate;
    progress->setDelegate(&delegate);
    progress->openWindow();
    ASSERT_TRUE(progress->window()->isVisible());
    EXPECT_EQ(progress->progressBar()->maximum(), 0) << "waiting: no measure";
    EXPECT_EQ(progress->sizeTextField()->text(), "");

    progress->setMaxValue(52428800);
    progress->addValue(1048576);
    progress->addValue(1048576);
    EXPECT_GT(progress->progressBar()->maximum(), 0);
    // 2 of 50 MB is one part in 25, which holds whatever unit the bar counts in.
    EXPECT_EQ(progress->progressBar()->value() * 25, progress->progressBar()->maximum());
    EXPECT_EQ(progress->sizeTextField()->text(), "2.0 MB of 50 MB");

    // The pointer turns null when the window is destroyed. The second click still uses the button,
    // so the window must outlive the first one and go later, in the event loop.
    QPointer<QWidget> window = progress->window();
    QPushButton *cancel = progress->cancelButtonControl();
    cancel->click();
    cancel->click();
    EXPECT_EQ(delegate.cancels, 1);
    EXPECT_FALSE(delegate.windowOpenWhenTold) << "the window closes first";
    EXPECT_EQ(KXProgressBarCtrl::existingController(), nullptr);
    EXPECT_TRUE(spinUntil([&] { return window.isNull(); }));
    EXPECT_NE(KXProgressBarCtrl::shareController(), nullptr) << "a new window after the old one closed";
    // Closes the controller just made, so that none is left for a later test.
    KXProgressBarCtrl::existingController()->closeWindow();
}
