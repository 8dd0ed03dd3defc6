/*
 * Works out the launcher's rectangles and background pictures from two button lists, four open
 * flags and a toggle side for each axis. The list lengths set cx() and cy(), which place the
 * centre; a strip starts as its closed frame inside the centre and grows with its button count,
 * and drop areas and the screen-fit border are cut from the result. Nothing is cached, so frames
 * read before a list or flag changes must be read again afterwards.
 */
#include "Launcher/KXLauncherMdl.h"

#include "Platform/ViewNode.h"

namespace {

constexpr qreal kSlot = 50;       // pitch of the button slotCount
constexpr qreal kCenter = 112;    // side of the centre square
// Equals the 19 blank points before the first piece of a strip background, so the border's left
// and bottom edges meet the drawn strip, not its frame.
constexpr qreal kBorderInset = 19;

} // namespace

KXLauncherMdl::KXLauncherMdl(QObject *parent)
    : QObject(parent)
{
}

bool KXLauncherMdl::isOpen(int direction) const
{
    switch (direction) {
    case KXToggleDirectionRight:
        return m_isOpenRight;
    case KXToggleDirectionLeft:
        return m_isOpenLeft;
    case KXToggleDirectionBottom:
        return m_isOpenBottom;
    case KXToggleDirectionTop:
        return m_isOpenTop;
    default:
        return false;
    }
}

// The flags are independent: opening the right strip does not close the left, so a caller that
// switches sides must clear the old flag. An unknown direction changes nothing.
void KXLauncherMdl::setIsOpen(bool open, int direction)
{
    switch (direction) {
    case KXToggleDirectionRight:
        m_isOpenRight = open;
        break;
    case KXToggleDirectionLeft:
        m_isOpenLeft = open;
        break;
    case KXToggleDirectionBottom:
        m_isOpenBottom = open;
        break;
    case KXToggleDirectionTop:
        m_isOpenTop = open;
        break;
    default:
        break;
    }
}

int KXLauncherMdl::horizonalOpenDirection() const
{
    return m_isOpenRight ? 1 : m_isOpenLeft ? 2 : 0;
}

int KXLauncherMdl::verticalOpenDirection() const
{
    return m_isOpenTop ? 4 : m_isOpenBottom ? 3 : 0;
}

// With the vertical toggle side at 4, direction 3 gives true and 4 gives false.
bool KXLauncherMdl::enableToggleButton(int direction) const
{
    if (direction == KXToggleDirectionBottom || direction == KXToggleDirectionTop)
        return direction != m_verticalToggleDirection;
    return direction != m_horizonalToggleDirection;
}

// Reserves one slot beyond the current buttons, which leaves room for the add frame. Three buttons
// give 50 * 4 = 200, an empty list 50.
qreal KXLauncherMdl::cx() const
{
    return kSlot * (m_horizonalLauncherButtons.size() + 1);
}

qreal KXLauncherMdl::cy() const
{
    return kSlot * (m_verticalLauncherButtons.size() + 1);
}

int KXLauncherMdl::countForDirection(int direction) const
{
    return (direction == KXToggleDirectionRight || direction == KXToggleDirectionLeft) ? int(m_horizonalLauncherButtons.size())
                                              : int(m_verticalLauncherButtons.size());
}

// The 192 is the centre's 112 plus 40 points on both sides, which puts the centre square
// mid-window. With three horizontal buttons the width is 2 * 200 + 192 = 592 and the centre spans
// x 240 to 352.
QRectF KXLauncherMdl::windowFrame() const
{
    // Room for one slot more than each strip holds, on both sides of the centre.
    return QRectF(0, 0, 2 * cx() + 192, 2 * cy() + 192);
}

QRectF KXLauncherMdl::centerAreaFrame() const
{
    return QRectF(cx() + 40, cy() + 40, kCenter, kCenter);
}

// Closed strips lie inside the centre square, which spans cx + 40 to cx + 152; the right one
// covers cx + 97 to cx + 137. The open frames grow from these, so a change here moves them too.
QRectF KXLauncherMdl::buttonAreaCloseFrame(int direction) const
{
    switch (direction) {
    case KXToggleDirectionRight:
        return QRectF(cx() + 97, cy() + 50, 40, 92);
    case KXToggleDirectionLeft:
        return QRectF(cx() + 55, cy() + 50, 40, 92);
    case KXToggleDirectionBottom:
        return QRectF(cx() + 50, cy() + 55, 92, 40);
    case KXToggleDirectionTop:
        return QRectF(cx() + 50, cy() + 97, 92, 40);
    default:
        return QRectF(cx(), cy(), 0, 0);
    }
}

