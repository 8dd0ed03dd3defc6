/*
 * Holds the text in a replaceable cell and passes drawing on to it, so the node keeps no string of
 * its own.
 */
#include "Platform/TextField.h"

namespace platform {

TextField::TextField(const QRectF &frame, QObject *parent)
    : ViewNode(frame, parent)
    , m_cell(std::make_unique<TextFieldCell>())
{
}

TextField::~TextField() = default;

void TextField::setCell(std::unique_ptr<TextFieldCell> cell)
{
    // A null cell is ignored, because the other methods dereference m_cell without a check.
    if (!cell)
        return;
    cell->setStringValue(m_cell->stringValue());
    cell->setAttributes(m_cell->attributes());
    m_cell = std::move(cell);
    setNeedsDisplay();
}

void TextField::setStringValue(const QString &value)
{
    m_cell->setStringValue(value);
    setNeedsDisplay();
}

void TextField::drawRect(QPainter &painter, const QRectF &)
{
    m_cell->drawInteriorWithFrame(painter, bounds());
}

} // namespace platform
