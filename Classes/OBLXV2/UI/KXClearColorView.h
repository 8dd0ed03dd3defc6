#pragma once

#include "Platform/ViewNode.h"

// Makes its bounds transparent (a copy fill with the clear colour).
class KXClearColorView : public platform::ViewNode
{
public:
    explicit KXClearColorView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};
