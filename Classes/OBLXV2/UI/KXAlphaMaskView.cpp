/*
 * Fills an image of the view's size with one even alpha and composites it over what is already
 * painted.
 */
#include "OBLXV2/UI/KXAlphaMaskView.h"

#include <QPainter>

KXAlphaMaskView::KXAlphaMaskView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
}

void KXAlphaMaskView::drawRect(QPainter &painter, const QRectF &)
{
    QImage mask(bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return;
    // Destination-in uses only the mask's alpha, so the white has no effect; 128 of 255 keeps
    // about half.
    mask.fill(QColor(255, 255, 255, 128));
    platform::ViewNode::drawImage(painter, mask, bounds(), 1.0, QPainter::CompositionMode_DestinationIn);
}
