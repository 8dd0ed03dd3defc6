#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace platform {

// The attributes of a drawn text: font, paragraph alignment, colour and underline.
struct TextAttributes
{
    // Paragraph alignment codes as the suite stores them.
    enum Alignment : unsigned { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

    QFont font;
    unsigned alignment = Natural;
    std::optional<QColor> foregroundColor;   // none: the default text colour
    int underlineStyle = 0;                  // 0 none, 1 single

    // The system font at a size in points.
    static QFont systemFont(qreal size);
    static QColor defaultTextColor() { return Qt::black; }

    // Draws text wrapped into rect, from its visual top, whatever the painter's y direction.
    void draw(QPainter &painter, const QString &text, const QRectF &rect) const;
    // The size text needs when wrapped at width (unbounded when width <= 0).
    QSizeF sizeForText(const QString &text, qreal width) const;
};

} // namespace platform
