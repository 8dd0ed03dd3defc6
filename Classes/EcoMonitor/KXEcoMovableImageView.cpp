/*
 * The press decides for the whole drag: one begun inside the excluded area never moves the window,
 * wherever the pointer goes.
 */
#include "EcoMonitor/KXEcoMovableImageView.h"

void KXEcoMovableImageView::mouseDown(const platform::MouseEvent &event)
{
    m_downInExcludedRect = excludedRect().contains(convertPoint(event.locationInWindow, nullptr));
    KXMovableView::mouseDown(event);
}

void KXEcoMovableImageView::mouseDragged(const platform::MouseEvent &event)
{
    if (!m_downInExcludedRect)
        KXMovableView::mouseDragged(event);
}
