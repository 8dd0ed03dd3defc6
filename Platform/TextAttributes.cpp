/*
 * Draws and measures wrapped text with one set of attributes, using the same alignment and
 * wrapping for both when a width is given.
 */
#include "Platform/TextAttributes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace platform {

namespace {

int qtAlignment(unsigned alignment)
{
    switch (alignment) {
    case TextAttributes::Right:
        return Qt::AlignRight;
    case TextAttributes::Center:
        return Qt::AlignHCenter;
    case TextAttributes::Justified:
        return Qt::AlignJustify;
    // Left and Natural both end here, as does an unknown code.
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

QFont TextAttributes::systemFont(qreal size)
{
    QFont font = QGuiApplication::font();
    // Points of the suite are pixels at scale 1.
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

void TextAttributes::draw(QPainter &painter, const QString &text, const QRectF &rect) const
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    painter.save();
    QFont drawn = font;
    drawn.setUnderline(underlineStyle != 0);
    painter.setFont(drawn);
    painter.setPen(foregroundColor.value_or(defaultTextColor()));
    QRectF box(0, 0, rect.width(), rect.height());
    // A negative vertical scale means y runs upward, where the visual top is y plus height: for y
    // 10 and height 20 the origin moves to 30. Flipping back there keeps the glyphs upright.
    if (painter.transform().m22() < 0) {
        painter.translate(rect.x(), rect.y() + rect.height());
        painter.scale(1, -1);
    } else {
        painter.translate(rect.topLeft());
    }
    painter.drawText(box, qtAlignment(alignment) | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.restore();
}

QSizeF TextAttributes::sizeForText(const QString &text, qreal width) const
{
    const QFontMetricsF metrics(font);
    if (width <= 0)
        return metrics.size(0, text);
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | qtAlignment(alignment), text).size();
}

} // namespace platform
