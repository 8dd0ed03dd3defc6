#pragma once

#include "Platform/ViewNode.h"

// A view that swallows presses and drags, so nothing beneath it gets them.
class KXCoverView : public platform::ViewNode
{
public:
    explicit KXCoverView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    void mouseDown(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
};
