/*
 * Paints the rounded panel behind the zoomed picture and passes pointer events to the delegate,
 * doing nothing when none is set.
 */
#include "ListViewer/KXListViewerZoomAreaView.h"

#include <QPainterPath>

namespace exhibo {

KXListViewerZoomAreaView::KXListViewerZoomAreaView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
}

void KXListViewerZoomAreaView::drawRect(QPainter &painter, const QRectF &)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(QColor(30, 34, 42, 235));
    // The half point inset keeps the 1 wide outline inside the bounds.
    painter.drawRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.restore();
}

void KXListViewerZoomAreaView::updateTrackingAreas()
{
    removeTrackingArea();
    // The old area is dropped first, and a view that is in neither a superview nor a window gets
    // no new one.
    if (superview() || window())
        setTrackingArea(bounds());
    platform::ViewNode::updateTrackingAreas();
}

void KXListViewerZoomAreaView::mouseEntered(const platform::MouseEvent &)
{
    if (m_delegate)
        m_delegate->mouseEnteredListZoomArea();
}

void KXListViewerZoomAreaView::mouseExited(const platform::MouseEvent &)
{
    if (m_delegate)
        m_delegate->mouseExitedListZoomArea();
}

// The press is swallowed here; the click takes effect on release.
void KXListViewerZoomAreaView::mouseDown(const platform::MouseEvent &)
{
}

void KXListViewerZoomAreaView::mouseUp(const platform::MouseEvent &)
{
    if (m_delegate)
        m_delegate->mouseUpViewerBaseView();
}

bool KXListViewerZoomAreaView::acceptsFirstMouse(const platform::MouseEvent &) const
{
    // The first click on an inactive window already counts, so one click opens the work.
    return true;
}

} // namespace exhibo