// Grows the closed frame away from the centre while its inner edge stays put. Three buttons give
// grow = 50 * 3 + 40 = 190, so a right strip becomes 40 + 190 = 230 wide. A count of 0 is treated
// as 1, which keeps one free slot in an empty open strip.
QRectF KXLauncherMdl::buttonAreaFrameAtCount(int count, int direction) const
{
    QRectF frame = buttonAreaCloseFrame(direction);
    const qreal grow = kSlot * qMax(count, 1) + 40;
    switch (direction) {
    case KXToggleDirectionRight:
        frame.setWidth(frame.width() + grow);
        break;
    case KXToggleDirectionLeft:
        frame.adjust(-grow, 0, 0, 0);
        break;
    case KXToggleDirectionBottom:
        frame.adjust(0, -grow, 0, 0);
        break;
    case KXToggleDirectionTop:
        frame.setHeight(frame.height() + grow);
        break;
    default:
        break;
    }
    return frame;
}

QRectF KXLauncherMdl::buttonAreaOpenFrame(int direction) const
{
    return buttonAreaFrameAtCount(countForDirection(direction), direction);
}

// Only the strip is sized for one more button; cx() and cy() still use the current count, so the
// centre does not shift.
QRectF KXLauncherMdl::buttonAreaAddButtonFrame(int direction) const
{
    return buttonAreaFrameAtCount(countForDirection(direction) + 1, direction);
}

// Raising the count to 1 first keeps the result from going negative. One button gives 0, which is
// sized like 1, so removing the last button leaves the frame unchanged.
QRectF KXLauncherMdl::buttonAreaRemoveButtonFrame(int direction) const
{
    return buttonAreaFrameAtCount(qMax(countForDirection(direction), 1) - 1, direction);
}

// Applies the given by-direction method to the open side, so the open, add and remove variants
// share one choice of side. Right is tested first; with both sides closed the answer is the right
// closed frame, whatever the toggle side.
QRectF KXLauncherMdl::horizonalArea(QRectF (KXLauncherMdl::*frameOf)(int) const) const
{
    if (m_isOpenRight)
        return (this->*frameOf)(1);
    if (m_isOpenLeft)
        return (this->*frameOf)(2);
    return buttonAreaCloseFrame(1);
}

QRectF KXLauncherMdl::verticalArea(QRectF (KXLauncherMdl::*frameOf)(int) const) const
{
    if (m_isOpenTop)
        return (this->*frameOf)(4);
    if (m_isOpenBottom)
        return (this->*frameOf)(3);
    return buttonAreaCloseFrame(4);
}

QRectF KXLauncherMdl::horizonalAreaFrame() const
{
    return horizonalArea(&KXLauncherMdl::buttonAreaOpenFrame);
}

QRectF KXLauncherMdl::horizonalAreaAddFrame() const
{
    return horizonalArea(&KXLauncherMdl::buttonAreaAddButtonFrame);
}

QRectF KXLauncherMdl::horizonalAreaRemoveFrame() const
{
    return horizonalArea(&KXLauncherMdl::buttonAreaRemoveButtonFrame);
}

QRectF KXLauncherMdl::verticalAreaFrame() const
{
    return verticalArea(&KXLauncherMdl::buttonAreaOpenFrame);
}

QRectF KXLauncherMdl::verticalAreaAddFrame() const
{
    return verticalArea(&KXLauncherMdl::buttonAreaAddButtonFrame);
}

QRectF KXLauncherMdl::verticalAreaRemoveFrame() const
{
    return verticalArea(&KXLauncherMdl::buttonAreaRemoveButtonFrame);
}

// Trims the end next to the centre: the right end of a left strip, the left end of a right one.
// Three buttons leave 190 of 230 points; a closed strip is returned untouched.
QRectF KXLauncherMdl::horizonalDropArea(QRectF area) const
{
    if (m_isOpenLeft)
        area.setWidth(area.width() - 40);
    else if (m_isOpenRight)
        area.adjust(40, 0, 0, 0);
    return area;
}

