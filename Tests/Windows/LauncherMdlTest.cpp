/*
 * Checks the launcher model's rectangles and background choices against tables of expected values.
 * The inputs are the shortcut counts, the open flags and the toggle directions, where 1 is right,
 * 2 left, 3 bottom, 4 top, and 7 serves as an invalid value. Each table row gets a fresh model, so
 * no state carries over between rows. Recipes hold only image names and positions, so the tests on
 * them need no skins; the final test adds one skin and looks at drawn pixels.
 */
#include "Launcher/KXLauncherMdl.h"
#include "Tests/Windows/WindowTesting.h"

#include <gtest/gtest.h>

#include <QRectF>

#include <optional>

using WindowTesting::SkinBundle;

namespace {

using Placements = QList<KXSkinRecipe::Placement>;

// A model with nH horizontal and nV vertical shortcuts (owned by the model).
void fill(KXLauncherMdl &model, int horizonal, int vertical)
{
    // The buttons have empty frames because the expected rectangles follow from the list sizes
    // alone. Calls append, so filling a model twice adds up.
    for (int i = 0; i < horizonal; ++i)
        model.horizonalLauncherButtons().append(new KXLauncherButton(QRectF(), &model));
    for (int i = 0; i < vertical; ++i)
        model.verticalLauncherButtons().append(new KXLauncherButton(QRectF(), &model));
}

struct FrameCase
{
    // Each shortcut adds 100 to the window on its axis, 50 on either side of the middle: 292 + 3 *
    // 100 = 592. The same window therefore fits a strip opened to either side.
    int horizonal;
    int vertical;
    QRectF window;
    // A 112-point square in the window's middle: (592 - 112) / 2 = 240.
    QRectF centre;
    // Directions 1, 2, 3, 4 and the invalid 7.
    QRectF close[5];
    // The length is 80 + 50 per shortcut, and an empty strip counts as one: 0 gives 130, 3 gives
    // 230. Strips start one point off the window's middle. At a width of 592 the middle is 296, so
    // the right strip begins at 297, while the left one ends at 295 and begins at 295 - 230 = 65.
    QRectF open[5];
    // The open frame for one shortcut more, so 3 gives 80 + 4 * 50 = 280. Even then 15 points stay
    // free at the window's edge, as the left strip's x shows.
    QRectF add[5];
    // The open frame for one shortcut fewer, so 3 gives 180. An empty strip keeps the minimum of
    // 130.
    QRectF remove[5];
};

// Position i here belongs to entry i of the arrays above, so the order must match the tables. The
// invalid direction comes last, and its answer has no size but an origin that moves with the
// window.
const int kDirections[5] = {1, 2, 3, 4, 7};

} // namespace

