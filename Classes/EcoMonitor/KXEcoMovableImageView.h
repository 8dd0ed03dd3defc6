#pragma once

#include "MainWin/KXMovableView.h"

// The eco monitor's background: dragging it moves the window, except from inside the graphs'
// area, where a drag stays put.
class KXEcoMovableImageView : public KXMovableView
{
public:
    static constexpr QRectF excludedRect() { return QRectF(22, 48, 447, 308); }

    using KXMovableView::KXMovableView;

    void mouseDown(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;

private:
    bool m_downInExcludedRect = false;
};
