// The eco monitor's figures and the views that show them.

#include "EcoMonitor/KXEcoMonitorGraphView.h"
#include "EcoMonitor/KXEcoMonitorNumView.h"
#include "EcoMonitor/KXEcoMonitorRulerView.h"
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "EcoMonitor/KXEcoMonitorWinModel.h"
#include "Tests/EcoMonitor/EcoMonitorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Walks through the whole counter range and compares with exact integer arithmetic: 3 sheets give
// 27 / 2 = 13, and 65535 give 294907.
TEST(EcoMonitorModel, Co2OfEveryPaperValueIsFourAndAHalfASheetRoundedDown)
{
    int plainDoubleWrong = 0;
    for (int32_t v = 0; v <= KXEcoMonitorWinModel::maxPaperValue; ++v) {
        ASSERT_EQ(KXEcoMonitorWinModel::co2ReductionValue(v), v * 9 / 2) << v;
        // The same formula in double precision only, to count how often it misses the exact
        // result.
        if (int32_t(std::floor(double(v) * 0.0045 * 1000)) != v * 9 / 2)
            ++plainDoubleWrong;
    }
    // The single-precision step matters: without it thousands of values come out one short.
    EXPECT_GT(plainDoubleWrong, 1000);
}

// The setters take 64-bit values and must clamp before narrowing. The largest int64_t cut to 32
// bits would be -1 and end up as 0 instead of 65535.
TEST(EcoMonitorModel, SettersClampToTheCounterRange)
{
    const struct
    {
        int64_t in;
        int32_t stored;
    } cases[] = {{-1, 0}, {std::numeric_limits<int32_t>::min(), 0}, {0, 0}, {100, 100}, {65535, 65535},
                 {65536, 65535}, {std::numeric_limits<int64_t>::max(), 65535}};
    for (const auto &c : cases) {
        KXEcoMonitorWinModel model;
        model.setPaperSavingPrintValue(c.in);
        model.setPaperSavingCopyValue(c.in);
        model.setPaperSavingEtcValue(c.in);
        EXPECT_EQ(model.paperSavingPrintValue(), c.stored) << c.in;
        EXPECT_EQ(model.paperSavingCopyValue(), c.stored) << c.in;
        EXPECT_EQ(model.paperSavingEtcValue(), c.stored) << c.in;
    }
}

// The limit is strict: 99 fits a scale of 100, but 100 already needs 1000, so a value never
// reaches the top of its own scale. The last case, 294907, is the CO2 figure of a full 65535
// sheets.
TEST(EcoMonitorModel, ScaleIsTheFirstDecadeAboveTheLargestValue)
{
    const struct
    {
        int32_t largest;
        int32_t scale;
    } cases[] = {{0, 100}, {99, 100}, {100, 1000}, {999, 1000}, {1000, 10000}, {9999, 10000},
                 {10000, 100000}, {99999, 100000}, {100000, 1000000}, {294907, 1000000}};
    for (const auto &c : cases)
        EXPECT_EQ(KXEcoMonitorWinModel::scaleForValue(c.largest), c.scale) << c.largest;
}

// Each CO2 value is rounded down before the total is formed. One sheet gives 4, not 4.5, so the
// total is 295361, while 4.5 times the 65636 sheets would be 295362.
TEST(EcoMonitorModel, TotalsAndScalesOfBothHalves)
{
    KXEcoMonitorWinModel model;
    model.setPaperSavingPrintValue(100);
    model.setPaperSavingCopyValue(1);
    model.setPaperSavingEtcValue(65535);
    EXPECT_EQ(model.co2ReductionPrintValue(), 450);
    EXPECT_EQ(model.co2ReductionCopyValue(), 4);
    EXPECT_EQ(model.co2ReductionEtcValue(), 294907);
    EXPECT_EQ(model.paperSavingTotalValue(), 65636);
    EXPECT_EQ(model.co2ReductionTotalValue(), 450 + 4 + 294907);
    EXPECT_EQ(model.paperSavingMaxValue(), 100000);
    EXPECT_EQ(model.co2ReductionMaxValue(), 1000000);
}

