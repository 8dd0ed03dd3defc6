/*
 * Draws the suite's skin pictures in code and saves them as PNG files. The add functions fill a
 * Table with a file name, a size and a paint function for each picture, and nothing is drawn at
 * that point. writeAll() later gives each paint function a transparent image of its size, one
 * pixel to a point, with y running downwards. There are two separate sets, skins() and
 * lumoraSkins(), and some file names occur in both. The shared helpers for buttons, arrows and
 * chevrons choose their colours by state, so a change to one of them shows in many pictures.
 */
#include "Resources/SkinPainter/SkinPainter.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The palette: a dark slate ground, one teal accent, light glyphs.
const QColor kInk(46, 52, 64);
// White at 46 of 255, about 18 per cent, so the same edge lightens whatever ground lies beneath
// it.
const QColor kInkEdge(255, 255, 255, 46);
const QColor kWell(255, 255, 255, 22);
const QColor kAccent(38, 166, 154);
const QColor kAccentLight(77, 208, 196);
const QColor kAccentDark(0, 121, 107);
const QColor kGlyph(236, 239, 244);
const QColor kGlyphDim(160, 160, 160);
const QColor kDisabled(150, 150, 150, 110);

// The state picks both the colours and the end of the file name, see suffix().
enum class State { Normal, Rollover, Pushed, Disabled };

// These endings are part of the saved file names. Pushed is written as C, so a button named X
// gives X_N.png, X_R.png and X_C.png.
QString suffix(State state)
{
    switch (state) {
    case State::Normal:
        return QStringLiteral("_N.png");
    case State::Rollover:
        return QStringLiteral("_R.png");
    case State::Pushed:
        return QStringLiteral("_C.png");
    case State::Disabled:
        return QStringLiteral("_D.png");
    }
    return QString();
}

// Glyph colour of a state for glyphs drawn straight on the window.
QColor glyphColor(State state)
{
    switch (state) {
    case State::Rollover:
        return Qt::white;
    case State::Pushed:
        return kAccentLight;
    case State::Disabled:
        return kDisabled;
    // Normal lands here: the glyph is dim at rest and brightens when the pointer is over it.
    default:
        return kGlyphDim;
    }
}

// Ground colour of a state for round buttons.
QColor buttonColor(State state)
{
    switch (state) {
    case State::Rollover:
        return kAccent;
    case State::Pushed:
        return kAccentDark;
    case State::Disabled:
        return QColor(90, 96, 106, 150);
    // Normal lands here and gives the slate ground that the launcher strips also have.
    default:
        return kInk;
    }
}

QPen roundPen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The half-point inset keeps the one-point edge inside the picture: at 20 x 20 the outline runs
// from 0.5 to 19.5 and its stroke covers 0 to 20. The pen and brush stay changed afterwards, so
// callers set their own before drawing the glyph.
void roundButton(QPainter &p, const QSizeF &size, State state)
{
    p.setPen(QPen(kInkEdge, 1));
    p.setBrush(buttonColor(state));
    p.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}

// The size is in pixels, so the text keeps its proportion to the picture whatever the resolution
// of the screen. Drawing text into a QImage needs a running QGuiApplication.
QFont boldFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// --- Launcher strips -----------------------------------------------------------------------

constexpr qreal kBandStart = 16;   // the band across a 92-point strip
// Centred across the strip: 16 + 60 + 16 = 92. The connectors of the centre square are 60 wide
// too, so band and connector match.
constexpr qreal kBandWidth = 60;
// The end pieces are 21 points long, which is this radius and one straight column to meet the next
// tile.
constexpr qreal kRadius = 20;

// An end piece draws its band 40 points too long, so that the rounding of the inner end falls
// outside the picture and is clipped. With width 21 the left piece spans 0 to 61, and its
// right-hand rounding starts at 41. The right piece spans -40 to 21 in the same way.
void horizontalPiece(QPainter &p, int width, int end /* -1 left, 0 tile, 1 right */)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const QRectF band = end < 0 ? QRectF(0, kBandStart, width + 2 * kRadius, kBandWidth)
                      : end > 0 ? QRectF(-2 * kRadius, kBandStart, width + 2 * kRadius, kBandWidth)
                                : QRectF(0, kBandStart, width, kBandWidth);
    // A tile has square corners, so that copies laid side by side join without a notch.
    p.drawRoundedRect(band, end ? kRadius : 0, end ? kRadius : 0);
    p.setPen(QPen(kInkEdge, 1));
    // The highlight leaves out the rounded corner: it starts at 20 in a left piece and stops at 21
    // - 20 = 1 in a right piece. The extra 0.5 puts the one-point line on a single pixel row.
    p.drawLine(QPointF(end < 0 ? kRadius : 0, kBandStart + 0.5), QPointF(end > 0 ? width - kRadius : width, kBandStart + 0.5));
    if (end == 0) {
        // The well of the slot the button sits in.
        p.setPen(Qt::NoPen);
        // Centred in the 50 x 92 tile: 3 + 44 + 3 across and 24 + 44 + 24 down.
        p.setBrush(kWell);
        p.drawRoundedRect(QRectF(3, 24, 44, 44), 10, 10);
    }
}