// With y upwards, a bottom strip meets the centre at its high end and loses height there; a top
// strip meets it at its low end, so its origin rises by 40 while the far edge stays.
QRectF KXLauncherMdl::verticalDropArea(QRectF area) const
{
    if (m_isOpenBottom)
        area.setHeight(area.height() - 40);
    else if (m_isOpenTop)
        area.adjust(0, 40, 0, 0);
    return area;
}

QRectF KXLauncherMdl::horizonalDropAreaFrame() const
{
    return horizonalDropArea(horizonalAreaFrame());
}

QRectF KXLauncherMdl::horizonalDropAreaAddFrame() const
{
    return horizonalDropArea(horizonalAreaAddFrame());
}

QRectF KXLauncherMdl::horizonalDropAreaRemoveFrame() const
{
    return horizonalDropArea(horizonalAreaRemoveFrame());
}

QRectF KXLauncherMdl::verticalDropAreaFrame() const
{
    return verticalDropArea(verticalAreaFrame());
}

QRectF KXLauncherMdl::verticalDropAreaAddFrame() const
{
    return verticalDropArea(verticalAreaAddFrame());
}

QRectF KXLauncherMdl::verticalDropAreaRemoveFrame() const
{
    return verticalDropArea(verticalAreaRemoveFrame());
}

// Takes the open frames of all four sides whatever the flags say, so the result has room for a
// strip on either side. For three horizontal buttons they reach from x 65 to 527, and the inset
// makes that 84 to 508.
QRectF KXLauncherMdl::turnDirectionBorderFrame() const
{
    const QRectF left = buttonAreaOpenFrame(2);
    const QRectF right = buttonAreaOpenFrame(1);
    const QRectF bottom = buttonAreaOpenFrame(3);
    const QRectF top = buttonAreaOpenFrame(4);
    const QPointF from(left.x() + kBorderInset, bottom.y() + kBorderInset);
    const QPointF to(right.x() + right.width() - kBorderInset, top.y() + top.height() - kBorderInset);
    return QRectF(from.x(), from.y(), to.x() - from.x(), to.y() - from.y());
}

// Centres the button in its 50-point background tile: tile 0 spans 40 to 90, the button 43 to 87.
// The 24 centres 44 points in the strip's 92.
QRectF KXLauncherMdl::horizonalLauncherButtonFrameAtIndex(int index) const
{
    return QRectF(43 + kSlot * index, 24, 44, 44);
}

QRectF KXLauncherMdl::verticalLauncherButtonFrameAtIndex(int index) const
{
    return QRectF(24, 43 + kSlot * index, 44, 44);
}

unsigned KXLauncherMdl::horizonalButtonAutosizingMask() const
{
    return m_isOpenRight ? platform::ViewNode::MaxXMargin : platform::ViewNode::MinXMargin;
}

unsigned KXLauncherMdl::verticalButtonAutosizingMask() const
{
    return m_isOpenTop ? platform::ViewNode::MaxYMargin : platform::ViewNode::MinYMargin;
}

// Left and right frames have the same size, so one picture serves both. For three buttons the
// canvas is 230 by 92, with middle pieces at 40, 90 and 140 and the end piece at 190. The floor of
// one slot must match buttonAreaFrameAtCount, or the pieces would not fit the canvas.
KXSkinRecipe KXLauncherMdl::horizonalAreaBackgroundRecipeAtButtonCount(int count) const
{
    const int slotCount = qMax(count, 1);
    KXSkinRecipe recipe(buttonAreaFrameAtCount(count, 1).size());
    recipe.place(QStringLiteral("SMALLMENU_BG_HORIZONTAL_L_N.png"), QPointF(19, 0));
    for (int k = 0; k < slotCount; ++k)
        recipe.place(QStringLiteral("SMALLMENU_BG_HORIZONTAL_N.png"), QPointF(40 + kSlot * k, 0));
    recipe.place(QStringLiteral("SMALLMENU_BG_HORIZONTAL_R_N.png"), QPointF(40 + kSlot * slotCount, 0));
    return recipe;
}

KXSkinRecipe KXLauncherMdl::verticalAreaBackgroundRecipeAtButtonCount(int count) const
{
    const int slotCount = qMax(count, 1);
    KXSkinRecipe recipe(buttonAreaFrameAtCount(count, 4).size());
    recipe.place(QStringLiteral("SMALLMENU_BG_VERTICAL_B_N.png"), QPointF(0, 19));
    for (int k = 0; k < slotCount; ++k)
        recipe.place(QStringLiteral("SMALLMENU_BG_VERTICAL_N.png"), QPointF(0, 40 + kSlot * k));
    recipe.place(QStringLiteral("SMALLMENU_BG_VERTICAL_T_N.png"), QPointF(0, 40 + kSlot * slotCount));
    return recipe;
}

