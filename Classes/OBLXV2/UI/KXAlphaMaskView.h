#pragma once

#include "Platform/ViewNode.h"

// Halves the alpha of everything drawn before it under its bounds.
class KXAlphaMaskView : public platform::ViewNode
{
public:
    explicit KXAlphaMaskView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};
