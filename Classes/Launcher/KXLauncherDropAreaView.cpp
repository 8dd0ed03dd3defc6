/*
 * Turns drags over a launcher strip into calls on the delegate. Each drag message first passes
 * through acceptingDelegate, which records the mouse position and asks the delegate whether this
 * axis takes the source. If so, the delegate gets the event with this view and can read the slot
 * from cursorIndex, which works on the recorded position. A refusal ends the handling with no
 * operation.
 */
#include "Launcher/KXLauncherDropAreaView.h"

#include "OBLXV2/UI/KXFuncButton.h"
#include "Launcher/KXLauncherDropAreaViewDelegate.h"
#include "Share/Classes/KXShareDefine.h"

KXLauncherDropAreaView::KXLauncherDropAreaView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
    registerForDraggedTypes({KXMenuButtonType, KXLauncherButtonType});
}

KXLauncherDropAreaView::~KXLauncherDropAreaView()
{
    unregisterDraggedTypes();
}

int KXLauncherDropAreaView::slotIndex(qreal c, qreal length, int direction)
{
    // Left and bottom strips start 40 points before their first slot.
    const qreal start = direction == 2 || direction == 3 ? 40 : 0;
    // At direction 1 the slots end at 50, 100, 150 and so on, so c = 120 gives 2. At direction 2
    // they end at 90, 140, 190, so the same c gives 1. In a view 200 long, c = 230 reaches the
    // slot ending at 250, which doesn't fit, and gives the last whole one, 3.
    for (int i = 0; i <= 8; ++i) {
        const qreal end = start + 50 * (i + 1);
        if (end > length)
            return qMax(i - 1, 0);
        // The ninth slot still answers 7, the highest index returned.
        if (c <= end)
            return qMin(i, 7);
    }
    return 0;
}

int KXLauncherDropAreaView::cursorIndex() const
{
    const bool horizonal = m_axisType == 1;
    return slotIndex(horizonal ? m_mouse.x() : m_mouse.y(), horizonal ? frame().width() : frame().height(), m_direction);
}

QString KXLauncherDropAreaView::draggedType(const platform::DraggingInfo &info)
{
    for (const QString &type : info.types) {
        if (type == KXLauncherButtonType || type == KXMenuButtonType)
            return type;
    }
    return QString();
}

KXLauncherDropAreaViewDelegate *KXLauncherDropAreaView::acceptingDelegate(const platform::DraggingInfo &info)
{
    // Recorded before the delegate is asked, so cursorIndex is current even while the delegate
    // decides.
    m_mouse = convertPoint(info.locationInWindow, nullptr);
    // The QPointer turns null when the delegate is destroyed; every drag is then refused.
    auto *delegate = dynamic_cast<KXLauncherDropAreaViewDelegate *>(m_delegate.data());
    if (!delegate || !delegate->isAbleReceiveDragEventWithAxis(m_axisType, info.source))
        return nullptr;
    return delegate;
}

unsigned KXLauncherDropAreaView::draggingEntered(const platform::DraggingInfo &info)
{
    KXLauncherDropAreaViewDelegate *delegate = acceptingDelegate(info);
    if (!delegate)
        return platform::DragOperationNone;
    m_enter = true;
    // The shortcut is inside a strip again.
    if (auto *button = dynamic_cast<KXFuncButton *>(info.source.data()))
        button->removeButton(false);
    delegate->dropAreaDraggingEntered(info.source, draggedType(info), this);
    setNeedsDisplay();
    return platform::DragOperationGeneric;
}

unsigned KXLauncherDropAreaView::draggingUpdated(const platform::DraggingInfo &info)
{
    KXLauncherDropAreaViewDelegate *delegate = acceptingDelegate(info);
    if (!delegate)
        return platform::DragOperationNone;
    // An update can be the first accepted message, for example when the delegate refused at entry.
    // The entry is made up for here, so the delegate hears of it before the update.
    if (!m_enter)
        draggingEntered(info);
    // Entering may have laid the window out anew: ask again where the mouse is.
    m_mouse = convertPoint(info.locationInWindow, nullptr);
    delegate->dropAreaDraggingUpdated(info.source, draggedType(info), this);
    return platform::DragOperationGeneric;
}

void KXLauncherDropAreaView::draggingExited(const platform::DraggingInfo &info)
{
    KXLauncherDropAreaViewDelegate *delegate = acceptingDelegate(info);
    if (!delegate)
        return;
    m_enter = false;
    delegate->dropAreaDraggingExited(info.source, draggedType(info), this);
    setNeedsDisplay();
}

bool KXLauncherDropAreaView::prepareForDragOperation(const platform::DraggingInfo &info)
{
    if (!acceptingDelegate(info))
        return false;
    m_enter = false;
    setNeedsDisplay();
    return true;
}

bool KXLauncherDropAreaView::performDragOperation(const platform::DraggingInfo &info)
{
    // Asks again and takes a fresh mouse position, so the delegate places the drop by where it was
    // released.
    KXLauncherDropAreaViewDelegate *delegate = acceptingDelegate(info);
    if (!delegate)
        return false;
    m_enter = false;
    delegate->performDragOperation(info.source, draggedType(info), this);
    setNeedsDisplay();
    return true;
}
