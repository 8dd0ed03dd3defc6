/*
 * Carries the drag and drop of shortcuts into, along, between and off the two strips. A drag is
 * first admitted per axis; entering a strip resizes its box and notes the dragged slot in
 * m_dragButtonIndex, each mouse move shifts the neighbours so that a gap lies under the cursor,
 * and leaving takes the item's slot away again. Until the drop only views move; the drop then
 * changes the strips' lists, and the frames are taken from the model throughout. A strip that
 * hovering opened is remembered in toggleBackArea and closed again when the mouse goes up.
 */
#include "Launcher/KXLauncherCtrl.h"

#include "Launcher/KXLauncherCtrlPrivate.h"
#include "Define/KXDefine.h"
#include "MainWin/KXClearWindow.h"
#include "Launcher/KXLauncherMdl.h"
#include "Platform/AnimationEffect.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "Launcher/KXLauncherShortcutList.h"
#include "Platform/ViewNode.h"

using namespace KXLauncherCtrlPrivate;

// ---- Drag and drop ----

bool KXLauncherCtrl::isAbleReceiveDragEventWithAxis(int axis, platform::ViewNode *item)
{
    // A strip with an open, close or fade animation still running refuses the drag, since dragging
    // sets frames of the same strip's views.
    if (axis == KXStripAxisHorizonal && (m_horizonal.toggleAnimation || m_horizonal.fadeAnimation))
        return false;
    if (axis == KXStripAxisVertical && (m_vertical.toggleAnimation || m_vertical.fadeAnimation))
        return false;
    if (axis != KXStripAxisHorizonal && axis != KXStripAxisVertical)
        return false;
    // A menu button whose function is a shortcut already is not added twice.
    const auto *function = dynamic_cast<KXFuncButton *>(item);
    // A shortcut is itself in one of the lists, so without the second cast it would count as its
    // own duplicate and could not be moved.
    if (function && !dynamic_cast<KXLauncherButton *>(item) && isExistWithAppID(function->appID(), function->funcID()))
        return false;
    const QList<KXLauncherButton *> &list = listOfAxis(axis);
    if (KXLauncherShortcutList::hasRoom(list.size()))
        return true;
    // A full strip takes only its own shortcuts.
    auto *button = dynamic_cast<KXLauncherButton *>(item);
    // A move inside the strip leaves its count unchanged, while a shortcut from the other strip
    // would raise it past the limit.
    return button && list.contains(button);
}

// Tells whether the strip has to grow by a slot for the item. Entering and leaving both ask this,
// so the two must get the same answer for the lists to match the frames; that holds because
// neither changes a list.
bool KXLauncherCtrl::isNewItem(int axis, platform::ViewNode *item, const QString &type)
{
    if (type == KXMenuButtonType)
        return true;
    auto *button = dynamic_cast<KXLauncherButton *>(item);
    return type == KXLauncherButtonType && button && listOfAxis(axis == KXStripAxisHorizonal ? KXStripAxisVertical : KXStripAxisHorizonal).contains(button);
}

QRectF KXLauncherCtrl::slotFrame(int axis, int index) const
{
    return axis == KXStripAxisHorizonal ? m_winModel->horizonalLauncherButtonFrameAtIndex(index)
                     : m_winModel->verticalLauncherButtonFrameAtIndex(index);
}

// Sizes the strip for the drag: a new item gets the frames and background of one more shortcut, an
// own shortcut those of the present count.
void KXLauncherCtrl::dropAreaDraggingEntered(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view)
{
    const int axis = view == m_horizonal.dropView ? 1 : 2;
    const int open = axis == KXStripAxisHorizonal ? m_winModel->horizonalOpenDirection() : m_winModel->verticalOpenDirection();
    const QList<KXLauncherButton *> &list = listOfAxis(axis);
    const int count = int(list.size());
    // The shortcuts stay at the centre side while the box changes size.
    const unsigned mask = axis == KXStripAxisHorizonal ? m_winModel->horizonalButtonAutosizingMask() : m_winModel->verticalButtonAutosizingMask();
    for (KXLauncherButton *button : list)
        button->setAutoresizingMask(mask);

    QRectF boxFrame;
    QRectF dropFrame;
    QImage background;
    if (isNewItem(axis, item, type)) {
        boxFrame = m_winModel->buttonAreaAddButtonFrame(open);
        dropFrame = axis == KXStripAxisHorizonal ? m_winModel->horizonalDropAreaAddFrame() : m_winModel->verticalDropAreaAddFrame();
        background = m_winModel->buttonAreaBackgroundImageAtButtonCount(count + 1, axis);
        // One past the last index, so every present shortcut lies before the dragged one and can
        // only move up a slot.
        m_dragButtonIndex = count;
    } else {
        boxFrame = m_winModel->buttonAreaOpenFrame(open);
        dropFrame = axis == KXStripAxisHorizonal ? m_winModel->horizonalDropAreaFrame() : m_winModel->verticalDropAreaFrame();
        background = m_winModel->buttonAreaBackgroundImageAtButtonCount(count, axis);
        // The shortcut's own index, so its old slot is the gap that the neighbours move into.
        m_dragButtonIndex = int(list.indexOf(dynamic_cast<KXLauncherButton *>(item)));
    }
    view->setFrame(dropFrame);
    if (auto *button = dynamic_cast<KXFuncButton *>(item))
        button->removeButton(false);
    (axis == KXStripAxisHorizonal ? m_horizonal.box : m_vertical.box)->setFrame(boxFrame);
    // Forced, because the shortcuts may still carry move marks from an earlier drag and would
    // otherwise be skipped.
    updateButtonPosition(true, axis);
    (axis == KXStripAxisHorizonal ? m_horizonal.backgroundView : m_vertical.backgroundView)->setImage(background);
}

