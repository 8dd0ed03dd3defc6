#pragma once

#include "MainWin/KXMovableView.h"

// An image view that moves its window while it is dragged, as KXMovableView does.
class KXMovableImageView : public KXMovableView
{
public:
    explicit KXMovableImageView(const QRectF &frame = QRectF(), QObject *parent = nullptr);
};
