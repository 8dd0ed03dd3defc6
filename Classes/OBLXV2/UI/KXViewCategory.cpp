/*
 * Tests the mouse against a rectangle in a view's own coordinates. cursorInside() takes the
 * window's current mouse position, converts it to the view and leaves the edge rules to
 * mouseInRect().
 */
#include "OBLXV2/UI/KXViewCategory.h"

#include "Platform/ViewNode.h"
#include "Platform/Window.h"

namespace KXViewCategory {

bool cursorInside(const platform::ViewNode *view, const QRectF &rect)
{
    if (!view)
        return false;
    const platform::Window *window = view->window();
    if (!window)
        return false;
    const QPointF point = view->convertPoint(window->mouseLocationOutsideOfEventStream(), nullptr);
    return mouseInRect(point, rect, view->isFlipped());
}

bool mouseInRect(const QPointF &point, const QRectF &rect, bool flipped)
{
    const bool inX = point.x() >= rect.left() && point.x() < rect.left() + rect.width();
    const qreal minY = rect.top();
    const qreal maxY = rect.top() + rect.height();
    // For y from 10 to 30, a flipped view accepts 10 but not 30 and an unflipped one the reverse,
    // so of two stacked rectangles only one claims the shared edge.
    const bool inY = flipped ? point.y() >= minY && point.y() < maxY : point.y() > minY && point.y() <= maxY;
    return inX && inY;
}

} // namespace KXViewCategory