TEST(KXLauncherMdl, FrameTable)
{
    const FrameCase cases[] = {
        {0, 0, {0, 0, 292, 292}, {90, 90, 112, 112},
         {{147, 100, 40, 92}, {105, 100, 40, 92}, {100, 105, 92, 40}, {100, 147, 92, 40}, {50, 50, 0, 0}},
         {{147, 100, 130, 92}, {15, 100, 130, 92}, {100, 15, 92, 130}, {100, 147, 92, 130}, {50, 50, 0, 0}},
         {{147, 100, 130, 92}, {15, 100, 130, 92}, {100, 15, 92, 130}, {100, 147, 92, 130}, {50, 50, 0, 0}},
         {{147, 100, 130, 92}, {15, 100, 130, 92}, {100, 15, 92, 130}, {100, 147, 92, 130}, {50, 50, 0, 0}}},
        {3, 0, {0, 0, 592, 292}, {240, 90, 112, 112},
         {{297, 100, 40, 92}, {255, 100, 40, 92}, {250, 105, 92, 40}, {250, 147, 92, 40}, {200, 50, 0, 0}},
         {{297, 100, 230, 92}, {65, 100, 230, 92}, {250, 15, 92, 130}, {250, 147, 92, 130}, {200, 50, 0, 0}},
         {{297, 100, 280, 92}, {15, 100, 280, 92}, {250, 15, 92, 130}, {250, 147, 92, 130}, {200, 50, 0, 0}},
         {{297, 100, 180, 92}, {115, 100, 180, 92}, {250, 15, 92, 130}, {250, 147, 92, 130}, {200, 50, 0, 0}}},
        {8, 8, {0, 0, 1092, 1092}, {490, 490, 112, 112},
         {{547, 500, 40, 92}, {505, 500, 40, 92}, {500, 505, 92, 40}, {500, 547, 92, 40}, {450, 450, 0, 0}},
         {{547, 500, 480, 92}, {65, 500, 480, 92}, {500, 65, 92, 480}, {500, 547, 92, 480}, {450, 450, 0, 0}},
         {{547, 500, 530, 92}, {15, 500, 530, 92}, {500, 15, 92, 530}, {500, 547, 92, 530}, {450, 450, 0, 0}},
         {{547, 500, 430, 92}, {115, 500, 430, 92}, {500, 115, 92, 430}, {500, 547, 92, 430}, {450, 450, 0, 0}}},
    };
    for (const FrameCase &c : cases) {
        KXLauncherMdl model;
        fill(model, c.horizonal, c.vertical);
        // This trace and the inner one are printed with a failure, which would otherwise not tell
        // the row or direction.
        SCOPED_TRACE(testing::Message() << "nH " << c.horizonal << ", nV " << c.vertical);
        EXPECT_EQ(model.windowFrame(), c.window);
        EXPECT_EQ(model.centerAreaFrame(), c.centre);
        for (int i = 0; i < 5; ++i) {
            const int d = kDirections[i];
            SCOPED_TRACE(testing::Message() << "direction " << d);
            EXPECT_EQ(model.buttonAreaCloseFrame(d), c.close[i]);
            EXPECT_EQ(model.buttonAreaOpenFrame(d), c.open[i]);
            EXPECT_EQ(model.buttonAreaAddButtonFrame(d), c.add[i]);
            EXPECT_EQ(model.buttonAreaRemoveButtonFrame(d), c.remove[i]);
        }
        // The invalid direction answers the empty rectangle at any count.
        EXPECT_EQ(model.buttonAreaFrameAtCount(5, 7), c.close[4]);
    }
}

TEST(KXLauncherMdl, RemoveFrameOfOneButtonIsItsOpenFrame)
{
    KXLauncherMdl model;
    fill(model, 1, 1);
    // Removing the only shortcut leaves none, which is sized like one, so both lengths are 130.
    for (int d : {1, 2, 3, 4})
        EXPECT_EQ(model.buttonAreaRemoveButtonFrame(d), model.buttonAreaOpenFrame(d)) << d;
}

TEST(KXLauncherMdl, CurrentAndDropAreasFollowTheOpenFlags)
{
    struct Case
    {
        const char *flags;   // "R", "L", "T", "B" set; "" none
        // An open strip's drop area leaves out the 40 points nearest the middle, which lie inside
        // the centre square. Opened right, x becomes 297 + 40 = 337 and the width 230 - 40 = 190;
        // opened left, x stays 65 and only the width shrinks. The add and remove variants start
        // from 280 and 180, giving 240 and 140. A closed strip keeps its whole frame.
        QRectF horizonal, horizonalDrop, horizonalAddDrop, horizonalRemoveDrop;
        // With no vertical shortcuts the open length is 130, so 90 remain for drops. At the top y
        // moves to 147 + 40 = 187; at the bottom it stays 15.
        QRectF vertical, verticalDrop;
    };
    // Three horizontal shortcuts, none vertical.
    const Case cases[] = {
        {"", {297, 100, 40, 92}, {297, 100, 40, 92}, {297, 100, 40, 92}, {297, 100, 40, 92},
         {250, 147, 92, 40}, {250, 147, 92, 40}},
        {"R", {297, 100, 230, 92}, {337, 100, 190, 92}, {337, 100, 240, 92}, {337, 100, 140, 92},
         {250, 147, 92, 40}, {250, 147, 92, 40}},
        {"L", {65, 100, 230, 92}, {65, 100, 190, 92}, {15, 100, 240, 92}, {115, 100, 140, 92},
         {250, 147, 92, 40}, {250, 147, 92, 40}},
        {"T", {297, 100, 40, 92}, {297, 100, 40, 92}, {297, 100, 40, 92}, {297, 100, 40, 92},
         {250, 147, 92, 130}, {250, 187, 92, 90}},
        {"B", {297, 100, 40, 92}, {297, 100, 40, 92}, {297, 100, 40, 92}, {297, 100, 40, 92},
         {250, 15, 92, 130}, {250, 15, 92, 90}},
        // Both sides flagged (callers never do this): the right frame, trimmed as a left one.
        {"RL", {297, 100, 230, 92}, {297, 100, 190, 92}, {297, 100, 240, 92}, {297, 100, 140, 92},
         {250, 147, 92, 40}, {250, 147, 92, 40}},
    };
    for (const Case &c : cases) {
        KXLauncherMdl model;
        fill(model, 3, 0);
        const QString flags = QString::fromLatin1(c.flags);
        // These setters act one by one and allow both sides of an axis to be open at once, which
        // the last row needs.
        model.setIsOpenRight(flags.contains('R'));
        model.setIsOpenLeft(flags.contains('L'));
        model.setIsOpenTop(flags.contains('T'));
        model.setIsOpenBottom(flags.contains('B'));
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(model.horizonalAreaFrame(), c.horizonal);
        EXPECT_EQ(model.horizonalDropAreaFrame(), c.horizonalDrop);
        EXPECT_EQ(model.horizonalDropAreaAddFrame(), c.horizonalAddDrop);
        EXPECT_EQ(model.horizonalDropAreaRemoveFrame(), c.horizonalRemoveDrop);
        EXPECT_EQ(model.verticalAreaFrame(), c.vertical);
        EXPECT_EQ(model.verticalDropAreaFrame(), c.verticalDrop);
    }
}

