/*
 * Turns a drag that hovers near an edge of the launcher's centre square into a request to open the
 * strip on that side. The two direction setters lay out four edge zones, and each drag update
 * tests the cursor against them and hands the first hit's side number to the delegate. The view
 * accepts the drag from entry to drop, yet the drop itself has no effect here.
 */
#include "Launcher/KXLauncherCenterAreaDropView.h"

#include "Launcher/KXLauncherCenterAreaDropViewDelegate.h"
#include "Share/Classes/KXShareDefine.h"
#include "OBLXV2/UI/KXViewCategory.h"

KXLauncherCenterAreaDropView::KXLauncherCenterAreaDropView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
    registerForDraggedTypes({KXMenuButtonType, KXLauncherButtonType});
    // Direction 0 gives the zones their default rectangles, so hovering works before a strip
    // direction has been set.
    setHorizonalToggleDirection(0);
    setVerticalToggleDirection(0);
}

KXLauncherCenterAreaDropView::~KXLauncherCenterAreaDropView()
{
    unregisterDraggedTypes();
}

// The zones of one axis keep clear of the corner where the other strip leaves the centre.
void KXLauncherCenterAreaDropView::setVerticalToggleDirection(int direction)
{
    m_verticalToggleDirection = direction;
    // With direction 4 the side zones span y 13 to 85 and end where the top zone begins; otherwise
    // they span 27 to 99 and start above the bottom zone.
    const qreal a = direction == 4 ? 13 : 27;
    m_rightToggleFrame = QRectF(85, a, 27, 72);
    m_leftToggleFrame = QRectF(0, a, 27, 72);
}

void KXLauncherCenterAreaDropView::setHorizonalToggleDirection(int direction)
{
    m_horizonalToggleDirection = direction;
    const qreal b = direction == 2 ? 13 : 27;
    m_topToggleFrame = QRectF(b, 85, 72, 27);
    m_bottomToggleFrame = QRectF(b, 0, 72, 27);
}

unsigned KXLauncherCenterAreaDropView::draggingEntered(const platform::DraggingInfo &)
{
    return platform::DragOperationGeneric;
}

unsigned KXLauncherCenterAreaDropView::draggingUpdated(const platform::DraggingInfo &)
{
    // The cast gives null for a destroyed delegate or one without this interface, and the hover is
    // then ignored.
    if (auto *delegate = dynamic_cast<KXLauncherCenterAreaDropViewDelegate *>(m_delegate.data())) {
        const std::pair<QRectF, int> zones[] = {
            {m_rightToggleFrame, 1}, {m_leftToggleFrame, 2}, {m_topToggleFrame, 4}, {m_bottomToggleFrame, 3}};
        // Zones can overlap at a corner, so the order decides: with both directions 0, a cursor at
        // (90, 90) reports 1 and not 4. The delegate is told again on each update while the cursor
        // stays, so hitToggleArea has to cope with repeats.
        for (const auto &[zone, direction] : zones) {
            if (KXViewCategory::cursorInside(this, zone)) {
                delegate->hitToggleArea(direction);
                break;
            }
        }
    }
    return platform::DragOperationGeneric;
}

void KXLauncherCenterAreaDropView::draggingExited(const platform::DraggingInfo &)
{
}

bool KXLauncherCenterAreaDropView::prepareForDragOperation(const platform::DraggingInfo &)
{
    return true;
}

bool KXLauncherCenterAreaDropView::performDragOperation(const platform::DraggingInfo &)
{
    // A drop on the centre changes nothing: a shortcut dropped here counts as dropped outside.
    return true;
}