void verticalPiece(QPainter &p, int height, int end /* -1 bottom, 0 tile, 1 top */)
{
    // The vertical pieces are the horizontal ones turned: bottom end = left end.
    p.save();
    // Moving to the bottom edge before turning a quarter anticlockwise sends a point (x, y) to (y,
    // height - x). The left end therefore lands at the bottom, and the highlight of the upper edge
    // runs down the left side. In the other order the piece would fall outside the picture.
    p.translate(0, height);
    p.rotate(-90);
    horizontalPiece(p, height, end);
    p.restore();
}

// --- Launcher centre -----------------------------------------------------------------------

enum Side { Right = 1, Left = 2, Bottom = 3, Top = 4 };

// The band leaving the centre square towards a side, in the 112-point square (y downwards).
QRectF connector(Side side)
{
    // Each band is 60 wide and centred, 26 + 60 + 26 = 112. It reaches 7 points into the centre
    // square, which spans 15 to 97, so the two shapes overlap when they are joined.
    switch (side) {
    case Right:
        return QRectF(90, 26, 22, 60);
    case Left:
        return QRectF(0, 26, 22, 60);
    case Bottom:
        return QRectF(26, 90, 60, 22);
    case Top:
        return QRectF(26, 0, 60, 22);
    }
    return QRectF();
}

// Draws the square and its open sides as one outline. Filling the parts one after the other could
// leave antialiased seams where they meet.
void centreSquare(QPainter &p, const QList<Side> &openSides, const QColor &ground)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(15, 15, 82, 82), 24, 24);
    for (Side side : openSides) {
        QPainterPath band;
        band.addRect(connector(side));
        shape = shape.united(band);
    }
    p.drawPath(shape.simplified());
    if (openSides.isEmpty()) {
        // A closed square gets a fine edge; an open one flows into its strips.
        p.setPen(QPen(kInkEdge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(15.5, 15.5, 81, 81), 24, 24);
    }
}

// A centre picture: the full square painted, then cut to what lies right of and above the point
// (lower-left, y upwards) at which the launcher places it.
std::function<void(QPainter &)> centrePicture(QList<Side> openSides, QColor ground, QPoint placedAt)
{
    // The values are captured by copy, because the function runs in writeAll(), long after the
    // list of centres in addLauncher() is gone.
    return [openSides, ground, placedAt](QPainter &p) {
        QImage square(112, 112, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter sp(&square);
        // Render hints belong to a painter, so the smoothing that writeAll() sets for p does not
        // reach this one.
        sp.setRenderHint(QPainter::Antialiasing);
        centreSquare(sp, openSides, ground);
        // Painting must be finished before the image is copied from.
        sp.end();
        // placedAt counts y from the bottom, so its y takes rows off the lower edge. For (15, 10)
        // the cut is x 15, y 0, 97 wide and 102 high: the left 15 columns and the bottom 10 rows
        // go. addLauncher() registers the picture with the same 97 x 102, and the two sums must
        // stay alike.
        const QRect cut(placedAt.x(), 0, 112 - placedAt.x(), 112 - placedAt.y());
        p.drawImage(QPoint(0, 0), square.copy(cut));
    };
}

// --- Glyphs ---------------------------------------------------------------------------------

QPolygonF arrow(const QSizeF &size, Side pointing)
{
    // The triangle keeps one point free at each edge. Pointing to the top in a 10 x 8 picture it
    // has the corners (1, 7), (9, 7) and (5, 1).
    const qreal w = size.width();
    const qreal h = size.height();
    switch (pointing) {
    case Top:
        return QPolygonF({QPointF(1, h - 1), QPointF(w - 1, h - 1), QPointF(w / 2, 1)});
    case Bottom:
        return QPolygonF({QPointF(1, 1), QPointF(w - 1, 1), QPointF(w / 2, h - 1)});
    case Left:
        return QPolygonF({QPointF(w - 1, 1), QPointF(w - 1, h - 1), QPointF(1, h / 2)});
    case Right:
        return QPolygonF({QPointF(1, 1), QPointF(1, h - 1), QPointF(w - 1, h / 2)});
    }
    return {};
}

// The box bounds the centre line, and the round pen adds half its width outside. With the box (4,
// 10, 8, 20) and width 3 the ink spans x 2.5 to 13.5, so a picture needs that margin.
void chevron(QPainter &p, const QRectF &box, bool pointsRight, const QColor &color, qreal width)
{
    p.setPen(roundPen(color, width));
    p.setBrush(Qt::NoBrush);
    const qreal tip = pointsRight ? box.right() : box.left();
    const qreal back = pointsRight ? box.left() : box.right();
    p.drawPolyline(QPolygonF({QPointF(back, box.top()), QPointF(tip, box.center().y()), QPointF(back, box.bottom())}));
}

// The save and restore keep the shift and the turns from reaching what the caller draws next.
void gear(QPainter &p, const QPointF &centre, qreal radius, const QColor &color)
{
    p.save();
    p.translate(centre);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Eight teeth at 45 degrees make a full turn. Each tooth reaches 1.5 points beyond the rim and
    // 1.5 into it, so no gap shows between tooth and ring.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.2, -radius - 1.5, 2.4, 3));
        p.rotate(45);
    }
    // QPainterPath fills by the odd-even rule, so the inner ellipse becomes a hole. At radius 4.5
    // the hole has a radius of about 2, and the teeth end at 3, clear of it.
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), radius, radius);
    ring.addEllipse(QPointF(0, 0), radius * 0.45, radius * 0.45);
    p.drawPath(ring);
    p.restore();
}