void KXLauncherCtrl::dropAreaDraggingUpdated(platform::ViewNode *, const QString &, KXLauncherDropAreaView *view)
{
    updateButtonPosition(false, view->axisType());
}

// Computes each shortcut's slot from its index i, the dragged index d and the cursor's slot k; the
// lists stay as they are. With k equal to d nothing is shifted.
void KXLauncherCtrl::updateButtonPosition(bool force, int dropAreaType)
{
    if (dropAreaType != 1 && dropAreaType != 2)
        return;
    const bool horizonal = dropAreaType == 1;
    const int k = (horizonal ? m_horizonal.dropView : m_vertical.dropView)->cursorIndex();
    const int d = m_dragButtonIndex;
    const QList<KXLauncherButton *> list = listOfAxis(dropAreaType);
    for (int i = 0; i < list.size(); ++i) {
        if (i == d)
            continue;
        int slot = i;
        int mark = 0;
        // Dragging towards the start: with d = 3 and k = 1, shortcuts 1 and 2 go to slots 2 and 3
        // and slot 1 is free. A new item over three shortcuts also has d = 3 and gives the same
        // result.
        if (i < d && i >= k) {
            slot = i + 1;
            mark = horizonal ? 1 : 4;
        } else if (i > d && i <= k) {
            // Dragging towards the end: with d = 1 and k = 3, shortcuts 2 and 3 go to slots 1 and
            // 2 and slot 3 is free.
            slot = i - 1;
            mark = horizonal ? 2 : 3;
        }
        KXLauncherButton *button = list.at(i);
        // The mark records which way a shortcut is shifted, 0 being its own slot. Comparing it
        // keeps repeated mouse moves over one slot from starting the same animation again.
        if (force || button->moveDirection() != mark) {
            button->animator().setFrame(slotFrame(dropAreaType, slot));
            button->setMoveDirection(mark);
            button->setNeedsDisplay();
        }
    }
}

// Undoes the entry without touching the lists, so a drag that leaves can come back or enter the
// other strip.
void KXLauncherCtrl::dropAreaDraggingExited(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view)
{
    const int axis = view == m_horizonal.dropView ? 1 : 2;
    const int open = axis == KXStripAxisHorizonal ? m_winModel->horizonalOpenDirection() : m_winModel->verticalOpenDirection();
    const QList<KXLauncherButton *> list = listOfAxis(axis);
    const int count = int(list.size());
    if (auto *button = dynamic_cast<KXFuncButton *>(item))
        button->removeButton(true);
    platform::ViewNode *box = axis == KXStripAxisHorizonal ? m_horizonal.box : m_vertical.box;
    platform::ViewNode *background = axis == KXStripAxisHorizonal ? m_horizonal.backgroundView : m_vertical.backgroundView;
    if (!isNewItem(axis, item, type)) {
        // The own shortcut left: the gap closes and the strip shrinks by its slot.
        box->setFrame(m_winModel->buttonAreaRemoveButtonFrame(open));
        view->setFrame(axis == KXStripAxisHorizonal ? m_winModel->horizonalDropAreaRemoveFrame() : m_winModel->verticalDropAreaRemoveFrame());
        // The bound keeps the count from going below 0 when the strip is empty.
        background->setImage(m_winModel->buttonAreaBackgroundImageAtButtonCount(qMax(count - 1, 0), axis));
        // With d = 1 of four shortcuts, 2 and 3 close up to slots 1 and 2 and 0 stays. The move
        // marks are not reset here; the forced pass of the next entry does not depend on them.
        for (int i = 0; i < count; ++i) {
            if (i != m_dragButtonIndex)
                list.at(i)->animator().setFrame(slotFrame(axis, i > m_dragButtonIndex ? i - 1 : i));
        }
        return;
    }
    box->setFrame(m_winModel->buttonAreaOpenFrame(open));
    view->setFrame(axis == KXStripAxisHorizonal ? m_winModel->horizonalDropAreaFrame() : m_winModel->verticalDropAreaFrame());
    background->setImage(m_winModel->buttonAreaBackgroundImageAtButtonCount(count, axis));
    // A new item left: the extra slot goes and every shortcut returns to the slot of its own
    // index.
    for (int i = 0; i < count; ++i) {
        list.at(i)->animator().setFrame(slotFrame(axis, i));
        list.at(i)->setMoveDirection(0);
    }
}