TEST(KXLauncherMdl, OpenStateAndToggleButtons)
{
    KXLauncherMdl model;
    // A new model already names left and top as toggle sides although no side is open, so the two
    // kinds of state are separate.
    EXPECT_EQ(model.horizonalToggleDirection(), 2);
    EXPECT_EQ(model.verticalToggleDirection(), 4);
    for (int d : {1, 2, 3, 4, 7})
        EXPECT_FALSE(model.isOpen(d)) << d;

    // An unknown direction changes none of the four flags and reads back as closed.
    model.setIsOpen(true, 7);
    for (int d : {1, 2, 3, 4})
        EXPECT_FALSE(model.isOpen(d)) << d;
    EXPECT_FALSE(model.isOpen(7));

    model.setIsOpen(true, 3);
    EXPECT_TRUE(model.isOpenBottom());
    EXPECT_EQ(model.verticalOpenDirection(), 3);
    // Side 3 was not closed beforehand, yet the vertical answer is now 4. The horizontal axis
    // still answers 0, meaning that neither of its sides is open.
    model.setIsOpen(true, 4);
    EXPECT_EQ(model.verticalOpenDirection(), 4);
    EXPECT_EQ(model.horizonalOpenDirection(), 0);
    model.setIsOpen(true, 2);
    EXPECT_EQ(model.horizonalOpenDirection(), 2);
    model.setIsOpen(true, 1);
    EXPECT_EQ(model.horizonalOpenDirection(), 1);

    // Only the toggle button of each axis's current side stays shown (answers NO).
    EXPECT_FALSE(model.enableToggleButton(2));
    // The strip is now open to the right, but the toggle direction is still 2. The answers follow
    // the toggle direction, not the open side.
    EXPECT_TRUE(model.enableToggleButton(1));
    EXPECT_FALSE(model.enableToggleButton(4));
    EXPECT_TRUE(model.enableToggleButton(3));
    EXPECT_TRUE(model.enableToggleButton(7));
}

TEST(KXLauncherMdl, ClosedStripsShowTheRightAndTopClosedFrames)
{
    KXLauncherMdl model;
    fill(model, 2, 2);
    // Left and bottom are chosen because they differ from the expected frames. With two shortcuts
    // the middle is 246, so the right closed frame starts at x 247, where a left one would start
    // at 205.
    model.setHorizonalToggleDirection(2);
    model.setVerticalToggleDirection(3);
    EXPECT_EQ(model.horizonalAreaFrame(), model.buttonAreaCloseFrame(1));
    EXPECT_EQ(model.verticalAreaFrame(), model.buttonAreaCloseFrame(4));
}