void centredText(QPainter &p, const QRectF &box, const QString &text, const QFont &font, const QColor &color)
{
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// Seven segments: a b c d e f g, clockwise from the top, g in the middle.
void digit(QPainter &p, const QSizeF &size, int value, const QColor &color)
{
    // Indexed by the digit itself, so value must be 0 to 9; there is no range check. The order of
    // the letters within an entry does not matter.
    static const char *segments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    const qreal t = 4;        // thickness
    const qreal m = 3;        // margin
    const qreal w = size.width() - 2 * m;
    const qreal h = size.height() - 2 * m;
    const qreal half = h / 2;
    // Places one segment. For a 25 x 40 picture w is 19, h is 34 and half is 17: the upper right
    // bar is x 18 to 22, y 5 to 20, and the middle bar is y 18 to 22. An unknown letter gives an
    // empty rectangle.
    auto bar = [&](char s) -> QRectF {
        switch (s) {
        case 'a': return QRectF(m + t / 2, m, w - t, t);
        case 'b': return QRectF(m + w - t, m + t / 2, t, half - t / 2);
        case 'c': return QRectF(m + w - t, m + half, t, half - t / 2);
        case 'd': return QRectF(m + t / 2, m + h - t, w - t, t);
        case 'e': return QRectF(m, m + half, t, half - t / 2);
        case 'f': return QRectF(m, m + t / 2, t, half - t / 2);
        case 'g': return QRectF(m + t / 2, m + half - t / 2, w - t, t);
        }
        return QRectF();
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    // First all seven segments appear faintly, like the unlit parts of a display, and then the lit
    // ones are painted over them. Looping over a QByteArray leaves out the terminating zero, which
    // a plain string literal would include.
    for (char s : QByteArrayLiteral("abcdefg"))
        p.drawRoundedRect(bar(s), 1.5, 1.5);
    p.setBrush(color);
    for (const char *s = segments[value]; *s; ++s)
        p.drawRoundedRect(bar(*s), 1.5, 1.5);
}

// --- The table ------------------------------------------------------------------------------

class Table
{
public:
    // Keeps the paint function for later and does not look for a name already in use. Within one
    // set a second entry of the same name would overwrite the first one's file.
    void add(const QString &name, QSize size, std::function<void(QPainter &)> paint)
    {
        m_skins.append({name, size, std::move(paint)});
    }
    // One image per state, named base + suffix.
    void addStates(const QString &base, QSize size, const QList<State> &states,
                   const std::function<void(QPainter &, const QSizeF &, State)> &paint)
    {
        // Each entry holds its own copy of paint, size and state, so the arguments may go out of
        // scope before anything is drawn.
        for (State state : states)
            add(base + suffix(state), size, [paint, size, state](QPainter &p) { paint(p, QSizeF(size), state); });
    }
    // Returned by value, so the list outlives the local Table in skins() and lumoraSkins().
    QList<SkinPainter::Skin> skins() const { return m_skins; }

private:
    QList<SkinPainter::Skin> m_skins;
};

// For buttons without a disabled picture; the letters are those of suffix().
const QList<State> kNRC = {State::Normal, State::Rollover, State::Pushed};

void addLauncher(Table &table)
{
    // The length is given twice, as the picture's size and to the piece, which works out its ends
    // from it. Both must change together.
    table.add(QStringLiteral("SMALLMENU_BG_HORIZONTAL_L_N.png"), {21, 92}, [](QPainter &p) { horizontalPiece(p, 21, -1); });
    table.add(QStringLiteral("SMALLMENU_BG_HORIZONTAL_N.png"), {50, 92}, [](QPainter &p) { horizontalPiece(p, 50, 0); });
    table.add(QStringLiteral("SMALLMENU_BG_HORIZONTAL_R_N.png"), {21, 92}, [](QPainter &p) { horizontalPiece(p, 21, 1); });
    table.add(QStringLiteral("SMALLMENU_BG_VERTICAL_B_N.png"), {92, 21}, [](QPainter &p) { verticalPiece(p, 21, -1); });
    table.add(QStringLiteral("SMALLMENU_BG_VERTICAL_N.png"), {92, 50}, [](QPainter &p) { verticalPiece(p, 50, 0); });
    table.add(QStringLiteral("SMALLMENU_BG_VERTICAL_T_N.png"), {92, 21}, [](QPainter &p) { verticalPiece(p, 21, 1); });

    // Centre pictures, each cut to the part the launcher shows from where it places it.
    struct Centre
    {
        // An empty list of open sides gives the closed square with its edge. The point is the
        // lower-left corner of the visible part in the 112-point square.
        const char *name;
        QList<Side> open;
        QPoint at;
    };
    const Centre centres[] = {
        {"SMALLMENU_BG_OPEN_LT_N.png", {Left, Top}, {15, 10}},
        {"SMALLMENU_BG_OPEN_L_CLOSE_T_N.png", {Left}, {15, 10}},
        {"SMALLMENU_BG_OPEN_T_CLOSE_L_N.png", {Top}, {0, 10}},
        {"SMALLMENU_BG_CLOSE_LT_N.png", {}, {0, 10}},
        {"SMALLMENU_BG_OPEN_RT_N.png", {Right, Top}, {10, 10}},
        {"SMALLMENU_BG_OPEN_R_CLOSE_T_N.png", {Right}, {10, 10}},
        {"SMALLMENU_BG_OPEN_T_CLOSE_R_N.png", {Top}, {10, 10}},
        {"SMALLMENU_BG_CLOSE_RT_N.png", {}, {10, 10}},
        {"SMALLMENU_BG_OPEN_LB_N.png", {Left, Bottom}, {15, 15}},
        {"SMALLMENU_BG_OPEN_L_CLOSE_B_N.png", {Left}, {15, 0}},
        {"SMALLMENU_BG_OPEN_B_CLOSE_L_N.png", {Bottom}, {0, 15}},
        {"SMALLMENU_BG_CLOSE_LB_N.png", {}, {0, 0}},
        {"SMALLMENU_BG_OPEN_RB_N.png", {Right, Bottom}, {10, 15}},
        {"SMALLMENU_BG_OPEN_R_CLOSE_B_N.png", {Right}, {10, 0}},
        {"SMALLMENU_BG_OPEN_B_CLOSE_R_N.png", {Bottom}, {10, 15}},
        {"SMALLMENU_BG_CLOSE_RB_N.png", {}, {10, 0}},
        // While the centre button is dragged, open strips may turn: both sides of an open axis.
        {"SMALLMENU_BG_TURN_ALL_N.png", {Left, Right, Top, Bottom}, {10, 10}},
        {"SMALLMENU_BG_TURNH_TOP_N.png", {Left, Right}, {10, 10}},
        {"SMALLMENU_BG_TURNH_BOTTOM_N.png", {Left, Right}, {10, 0}},
        {"SMALLMENU_BG_TURNV_RIGHT_N.png", {Top, Bottom}, {10, 10}},
        {"SMALLMENU_BG_TURNV_LEFT_N.png", {Top, Bottom}, {0, 10}},
    };
    for (const Centre &c : centres) {
        const QString name = QString::fromLatin1(c.name);
        // The name decides the ground: the five pictures with _TURN in theirs are dark teal, the
        // others slate like the strips.
        const QColor ground = name.contains(QLatin1String("_TURN")) ? QColor(0, 96, 88) : kInk;
        table.add(name, QSize(112 - c.at.x(), 112 - c.at.y()), centrePicture(c.open, ground, c.at));
    }

    // Toggle buttons: OPEN points away from the centre, CLOSE towards it.
    struct Toggle
    {
        const char *side;
        Side outwards;
        Side inwards;
        QSize size;
    };
    const Toggle toggles[] = {
        {"TOP", Top, Bottom, {10, 8}},
        {"BOTTOM", Bottom, Top, {10, 8}},
        {"LEFT", Left, Right, {8, 10}},
        {"RIGHT", Right, Left, {8, 10}},
    };
    for (const Toggle &t : toggles) {
        // Four sides, two directions and three states make 24 pictures, such as
        // SMALLMENU_TOP_OPEN_N.png. Its arrow points up, that of SMALLMENU_TOP_CLOSE_N.png down.
        for (bool open : {true, false}) {
            const QString base = QStringLiteral("SMALLMENU_%1_%2").arg(QLatin1String(t.side), open ? QLatin1String("OPEN") : QLatin1String("CLOSE"));
            const Side pointing = open ? t.outwards : t.inwards;
            table.addStates(base, t.size, kNRC, [pointing](QPainter &p, const QSizeF &size, State state) {
                p.setPen(Qt::NoPen);
                // At rest the arrow is lighter than the dim grey of glyphColor(); the other states
                // use the shared colours.
                p.setBrush(state == State::Normal ? QColor(200, 205, 215) : glyphColor(state));
                p.drawPolygon(arrow(size, pointing));
            });
        }
    }

    table.addStates(QStringLiteral("SMALLMENU_BG_ICONBASE"), {50, 50}, {State::Normal, State::Rollover},
                    [](QPainter &p, const QSizeF &size, State state) {
                        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
                        p.setBrush(state == State::Rollover ? kAccentLight : kAccent);
                        p.drawEllipse(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
                    });
    table.add(QStringLiteral("MENU_VANTOMENU_L_N.png"), {40, 40}, [](QPainter &p) {
        p.setPen(roundPen(Qt::white, 5));
        p.drawPolyline(QPolygonF({QPointF(9, 11), QPointF(20, 30), QPointF(31, 11)}));
    });
    table.add(QStringLiteral("MENU_SELECT_R.png"), {44, 44}, [](QPainter &p) {
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.setBrush(QColor(255, 255, 255, 56));
        p.drawRoundedRect(QRectF(0.5, 0.5, 43, 43), 10, 10);
    });
    // The badge leaves two points free above and below, and the text is centred in the same box as
    // the pill.
    table.add(QStringLiteral("LARGEMENU_NEW_N.png"), {30, 20}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(229, 57, 53));
        p.drawRoundedRect(QRectF(0, 2, 30, 16), 8, 8);
        centredText(p, QRectF(0, 2, 30, 16), QStringLiteral("NEW"), boldFont(9), Qt::white);
    });
}

void addMenuWindow(Table &table)
{
    // The window (770 x 590 points, y downwards): a top bar with the device names and the window's
    // buttons, five category rows of 90 points from y 43, and a footer with the program's name.
    table.add(QStringLiteral("LARGEMENU_BG_N.png"), {770, 590}, [](QPainter &p) {
        p.setPen(QPen(kInkEdge, 1));
        p.setBrush(QColor(38, 43, 53));
        p.drawRoundedRect(QRectF(0.5, 0.5, 769, 589), 16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kWell);
        // Five rows of 90 fill the well exactly: 43 + 450 = 493.
        p.drawRoundedRect(QRectF(12, 43, 746, 450), 10, 10);
        p.setPen(QPen(kInkEdge, 1));
        // Starts at 1 because only the four borders between rows get a line, the first at y 133.5.
        // The half point keeps each line on one pixel row.
        for (int row = 1; row < 5; ++row)
            p.drawLine(QPointF(37, 43 + 90 * row + 0.5), QPointF(744, 43 + 90 * row + 0.5));
    });
    table.add(QStringLiteral("LARGEMENU_SEPARATOR_N.png"), {1, 16}, [](QPainter &p) {
        p.fillRect(QRectF(0, 0, 1, 16), kGlyphDim);
    });
    table.add(QStringLiteral("LARGEMENU_PRINTER_N.png"), {20, 20}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGlyphDim);
        p.drawRoundedRect(QRectF(2, 7, 16, 8), 2, 2);
        p.setBrush(kGlyph);
        p.drawRect(QRectF(5, 2, 10, 5));
        p.drawRect(QRectF(5, 13, 10, 5));
    });
    table.add(QStringLiteral("LARGEMENU_SCANNER_N.png"), {20, 20}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGlyph);
        p.drawRoundedRect(QRectF(2, 5, 16, 3), 1.5, 1.5);
        p.setBrush(kGlyphDim);
        p.drawRoundedRect(QRectF(2, 9, 16, 7), 2, 2);
        p.setBrush(kAccentLight);
        p.drawRect(QRectF(4, 11, 12, 1.5));
    });
    table.addStates(QStringLiteral("EXHIBO_SETTINGS"), {20, 20}, kNRC, [](QPainter &p, const QSizeF &size, State state) {
        // The disc comes first, since the glyph is painted over it. The glyph stays the same in
        // all states; here only the disc shows the state.
        roundButton(p, size, state);
        gear(p, QPointF(10, 10), 4.5, kGlyph);
    });
    table.addStates(QStringLiteral("LARGEMENU_HELP"), {20, 20}, kNRC, [](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        centredText(p, QRectF(0, 0, 20, 20), QStringLiteral("?"), boldFont(13), kGlyph);
    });
    table.addStates(QStringLiteral("EXHIBO_CLOSE"), {20, 20}, kNRC, [](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        p.setPen(roundPen(kGlyph, 2));
        p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    });
    for (bool next : {false, true}) {
        table.addStates(next ? QStringLiteral("LARGEMENU_NEXT") : QStringLiteral("LARGEMENU_PREV"), {16, 40}, kNRC,
                        [next](QPainter &p, const QSizeF &, State state) {
                            // No disc here: the chevron stands straight on the window and must
                            // show the state by its own colour.
                            chevron(p, QRectF(4, 10, 8, 20), next, glyphColor(state), 3);
                        });
    }
}

