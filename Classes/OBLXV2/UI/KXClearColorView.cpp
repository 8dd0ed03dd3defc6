/*
 * Erases the view's bounds when it is drawn.
 */
#include "OBLXV2/UI/KXClearColorView.h"

#include <QPainter>

KXClearColorView::KXClearColorView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
}

void KXClearColorView::drawRect(QPainter &painter, const QRectF &)
{
    painter.save();
    // Source mode overwrites the pixels; with the default source-over a transparent fill would
    // change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(bounds(), Qt::transparent);
    painter.restore();
}