TEST(KXLauncherMdl, TurnDirectionBorderFrame)
{
    struct Case
    {
        int horizonal;
        int vertical;
        // Centred in the window. An empty axis gives 224, and the longer rows fit 224 + 100 *
        // (count - 1): 3 gives 424, placed at (592 - 424) / 2 = 84.
        QRectF border;
    };
    const Case cases[] = {
        {0, 0, {34, 34, 224, 224}},
        {3, 0, {84, 34, 424, 224}},
        {8, 8, {84, 84, 924, 924}},
    };
    for (const Case &c : cases) {
        KXLauncherMdl model;
        fill(model, c.horizonal, c.vertical);
        EXPECT_EQ(model.turnDirectionBorderFrame(), c.border) << c.horizonal << "," << c.vertical;
    }
}

TEST(KXLauncherMdl, ButtonSlotsAndResizingMasks)
{
    KXLauncherMdl model;
    // The model is empty, so a slot depends on its index alone and is not checked against the
    // lists. Slots are 50 apart from 43 on: index 7 lies at 43 + 350 = 393. The 24 centres a
    // 44-point button across the 92-point strip. Vertical slots swap the axes.
    EXPECT_EQ(model.horizonalLauncherButtonFrameAtIndex(0), QRectF(43, 24, 44, 44));
    EXPECT_EQ(model.horizonalLauncherButtonFrameAtIndex(7), QRectF(393, 24, 44, 44));
    EXPECT_EQ(model.verticalLauncherButtonFrameAtIndex(2), QRectF(24, 143, 44, 44));

    // With every side closed the answers are the Min margins; opening right or top switches them
    // to the Max ones.
    EXPECT_EQ(model.horizonalButtonAutosizingMask(), unsigned(platform::ViewNode::MinXMargin));
    EXPECT_EQ(model.verticalButtonAutosizingMask(), unsigned(platform::ViewNode::MinYMargin));
    model.setIsOpenRight(true);
    model.setIsOpenTop(true);
    EXPECT_EQ(model.horizonalButtonAutosizingMask(), unsigned(platform::ViewNode::MaxXMargin));
    EXPECT_EQ(model.verticalButtonAutosizingMask(), unsigned(platform::ViewNode::MaxYMargin));
}

TEST(KXLauncherMdl, StripBackgroundRecipes)
{
    KXLauncherMdl model;
    const QString tile = "SMALLMENU_BG_HORIZONTAL_N.png";
    // No shortcuts still gives one tile at 40, with the right end piece at 40 + 50 = 90. The
    // canvas is as long as the open strip, 130.
    KXSkinRecipe none = model.horizonalAreaBackgroundRecipeAtButtonCount(0);
    EXPECT_EQ(none.canvasSize(), QSizeF(130, 92));
    EXPECT_EQ(none.placements(), (Placements{{"SMALLMENU_BG_HORIZONTAL_L_N.png", {19, 0}}, {tile, {40, 0}},
                                             {"SMALLMENU_BG_HORIZONTAL_R_N.png", {90, 0}}}));

    KXSkinRecipe three = model.horizonalAreaBackgroundRecipeAtButtonCount(3);
    // One tile per shortcut pushes the right end to 40 + 3 * 50 = 190. The lists are compared in
    // order, so the ends and tiles must also be placed in this sequence.
    EXPECT_EQ(three.canvasSize(), QSizeF(230, 92));
    EXPECT_EQ(three.placements(), (Placements{{"SMALLMENU_BG_HORIZONTAL_L_N.png", {19, 0}}, {tile, {40, 0}},
                                              {tile, {90, 0}}, {tile, {140, 0}},
                                              {"SMALLMENU_BG_HORIZONTAL_R_N.png", {190, 0}}}));

    KXSkinRecipe vertical = model.verticalAreaBackgroundRecipeAtButtonCount(2);
    // The same layout turned upright: the bottom piece comes first, then two tiles, then the top
    // piece at 40 + 2 * 50 = 140.
    EXPECT_EQ(vertical.canvasSize(), QSizeF(92, 180));
    EXPECT_EQ(vertical.placements(),
              (Placements{{"SMALLMENU_BG_VERTICAL_B_N.png", {0, 19}}, {"SMALLMENU_BG_VERTICAL_N.png", {0, 40}},
                          {"SMALLMENU_BG_VERTICAL_N.png", {0, 90}}, {"SMALLMENU_BG_VERTICAL_T_N.png", {0, 140}}}));
}