void addNewsWindow(Table &table)
{
    table.add(QStringLiteral("RSS_LINK_WEB_N.png"), {30, 30}, [](QPainter &p) {
        p.setPen(QPen(kAccentLight, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 4, 22, 22));
        p.drawEllipse(QRectF(10, 4, 10, 22));
        p.drawLine(QPointF(4, 15), QPointF(26, 15));
    });
    table.add(QStringLiteral("RSS_LINK_FXP_N.png"), {30, 30}, [](QPainter &p) {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between radius 12 and radius 5 and start
        // straight up at (15, 4). The centre is at y 16 because a five-pointed star reaches less
        // far down than up: it spans about 4 to 25.7 and so sits in the middle of the 30 points.
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 5.0 : 12.0;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(15 + r * std::cos(a), 16 + r * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 193, 7));
        p.drawPolygon(star);
    });
    table.add(QStringLiteral("RSS_INFO_N.png"), {30, 30}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(4, 4, 22, 22));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(13.5, 8, 3, 3));
        p.drawRoundedRect(QRectF(13.5, 13, 3, 9), 1.5, 1.5);
    });
    table.add(QStringLiteral("RSS_SELECT_R.png"), {520, 64}, [](QPainter &p) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(0.5, 0.5, 519, 63), 8, 8);
    });
    for (bool next : {false, true}) {
        table.addStates(next ? QStringLiteral("UPDATE_NEXT") : QStringLiteral("UPDATE_PREV"), {20, 20}, kNRC,
                        [next](QPainter &p, const QSizeF &size, State state) {
                            roundButton(p, size, state);
                            // The box is half a point off the middle towards the tip: 8 to 13 for
                            // next, 7 to 12 for previous.
                            chevron(p, next ? QRectF(8, 6, 5, 8) : QRectF(7, 6, 5, 8), next, kGlyph, 2);
                        });
    }
}

