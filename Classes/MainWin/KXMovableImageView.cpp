/*
 * Passes frame and parent on to KXMovableView, which handles the dragging.
 */
#include "MainWin/KXMovableImageView.h"

KXMovableImageView::KXMovableImageView(const QRectF &frame, QObject *parent)
    : KXMovableView(frame, parent)
{
}