TEST(KXLauncherMdl, CenterBackgroundRows)
{
    struct Row
    {
        int vertical;
        int horizonal;
        bool horizonalOpen;
        bool verticalOpen;
        const char *image;   // null: an empty canvas
        // Each coordinate depends on its own axis. For left, x is 15 when open and 0 when closed;
        // for right it is 10 either way. For bottom, y is 15 when open and 0 when closed; for top
        // it is 10 either way.
        QPointF at;
    };
    const Row rows[] = {
        {4, 2, true, true, "SMALLMENU_BG_OPEN_LT_N.png", {15, 10}},
        {4, 2, true, false, "SMALLMENU_BG_OPEN_L_CLOSE_T_N.png", {15, 10}},
        {4, 2, false, true, "SMALLMENU_BG_OPEN_T_CLOSE_L_N.png", {0, 10}},
        {4, 2, false, false, "SMALLMENU_BG_CLOSE_LT_N.png", {0, 10}},
        {4, 1, true, true, "SMALLMENU_BG_OPEN_RT_N.png", {10, 10}},
        {4, 1, true, false, "SMALLMENU_BG_OPEN_R_CLOSE_T_N.png", {10, 10}},
        {4, 1, false, true, "SMALLMENU_BG_OPEN_T_CLOSE_R_N.png", {10, 10}},
        {4, 1, false, false, "SMALLMENU_BG_CLOSE_RT_N.png", {10, 10}},
        {3, 2, true, true, "SMALLMENU_BG_OPEN_LB_N.png", {15, 15}},
        {3, 2, true, false, "SMALLMENU_BG_OPEN_L_CLOSE_B_N.png", {15, 0}},
        {3, 2, false, true, "SMALLMENU_BG_OPEN_B_CLOSE_L_N.png", {0, 15}},
        {3, 2, false, false, "SMALLMENU_BG_CLOSE_LB_N.png", {0, 0}},
        {3, 1, true, true, "SMALLMENU_BG_OPEN_RB_N.png", {10, 15}},
        {3, 1, true, false, "SMALLMENU_BG_OPEN_R_CLOSE_B_N.png", {10, 0}},
        {3, 1, false, true, "SMALLMENU_BG_OPEN_B_CLOSE_R_N.png", {10, 15}},
        {3, 1, false, false, "SMALLMENU_BG_CLOSE_RB_N.png", {10, 0}},
        // A horizontal direction other than left counts as right.
        {4, 7, true, false, "SMALLMENU_BG_OPEN_R_CLOSE_T_N.png", {10, 10}},
        // Any vertical direction but 3 and 4 leaves the canvas empty.
        {0, 2, true, true, nullptr, {}},
        {7, 1, false, false, nullptr, {}},
    };
    for (const Row &row : rows) {
        KXLauncherMdl model;
        model.setVerticalToggleDirection(row.vertical);
        model.setHorizonalToggleDirection(row.horizonal);
        // The open flags of the sides the toggle directions name; the other sides stay closed.
        model.setIsOpen(row.horizonalOpen, row.horizonal == 2 ? 2 : 1);
        model.setIsOpen(row.verticalOpen, row.vertical);
        const KXSkinRecipe recipe = model.centerAreaBackgroundRecipe();
        SCOPED_TRACE(testing::Message() << row.vertical << " " << row.horizonal << " " << row.horizonalOpen << " "
                                        << row.verticalOpen);
        // The canvas keeps its size even when nothing is placed on it.
        EXPECT_EQ(recipe.canvasSize(), QSizeF(112, 112));
        if (row.image)
            EXPECT_EQ(recipe.placements(), (Placements{{row.image, row.at}}));
        else
            EXPECT_TRUE(recipe.placements().isEmpty());
    }
}

TEST(KXLauncherMdl, CenterBackgroundLooksOnlyAtTheSidesTheDirectionsName)
{
    KXLauncherMdl model;   // H 2, V 4
    // Both open sides are opposite to the toggle directions, so the result equals the row for 4
    // and 2 with both strips closed.
    model.setIsOpenRight(true);
    model.setIsOpenBottom(true);
    EXPECT_EQ(model.centerAreaBackgroundRecipe().placements(),
              (Placements{{"SMALLMENU_BG_CLOSE_LT_N.png", {0, 10}}}));
}