void addEcoMonitor(Table &table)
{
    // One picture for each digit, so a number can be put together from them.
    for (int d = 0; d <= 9; ++d) {
        table.add(QStringLiteral("TOTAL_NUMBER_%1_N.png").arg(d), {25, 40},
                  [d](QPainter &p) { digit(p, QSizeF(25, 40), d, kGlyph); });
    }
    // The window: a slate panel with two graph panels and a footer (layout points, y downwards).
    table.add(QStringLiteral("ECO_MAIN_WINDOW_N.png"), {845, 428}, [](QPainter &p) {
        p.setPen(QPen(kInkEdge, 1));
        p.setBrush(QColor(38, 43, 53));
        p.drawRoundedRect(QRectF(0.5, 0.5, 844, 427), 16, 16);
        p.setBrush(QColor(52, 59, 72));
        p.drawRoundedRect(QRectF(22, 24, 397, 300), 10, 10);    // paper: x 22..419, y-up 104..404
        // The two panels mirror each other: 22 points outside on both sides (845 - 823 = 22) and 7
        // between them.
        p.drawRoundedRect(QRectF(426, 24, 397, 300), 10, 10);   // CO2
        p.setPen(QPen(QColor(255, 255, 255, 30), 1));
        // The x values are the left edges of the two panels. Heights here are counted from the
        // bottom and turned round: 428 - 127.5 = 300.5.
        for (qreal x : {22.0, 426.0})
            p.drawLine(QPointF(x + 60, 428 - 127.5), QPointF(x + 380, 428 - 127.5));   // graph base line
        p.setPen(QPen(kInkEdge, 1));
        // At y 323.5, the last pixel row of the panels, which end at 324.
        p.drawLine(QPointF(22, 428 - 104.5), QPointF(823, 428 - 104.5));
    });
}

} // namespace

