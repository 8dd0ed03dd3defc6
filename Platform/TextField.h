#pragma once

#include "Platform/TextFieldCell.h"
#include "Platform/ViewNode.h"

#include <memory>

namespace platform {

// A label: a flipped node whose cell draws its text.
class TextField : public ViewNode
{
public:
    explicit TextField(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~TextField() override;

    bool isFlipped() const override { return true; }
    TextFieldCell *cell() const { return m_cell.get(); }
    // Replaces the cell, keeping the text and its attributes.
    void setCell(std::unique_ptr<TextFieldCell> cell);
    QString stringValue() const { return m_cell->stringValue(); }
    void setStringValue(const QString &value);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    std::unique_ptr<TextFieldCell> m_cell;
};

} // namespace platform
