/*
 * Shifts the base cell's drawing rectangle so that the text sits in its middle.
 */
#include "OBLXV2/UI/KXVerticalCenteringFieldCell.h"

QRectF KXVerticalCenteringFieldCell::drawingRectForBounds(const QRectF &bounds) const
{
    QRectF rect = platform::TextFieldCell::drawingRectForBounds(bounds);
    const qreal textHeight = cellSizeForBounds(bounds).height();
    // A rectangle 30 high with text 14 high moves by 8; its size stays the same.
    rect.moveTop(rect.top() + (rect.height() - textHeight) / 2);
    return rect;
}