void addListViewer(Table &table)
{
    const QList<State> nrcd = {State::Normal, State::Rollover, State::Pushed, State::Disabled};
    // The year buttons: a chevron up or down in a flat pill.
    for (bool up : {true, false}) {
        table.addStates(up ? QStringLiteral("PROPOSAL_UP") : QStringLiteral("PROPOSAL_DOWN"), {60, 24}, kNRC,
                        [up](QPainter &p, const QSizeF &size, State state) {
                            p.setPen(QPen(kInkEdge, 1));
                            // At rest the pill is only a faint lightening of the window; the other
                            // two states take the solid button colours.
                            p.setBrush(state == State::Normal ? kWell : buttonColor(state));
                            p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 12, 12);
                            p.setPen(roundPen(kGlyph, 2.5));
                            p.setBrush(Qt::NoBrush);
                            // y grows downwards, so the smaller value is the higher point: a tip
                            // at 8 with its ends at 16 points up.
                            const qreal tip = up ? 8 : 16;
                            const qreal back = up ? 16 : 8;
                            p.drawPolyline(QPolygonF({QPointF(22, back), QPointF(30, tip), QPointF(38, back)}));
                        });
    }
    table.addStates(QStringLiteral("PROPOSAL_BACK"), {80, 26}, nrcd, [](QPainter &p, const QSizeF &size, State state) {
        p.setPen(QPen(kInkEdge, 1));
        p.setBrush(buttonColor(state));
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 13, 13);
        // The chevron takes the left part and the text the box from 22 to 74, so a longer word
        // would need a wider picture.
        chevron(p, QRectF(12, 8, 6, 10), false, state == State::Disabled ? kDisabled : kGlyph, 2.5);
        centredText(p, QRectF(22, 0, 52, 26), QStringLiteral("Back"), boldFont(12),
                    state == State::Disabled ? kDisabled : kGlyph);
    });
    table.addStates(QStringLiteral("EXHIBO_DELETEMODE"), {30, 30}, nrcd, [](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        const QColor glyph = state == State::Disabled ? kDisabled : kGlyph;
        p.setPen(Qt::NoPen);
        p.setBrush(glyph);
        p.drawRoundedRect(QRectF(9, 8, 12, 2), 1, 1);
        p.drawRect(QRectF(13, 6, 4, 2));
        p.drawRoundedRect(QRectF(10, 11, 10, 12), 1.5, 1.5);
        // The three grooves are painted over the can in the button's colour for the same state, so
        // this has to come after the can.
        p.setBrush(buttonColor(state));
        for (qreal x : {12.5, 14.5, 16.5})
            p.drawRect(QRectF(x, 13, 1, 8));
    });
    for (bool next : {false, true}) {
        table.addStates(next ? QStringLiteral("PROPOSAL_NEXT") : QStringLiteral("PROPOSAL_PREV"), {16, 40}, kNRC,
                        [next](QPainter &p, const QSizeF &, State state) {
                            chevron(p, QRectF(4, 10, 8, 20), next, glyphColor(state), 3);
                        });
    }
    // The focus frame around a 45-point thumbnail in its 55-point button.
    table.add(QStringLiteral("PROPOSAL_SELECT_R.png"), {55, 55}, [](QPainter &p) {
        // The frame stays in the 5-point border around the thumbnail: its stroke covers about 0.25
        // to 2.75 from the edge. The fill is translucent.
        p.setPen(QPen(kAccentLight, 2.5));
        p.setBrush(QColor(77, 208, 196, 40));
        p.drawRoundedRect(QRectF(1.5, 1.5, 52, 52), 6, 6);
    });
    // A thumbnail's delete icon: a red disc with a cross.
    table.addStates(QStringLiteral("EXHIBO_DELETE"), {20, 20}, kNRC, [](QPainter &p, const QSizeF &, State state) {
        // Has its own reds instead of buttonColor(): lighter under the pointer, darker when
        // pushed.
        const QColor ground = state == State::Rollover ? QColor(239, 83, 80) : state == State::Pushed ? QColor(183, 28, 28)
                                                                                                   : QColor(211, 47, 47);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(ground);
        p.drawEllipse(QRectF(1, 1, 18, 18));
        p.setPen(roundPen(Qt::white, 2));
        p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    });
}