// Place 0 is the leftmost of six. Leading zeros are hidden but inner ones stay, so 1050 shows as
// two hidden places and then 1, 0, 5, 0. Zero still shows one digit, and anything above 999999
// shows six nines.
TEST_F(EcoMonitorFixture, CounterShowsTheDigitsFromTheRight)
{
    const struct
    {
        uint32_t number;
        std::array<int, 6> digits;   // -1: hidden
    } cases[] = {{0, {-1, -1, -1, -1, -1, 0}},
                 {7, {-1, -1, -1, -1, -1, 7}},
                 {1050, {-1, -1, 1, 0, 5, 0}},
                 {123456, {1, 2, 3, 4, 5, 6}},
                 {999999, {9, 9, 9, 9, 9, 9}},
                 {1000000, {9, 9, 9, 9, 9, 9}},
                 {std::numeric_limits<uint32_t>::max(), {9, 9, 9, 9, 9, 9}}};
    // One view serves all cases, so places hidden for a small number must come back for a larger
    // one.
    KXEcoMonitorNumView view(QRectF(0, 0, 168, 40));
    for (const auto &c : cases) {
        view.updateNumber(c.number);
        for (int place = 0; place < 6; ++place) {
            EXPECT_EQ(view.shownDigit(place), c.digits[size_t(place)]) << c.number << " place " << place;
            EXPECT_EQ(view.digitView(place)->isHidden(), c.digits[size_t(place)] < 0) << c.number;
        }
    }
    // figuresValue gives the bare digit of a place: a leading place answers 0 here, although the
    // view hides it.
    EXPECT_EQ(KXEcoMonitorNumView::figuresValue(1050, 0), 0);
    EXPECT_EQ(KXEcoMonitorNumView::figuresValue(1050, 4), 1);
    EXPECT_EQ(KXEcoMonitorNumView::figuresValue(1050, 5), 0);
}

// Six figures run from 0 to the maximum in fifths. A maximum of 0 still gives six zeros, whereas a
// negative one gives no figures.
TEST(EcoMonitorViews, RulerFiguresAtTwentyPercentSteps)
{
    const struct
    {
        int32_t max;
        QStringList figures;
    } cases[] = {{100, {"0", "20", "40", "60", "80", "100"}},
                 {1000, {"0", "200", "400", "600", "800", "1000"}},
                 {1000000, {"0", "200000", "400000", "600000", "800000", "1000000"}},
                 {0, {"0", "0", "0", "0", "0", "0"}},
                 {-1, {}}};
    KXEcoMonitorRulerView ruler(QRectF(0, 0, 60, 135));
    for (const auto &c : cases) {
        ruler.setMaxValue(c.max);
        EXPECT_EQ(ruler.figures(), c.figures) << c.max;
    }
    ruler.setMaxValue(100);
    // Without text attributes there is nothing to draw with, so the list is empty even for a valid
    // maximum.
    ruler.setTextAttributes(std::nullopt);
    EXPECT_TRUE(ruler.figures().isEmpty());
}

TEST(EcoMonitorViews, BarAndTopLabelFollowConditionOverMax)
{
    KXEcoMonitorGraphView bar(QRectF(162, 135, 35, 125));
    bar.setMaxValue(1000);
    bar.setConditionValue(400);
    EXPECT_TRUE(bar.barRect().isEmpty()) << "no colour, no bar";
    bar.setGraphicColor(QColor(120, 230, 140));
    // 400 of 1000 fills 0.4 of the 125 high view, which is 50.
    EXPECT_NEAR(bar.barRect().height(), 50, 1e-4);
    EXPECT_EQ(bar.barRect().width(), 35);
    // A zero maximum must give an empty bar instead of a division by zero.
    bar.setMaxValue(0);
    EXPECT_TRUE(bar.barRect().isEmpty());

    const QRectF graph(162, 135, 35, 125);
    // The label sits 3 above the bar's top: 135 + 50 + 3 = 188. With a maximum of 0 it rests at
    // the foot of the graph, 138, and a value above the maximum is held at the graph's top, 263.
    EXPECT_NEAR(KXEcoMonitorWinCtrl::graphTopLabelY(graph, 400, 1000), 135 + 50 + 3, 1e-4);
    EXPECT_DOUBLE_EQ(KXEcoMonitorWinCtrl::graphTopLabelY(graph, 5, 0), 138);
    EXPECT_DOUBLE_EQ(KXEcoMonitorWinCtrl::graphTopLabelY(graph, 2000, 1000), 135 + 125 + 3);
}