TEST(KXLauncherMdl, DragBackgroundRows)
{
    struct Row
    {
        // Here an axis counts as open whichever side is open: "R" works although that row's
        // horizontal direction is left. Both axes open give the common picture. With one axis
        // open, the toggle direction of the other picks the variant, so "R" with vertical 3 gives
        // the bottom one.
        const char *open;
        int vertical;
        int horizonal;
        // No value means no recipe at all, unlike the centre background, which answers with an
        // empty canvas.
        std::optional<KXSkinRecipe::Placement> placement;
    };
    const Row rows[] = {
        {"RT", 4, 1, KXSkinRecipe::Placement{"SMALLMENU_BG_TURN_ALL_N.png", {10, 10}}},
        {"L", 4, 2, KXSkinRecipe::Placement{"SMALLMENU_BG_TURNH_TOP_N.png", {10, 10}}},
        {"R", 3, 2, KXSkinRecipe::Placement{"SMALLMENU_BG_TURNH_BOTTOM_N.png", {10, 0}}},
        {"B", 3, 1, KXSkinRecipe::Placement{"SMALLMENU_BG_TURNV_RIGHT_N.png", {10, 10}}},
        {"T", 4, 2, KXSkinRecipe::Placement{"SMALLMENU_BG_TURNV_LEFT_N.png", {0, 10}}},
        {"", 4, 2, std::nullopt},
    };
    for (const Row &row : rows) {
        KXLauncherMdl model;
        const QString open = QString::fromLatin1(row.open);
        model.setIsOpenRight(open.contains('R'));
        model.setIsOpenLeft(open.contains('L'));
        model.setIsOpenTop(open.contains('T'));
        model.setIsOpenBottom(open.contains('B'));
        model.setVerticalToggleDirection(row.vertical);
        model.setHorizonalToggleDirection(row.horizonal);
        const std::optional<KXSkinRecipe> recipe = model.centerAreaDragBackgroundRecipe();
        SCOPED_TRACE(row.open);
        // Asserted first, so the expected placement is read below only when it holds a value.
        ASSERT_EQ(recipe.has_value(), row.placement.has_value());
        if (recipe) {
            EXPECT_EQ(recipe->canvasSize(), QSizeF(112, 112));
            EXPECT_EQ(recipe->placements(), Placements{*row.placement});
        }
    }
}

TEST(KXLauncherMdl, ImagesAreDrawnFromTheirRecipesAndMissingSkinsDrawNothing)
{
    SkinBundle bundle;
    bundle.add("SMALLMENU_BG_TURN_ALL_N.png", WindowTesting::solid(Qt::red, 20, 10));
    KXLauncherMdl model;

    // Both closed: no drag picture at all.
    EXPECT_TRUE(model.centerAreaDragBackgroundImage().isNull());
    // Left alone is open and the vertical toggle direction is 4 by default, so the model asks for
    // the TURNH_TOP picture, which the bundle lacks.
    model.setIsOpenLeft(true);
    // Its skin image is missing: nil as well.
    EXPECT_TRUE(model.centerAreaDragBackgroundImage().isNull());

    // Now both axes are open, which selects the one skin that was added.
    model.setIsOpenTop(true);
    const QImage image = model.centerAreaDragBackgroundImage();
    ASSERT_EQ(image.size(), QSize(112, 112));
    // Placed at (10, 10) from the lower left: rows 92..101 from the top, columns 10..29.
    EXPECT_EQ(image.pixelColor(10, 101), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(29, 92), QColor(Qt::red));
    // These two points lie one pixel below and one pixel to the right of the placed image, so a
    // shift or stretch would show.
    EXPECT_EQ(image.pixelColor(10, 102).alpha(), 0);
    EXPECT_EQ(image.pixelColor(30, 95).alpha(), 0);

    // No strip skins at all: a transparent canvas of the strip's size.
    const QImage strip = model.buttonAreaBackgroundImageAtButtonCount(2, 1);
    // Two shortcuts give 80 + 2 * 50 = 180, the length of the open strip.
    EXPECT_EQ(strip.size(), QSize(180, 92));
    EXPECT_EQ(strip.pixelColor(50, 50).alpha(), 0);
    // The second argument is an axis, not a direction: 1 gave a horizontal strip and 2 gives a
    // vertical one, with width and height exchanged.
    EXPECT_EQ(model.buttonAreaBackgroundImageAtButtonCount(2, 2).size(), QSize(92, 180));
    // A missing skin leaves a full-size canvas here, whereas the drag picture becomes null.
    EXPECT_EQ(model.centerAreaBackgroundImage().size(), QSize(112, 112));
}
