#pragma once

#include "Platform/TextAttributes.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// Draws the text of a text field: the string, its attributes, and where inside the field it goes.
class TextFieldCell
{
public:
    TextFieldCell();
    virtual ~TextFieldCell();

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &value) { m_stringValue = value; }
    TextAttributes attributes() const { return m_attributes; }
    void setAttributes(const TextAttributes &attributes) { m_attributes = attributes; }

    // Where the text is drawn inside bounds: the bounds less a 2-point margin at each side.
    virtual QRectF drawingRectForBounds(const QRectF &bounds) const;
    // The size the text needs within bounds: its height wrapped at the drawing width, the full width.
    virtual QSizeF cellSizeForBounds(const QRectF &bounds) const;
    virtual void drawInteriorWithFrame(QPainter &painter, const QRectF &frame) const;

private:
    QString m_stringValue;
    TextAttributes m_attributes;
};

} // namespace platform
