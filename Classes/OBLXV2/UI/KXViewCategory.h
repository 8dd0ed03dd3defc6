#pragma once

#include <QPointF>
#include <QRectF>

namespace platform {
class ViewNode;
}

namespace KXViewCategory {

// Whether the mouse is now (outside the event stream) inside rect of the view's coordinates;
// false for a view without a window.
bool cursorInside(const platform::ViewNode *view, const QRectF &rect);

// The platform's mouse-in-rectangle test: the edge at the top (y-up) or at the start of y
// (flipped) belongs to the rectangle, the opposite one does not.
bool mouseInRect(const QPointF &point, const QRectF &rect, bool flipped);

} // namespace KXViewCategory