// Looks up the picture by the toggle side of both axes and whether that side is open. A strip open
// on the opposite side counts as closed here.
KXSkinRecipe KXLauncherMdl::centerAreaBackgroundRecipe() const
{
    struct Row
    {
        int vertical;
        int horizonal;
        bool horizonalOpen;
        bool verticalOpen;
        const char *image;
        QPointF point;
    };
    // Two sides on two axes, each open or closed, make sixteen rows without duplicates, so a valid
    // state matches exactly one.
    static const Row rows[] = {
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
    };
    KXSkinRecipe recipe(QSizeF(kCenter, kCenter));
    const int vertical = m_verticalToggleDirection;
    // Without a valid vertical side nothing is placed, and render() gives a transparent 112 by 112
    // picture, not a null one.
    if (vertical != 3 && vertical != 4)
        return recipe;
    // Any horizontal direction but left counts as right.
    const int horizonal = m_horizonalToggleDirection == 2 ? 2 : 1;
    const bool horizonalOpen = isOpen(horizonal);
    const bool verticalOpen = isOpen(vertical);
    for (const Row &row : rows) {
        if (row.vertical == vertical && row.horizonal == horizonal && row.horizonalOpen == horizonalOpen
            && row.verticalOpen == verticalOpen) {
            recipe.place(QString::fromLatin1(row.image), row.point);
            break;
        }
    }
    return recipe;
}

// Here a strip counts as open on either side. Both open is tested first; after that the toggle
// side of the closed axis picks the picture, so a left strip open alone with vertical side 4 gives
// SMALLMENU_BG_TURNH_TOP_N.png.
std::optional<KXSkinRecipe> KXLauncherMdl::centerAreaDragBackgroundRecipe() const
{
    const bool horizonalOpen = m_isOpenRight || m_isOpenLeft;
    const bool verticalOpen = m_isOpenTop || m_isOpenBottom;
    KXSkinRecipe recipe(QSizeF(kCenter, kCenter));
    if (horizonalOpen && verticalOpen)
        recipe.place(QStringLiteral("SMALLMENU_BG_TURN_ALL_N.png"), QPointF(10, 10));
    else if (horizonalOpen && m_verticalToggleDirection == 4)
        recipe.place(QStringLiteral("SMALLMENU_BG_TURNH_TOP_N.png"), QPointF(10, 10));
    else if (horizonalOpen)
        recipe.place(QStringLiteral("SMALLMENU_BG_TURNH_BOTTOM_N.png"), QPointF(10, 0));
    else if (verticalOpen && m_horizonalToggleDirection == 1)
        recipe.place(QStringLiteral("SMALLMENU_BG_TURNV_RIGHT_N.png"), QPointF(10, 10));
    else if (verticalOpen)
        recipe.place(QStringLiteral("SMALLMENU_BG_TURNV_LEFT_N.png"), QPointF(0, 10));
    else
        return std::nullopt;
    return recipe;
}

QImage KXLauncherMdl::buttonAreaBackgroundImageAtButtonCount(int count, int axis) const
{
    return axis == 2 ? verticalAreaBackgroundImageAtButtonCount(count) : horizonalAreaBackgroundImageAtButtonCount(count);
}

QImage KXLauncherMdl::horizonalAreaBackgroundImageAtButtonCount(int count) const
{
    return horizonalAreaBackgroundRecipeAtButtonCount(count).render();
}

QImage KXLauncherMdl::verticalAreaBackgroundImageAtButtonCount(int count) const
{
    return verticalAreaBackgroundRecipeAtButtonCount(count).render();
}

QImage KXLauncherMdl::centerAreaBackgroundImage() const
{
    return centerAreaBackgroundRecipe().render();
}

QImage KXLauncherMdl::centerAreaDragBackgroundImage() const
{
    const std::optional<KXSkinRecipe> recipe = centerAreaDragBackgroundRecipe();
    if (!recipe)
        return QImage();
    // render() returns a canvas even when an image fails to load, so this flag is needed to answer
    // a null image instead of a blank one.
    bool loaded = false;
    const QImage image = recipe->render(&loaded);
    return loaded ? image : QImage();
}
