/*
 * Loads PNG files by name from a directory fixed at compile time and compares their dimensions,
 * not their contents, with numbers written in the tests. One test demands exact sizes from a table
 * whose names are partly generated from state letters. The other accepts ranges, since those
 * pieces only have to fit the room left for them. The tests share no state, and a file that can't
 * be loaded fails as a size mismatch instead of stopping the run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>

// The skin images the painter writes into the built bundle, checked against the frames and
// canvases the windows draw them into.
namespace {

// The macro must expand to a string literal, since the slash is joined to it at compile time.
// Callers append a bare file name.
QString resources()
{
    return QStringLiteral(VANTO_APP_RESOURCES_DIR "/");
}

// A file that can't be read gives a null image of size 0 x 0, so checks with only upper bounds
// must also reject empty sizes.
QSize sizeOf(const QString &name)
{
    return QImage(resources() + name).size();
}

// Makes one name per letter, in order: "UPDATE_NEXT" with "NRC" gives UPDATE_NEXT_N.png,
// UPDATE_NEXT_R.png and UPDATE_NEXT_C.png.
QStringList states(const QString &base, const QString &which)
{
    QStringList names;
    for (QChar state : which)
        names.append(base + QLatin1Char('_') + state + QStringLiteral(".png"));
    return names;
}

} // namespace

TEST(SkinImages, ExactSizesOfIconsAndButtons)
{
    struct Entry
    {
        QStringList names;
        QSize size;
    };
    QList<Entry> entries = {
        {{"SMALLMENU_BG_ICONBASE_N.png", "SMALLMENU_BG_ICONBASE_R.png"}, {50, 50}},
        {{"MENU_VANTOMENU_L_N.png"}, {40, 40}},
        {{"MENU_SELECT_R.png"}, {44, 44}},
        {{"LARGEMENU_NEW_N.png"}, {30, 20}},
        {{"RSS_LINK_WEB_N.png", "RSS_LINK_FXP_N.png", "RSS_INFO_N.png"}, {30, 30}},
        {states("EXHIBO_CLOSE", "NRC") + states("EXHIBO_SETTINGS", "NRC") + states("LARGEMENU_HELP", "NRC"), {20, 20}},
        {states("UPDATE_NEXT", "NRC") + states("UPDATE_PREV", "NRC"), {20, 20}},
        {states("LARGEMENU_NEXT", "NRC") + states("LARGEMENU_PREV", "NRC"), {16, 40}},
        {{"LARGEMENU_PRINTER_N.png", "LARGEMENU_SCANNER_N.png"}, {20, 20}},
        {{"SMALLMENU_BG_HORIZONTAL_N.png"}, {50, 92}},
        {{"SMALLMENU_BG_VERTICAL_N.png"}, {92, 50}},
    };
    for (const char *side : {"TOP", "BOTTOM", "LEFT", "RIGHT"}) {
        const bool across = QString(side) == "TOP" || QString(side) == "BOTTOM";
        // Pieces for the top and bottom are 10 wide and 8 high, those for the sides the reverse.
        // The first name built is SMALLMENU_TOP_OPEN_N.png.
        for (const char *kind : {"OPEN", "CLOSE"})
            entries.append({states(QStringLiteral("SMALLMENU_%1_%2").arg(side, kind), "NRC"),
                            across ? QSize(10, 8) : QSize(8, 10)});
    }
    QStringList digits;
    for (int d = 0; d <= 9; ++d)
        digits.append(QStringLiteral("TOTAL_NUMBER_%1_N.png").arg(d));
    entries.append({digits, {25, 40}});
    for (const Entry &entry : entries) {
        for (const QString &name : entry.names)
            EXPECT_EQ(sizeOf(name), entry.size) << qPrintable(name);
    }
}

TEST(SkinImages, PiecesFitTheirCanvases)
{
    // Strip ends: after 19 points, before the first slot at 40; the far end within 40 points.
    for (const char *name : {"SMALLMENU_BG_HORIZONTAL_L_N.png", "SMALLMENU_BG_HORIZONTAL_R_N.png"}) {
        const QSize size = sizeOf(name);
        // The room is 40 - 19 = 21 points wide, while the height must be exactly 92.
        EXPECT_TRUE(size.width() > 0 && size.width() <= 21 && size.height() == 92) << name;
    }
    for (const char *name : {"SMALLMENU_BG_VERTICAL_B_N.png", "SMALLMENU_BG_VERTICAL_T_N.png"}) {
        const QSize size = sizeOf(name);
        EXPECT_TRUE(size.height() > 0 && size.height() <= 21 && size.width() == 92) << name;
    }
    // Centre pictures inside the 112-point square from where they are placed.
    const struct
    {
        const char *name;
        int x, y;
    } centres[] = {
        {"SMALLMENU_BG_OPEN_LT_N.png", 15, 10}, {"SMALLMENU_BG_OPEN_L_CLOSE_T_N.png", 15, 10},
        {"SMALLMENU_BG_OPEN_T_CLOSE_L_N.png", 0, 10}, {"SMALLMENU_BG_CLOSE_LT_N.png", 0, 10},
        {"SMALLMENU_BG_OPEN_RT_N.png", 10, 10}, {"SMALLMENU_BG_OPEN_R_CLOSE_T_N.png", 10, 10},
        {"SMALLMENU_BG_OPEN_T_CLOSE_R_N.png", 10, 10}, {"SMALLMENU_BG_CLOSE_RT_N.png", 10, 10},
        {"SMALLMENU_BG_OPEN_LB_N.png", 15, 15}, {"SMALLMENU_BG_OPEN_L_CLOSE_B_N.png", 15, 0},
        {"SMALLMENU_BG_OPEN_B_CLOSE_L_N.png", 0, 15}, {"SMALLMENU_BG_CLOSE_LB_N.png", 0, 0},
        {"SMALLMENU_BG_OPEN_RB_N.png", 10, 15}, {"SMALLMENU_BG_OPEN_R_CLOSE_B_N.png", 10, 0},
        {"SMALLMENU_BG_OPEN_B_CLOSE_R_N.png", 10, 15}, {"SMALLMENU_BG_CLOSE_RB_N.png", 10, 0},
        {"SMALLMENU_BG_TURN_ALL_N.png", 10, 10}, {"SMALLMENU_BG_TURNH_TOP_N.png", 10, 10},
        {"SMALLMENU_BG_TURNH_BOTTOM_N.png", 10, 0}, {"SMALLMENU_BG_TURNV_RIGHT_N.png", 10, 10},
        {"SMALLMENU_BG_TURNV_LEFT_N.png", 0, 10},
    };
    for (const auto &c : centres) {
        const QSize size = sizeOf(c.name);
        // A picture placed at (15, 10) may be at most 97 x 102. An empty size would pass both
        // limits, so it is ruled out first.
        EXPECT_TRUE(!size.isEmpty() && size.width() <= 112 - c.x && size.height() <= 112 - c.y) << c.name;
    }
    // The eco monitor's window holds its whole layout (close button up to x 808, titles to y 391).
    const QSize eco = sizeOf("ECO_MAIN_WINDOW_N.png");
    // These are lower bounds only: a larger background still holds the layout.
    EXPECT_GE(eco.width(), 808);
    EXPECT_GE(eco.height(), 391);
    EXPECT_GE(sizeOf("RSS_SELECT_R.png").width(), 474);
}
