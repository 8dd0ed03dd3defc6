/*
 * Measures and paints a string with its attributes, using the same side margins for both.
 */
#include "Platform/TextFieldCell.h"

namespace platform {

namespace {
constexpr qreal kMargin = 2.0;
}

TextFieldCell::TextFieldCell()
{
    m_attributes.font = TextAttributes::systemFont(13);
}

TextFieldCell::~TextFieldCell() = default;

QRectF TextFieldCell::drawingRectForBounds(const QRectF &bounds) const
{
    return bounds.adjusted(kMargin, 0, -kMargin, 0);
}

QSizeF TextFieldCell::cellSizeForBounds(const QRectF &bounds) const
{
    // Bounds 100 wide leave 96 for wrapping; bounds under 4 wide give 0, not a negative width.
    const qreal width = qMax<qreal>(0.0, bounds.width() - 2 * kMargin);
    // An empty string is measured as a single space.
    const QSizeF text = m_attributes.sizeForText(m_stringValue.isEmpty() ? QStringLiteral(" ") : m_stringValue, width);
    return {bounds.width(), qMin(text.height(), bounds.height())};
}

void TextFieldCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame) const
{
    m_attributes.draw(painter, m_stringValue, drawingRectForBounds(frame));
}

} // namespace platform
