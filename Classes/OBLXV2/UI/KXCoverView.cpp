/*
 * Overrides the press and drag handlers with empty bodies, so neither is passed on.
 */
#include "OBLXV2/UI/KXCoverView.h"

KXCoverView::KXCoverView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
}

void KXCoverView::mouseDown(const platform::MouseEvent &)
{
}

void KXCoverView::mouseDragged(const platform::MouseEvent &)
{
}
