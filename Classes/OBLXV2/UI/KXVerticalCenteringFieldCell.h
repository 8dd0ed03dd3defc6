#pragma once

#include "Platform/TextFieldCell.h"

// A text field cell that centres its text vertically in the field.
class KXVerticalCenteringFieldCell : public platform::TextFieldCell
{
public:
    QRectF drawingRectForBounds(const QRectF &bounds) const override;
};