// Turns the gap into a list change. A menu button creates a shortcut, a shortcut of the other
// strip changes lists, and one of this strip is reordered; the first two change a count and so
// need the full layout at the end.
void KXLauncherCtrl::performDragOperation(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view)
{
    // Brings the neighbours to the slots of the final cursor position, which the move inside the
    // strip below relies on.
    dropAreaDraggingUpdated(item, type, view);
    const int axis = view == m_horizonal.dropView ? 1 : 2;
    QList<KXLauncherButton *> &list = listOfAxis(axis);
    QList<KXLauncherButton *> &other = listOfAxis(axis == KXStripAxisHorizonal ? KXStripAxisVertical : KXStripAxisHorizonal);
    const int k = view->cursorIndex();
    auto *button = dynamic_cast<KXLauncherButton *>(item);
    if (type == KXMenuButtonType) {
        const auto *source = dynamic_cast<KXFuncButton *>(item);
        if (!source)
            return;
        const QVariantMap info{{QStringLiteral("icon"), source->icon()},
                               {QStringLiteral("appID"), source->appID()},
                               {QStringLiteral("funcID"), source->funcID()},
                               {QStringLiteral("toolTip"), source->buttonToolTip()}};
        addLauncherButtonAtIndex(info, view->axisType(), k);
    } else if (type == KXLauncherButtonType && button && other.contains(button)) {
        // The model keeps owning the shortcut while it changes strips.
        other.removeOne(button);
        // Without a superview the button is added to this strip's box by
        // updateButtonPositionWithAnimation, which puts it straight into its slot.
        button->removeFromSuperview();
        list.insert(qBound(0, k, int(list.size())), button);
    } else {
        // A move inside the strip; an item of neither list is not taken in.
        if (!button || !list.removeOne(button))
            return;
        // Bounded after the removal, so the limit is the shortened list. Moving B of A B C D with
        // k = 3 leaves A C D, and inserting at 3 gives A C D B, the order the gap showed.
        const int index = qBound(0, k, int(list.size()));
        list.insert(index, button);
        button->setDrag(false);
        // Only the dropped button still needs placing, as its neighbours already head for their
        // slots; the count is unchanged, so no full layout follows.
        button->setFrameOrigin(slotFrame(axis, index).topLeft());
        saveLauncherPreference();
        return;
    }
    updateUIWithAnimation(true);
    saveLauncherPreference();
}

// Opens a closed strip during a drag. Directions 1 and 2 belong to the horizontal strip, 3 and 4
// to the vertical one; a side that is not the strip's current one, or is already open, is ignored
// and so is not noted for closing.
void KXLauncherCtrl::hitToggleArea(int direction)
{
    if (direction < 1 || direction > 4)
        return;
    const bool horizonal = direction <= 2;
    const int current = horizonal ? m_winModel->horizonalToggleDirection() : m_winModel->verticalToggleDirection();
    if (direction != current || m_winModel->isOpen(direction))
        return;
    switch (direction) {
    case KXToggleDirectionRight:
        toggleRightArea(nullptr);
        break;
    case KXToggleDirectionLeft:
        toggleLeftArea(nullptr);
        break;
    case KXToggleDirectionBottom:
        toggleBottomArea(nullptr);
        break;
    default:
        toggleTopArea(nullptr);
        break;
    }
    (horizonal ? m_horizonal.toggleBackArea : m_vertical.toggleBackArea) = direction;
}

void KXLauncherCtrl::launcherButtonMouseUp()
{
    // A strip opened by hovering closes again; one whose opening was refused stays closed.
    for (int *side : {&m_vertical.toggleBackArea, &m_horizonal.toggleBackArea}) {
        // The loop goes over pointers so that both fields are set back to 0, whether or not their
        // strip had to be closed.
        if (*side != 0 && m_winModel->isOpen(*side))
            toggleButtonArea(*side);
        *side = 0;
    }
    saveLauncherPreference();
}

void KXLauncherCtrl::deleteLauncherButton(KXLauncherButton *button, const QImage &image, const QPointF &point,
                                          const QPointF &offset)
{
    if (!showRemoveShortCutMessage(0)) {
        // Back into its slot.
        updateUIWithAnimation(false);
        return;
    }
    // A puff where the mouse let go.
    platform::AnimationEffect::show(platform::AnimationEffect::Poof, point + offset, QSizeF(image.size()));
    // The list must lose the shortcut before the layout runs, so that the remaining ones close up
    // and the backgrounds match the new count.
    removeLauncherButton(button);
    updateUIWithAnimation(true);
}

// Moves an open strip to its opposite side. Both directions must be of the same axis, since the
// axis is taken from the new side alone. The model holds the final state at once, while the box is
// still travelling there.
void KXLauncherCtrl::turnStrip(int from, int to)
{
    m_winModel->setIsOpen(false, from);
    m_winModel->setIsOpen(true, to);
    const bool horizonal = to <= 2;
    if (horizonal)
        m_winModel->setHorizonalToggleDirection(to);
    else
        m_winModel->setVerticalToggleDirection(to);
    (horizonal ? m_horizonal.box : m_vertical.box)->animator().setFrame(m_winModel->buttonAreaOpenFrame(to));
}