// --- Lumora's slide show -------------------------------------------------------------------

namespace {

void addSlideShow(Table &table)
{
    const QList<State> nrcd = {State::Normal, State::Rollover, State::Pushed, State::Disabled};
    // Captures nothing, so the paint functions below can each hold a copy of it.
    const auto glyph = [](State state) { return state == State::Disabled ? kDisabled : kGlyph; };
    // Settings and close have the same names and drawing as in addMenuWindow(), because this set
    // is written on its own. A change to the look has to be made in both places.
    table.addStates(QStringLiteral("EXHIBO_SETTINGS"), {20, 20}, kNRC, [](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        gear(p, QPointF(10, 10), 4.5, kGlyph);
    });
    table.addStates(QStringLiteral("EXHIBO_CLOSE"), {20, 20}, kNRC, [](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        p.setPen(roundPen(kGlyph, 2));
        p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    });
    for (bool next : {false, true}) {
        table.addStates(next ? QStringLiteral("EXHIBO_NEXT") : QStringLiteral("EXHIBO_PREV"), {24, 24}, nrcd,
                        [next, glyph](QPainter &p, const QSizeF &size, State state) {
                            roundButton(p, size, state);
                            p.setPen(Qt::NoPen);
                            p.setBrush(glyph(state));
                            // The triangle has its base at x and its point at tip, where the bar
                            // follows: at 16 to 18 for next, and mirrored at 6 to 8 for previous.
                            const qreal x = next ? 8 : 16;
                            const qreal tip = next ? 16 : 8;
                            p.drawPolygon(QPolygonF({QPointF(x, 7), QPointF(tip, 12), QPointF(x, 17)}));
                            p.drawRect(next ? QRectF(16, 7, 2, 10) : QRectF(6, 7, 2, 10));
                        });
    }
    table.addStates(QStringLiteral("EXHIBO_PLAY"), {28, 28}, nrcd, [glyph](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        p.setPen(Qt::NoPen);
        p.setBrush(glyph(state));
        // Looks shifted to the right on purpose of balance: the mean of the corners, (11 + 20 +
        // 11) / 3 = 14, is the middle of the disc.
        p.drawPolygon(QPolygonF({QPointF(11, 8), QPointF(20, 14), QPointF(11, 20)}));
    });
    table.addStates(QStringLiteral("EXHIBO_PAUSE"), {28, 28}, nrcd, [glyph](QPainter &p, const QSizeF &size, State state) {
        roundButton(p, size, state);
        p.setPen(Qt::NoPen);
        p.setBrush(glyph(state));
        p.drawRect(QRectF(9.5, 8, 3.5, 12));
        p.drawRect(QRectF(15, 8, 3.5, 12));
    });
    table.addStates(QStringLiteral("EXHIBO_PROPOSAL"), {28, 24}, nrcd, [glyph](QPainter &p, const QSizeF &size, State state) {
        p.setPen(QPen(kInkEdge, 1));
        p.setBrush(buttonColor(state));
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(glyph(state));
        // Two rows of three small tiles, at x 6, 12 and 18 and at y 6 and 13. The rows leave 6
        // points free above and below.
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(6 + 6 * column, 6 + 7 * row, 4.5, 5));
        }
    });
    for (bool work : {false, true}) {
        table.add(work ? QStringLiteral("EXHIBO_BG_PROPOSIAL_N.png") : QStringLiteral("EXHIBO_BG_NORMAL_N.png"), {240, 180},
                  [work](QPainter &p) {
                      // The gradient runs over the full height of 180; if the picture's height
                      // changes, its end point has to follow.
                      QLinearGradient ground(0, 0, 0, 180);
                      ground.setColorAt(0, work ? QColor(58, 44, 70) : QColor(40, 46, 56));
                      ground.setColorAt(1, work ? QColor(24, 18, 30) : QColor(14, 16, 20));
                      p.setPen(Qt::NoPen);
                      p.setBrush(ground);
                      p.drawRoundedRect(QRectF(0, 0, 240, 180), 6, 6);
                  });
    }
    table.add(QStringLiteral("Exhibo_LoadAnimationIcon.png"), {50, 50}, [](QPainter &p) {
        // Eight spokes, clockwise from the top, each more opaque than the one before: alpha goes
        // from 60 to 60 + 24 * 7 = 228. More spokes at this step would soon pass the limit of 255.
        // Each turn starts from the saved state, so the angles do not add up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(25, 25);
            p.rotate(45.0 * i);
            p.setPen(roundPen(QColor(236, 239, 244, 60 + 24 * i), 4));
            p.drawLine(QPointF(0, -10), QPointF(0, -18));
            p.restore();
        }
    });
    table.add(QStringLiteral("Exhibo_Grass_N.png"), {95, 168}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 160, 88, 150));
        for (int i = 0; i < 9; ++i) {
            const qreal x = 4 + 9.5 * i;
            // The remainder scatters the heights without chance, so every run draws the same
            // picture: 10, 17, 11, 18, 12, 19, 13, 20 and 14. The blades stand on the lower edge,
            // and the rest of the picture stays transparent.
            const qreal h = 10 + (i * 7) % 13;
            p.drawPolygon(QPolygonF({QPointF(x, 168), QPointF(x + 3, 168 - h), QPointF(x + 6, 168)}));
        }
    });
}

} // namespace

// Builds a fresh list on each call; drawing is left to writeAll().
QList<SkinPainter::Skin> SkinPainter::skins()
{
    Table table;
    addLauncher(table);
    addMenuWindow(table);
    addNewsWindow(table);
    addEcoMonitor(table);
    return table.skins();
}

QList<SkinPainter::Skin> SkinPainter::lumoraSkins()
{
    Table table;
    addListViewer(table);
    addSlideShow(table);
    return table.skins();
}

// Writes the skins() set; for Lumora's set the caller passes lumoraSkins() to the other overload.
bool SkinPainter::writeAll(const QString &folder)
{
    return writeAll(folder, skins());
}

// True when the folder exists or could be made and each picture was saved, so an empty list gives
// true as well. Existing files of the same names are replaced.
bool SkinPainter::writeAll(const QString &folder, const QList<Skin> &skins)
{
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (const Skin &skin : skins) {
        QImage image(skin.size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so without this the parts left unpainted would show
        // garbage.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        skin.paint(painter);
        // The painter has to let go of the image before it is saved.
        painter.end();
        // save() stands before ok, so it runs even after an earlier failure. One bad file makes
        // the result false but does not stop the rest.
        ok = image.save(QDir(folder).filePath(skin.name), "PNG") && ok;
    }
    return ok;
}
