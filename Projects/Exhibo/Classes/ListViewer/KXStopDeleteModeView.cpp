/*
 * Paints a rounded gradient panel and routes the mouse by one flag: with delete mode off the base
 * class gets the events, with it on a press or drag is swallowed and the release goes to the
 * delegate.
 */
#include "ListViewer/KXStopDeleteModeView.h"

#include <QLinearGradient>

namespace exhibo {

KXStopDeleteModeView::KXStopDeleteModeView(const QRectF &frame, QObject *parent)
    : KXMovableView(frame, parent)
{
}

void KXStopDeleteModeView::drawRect(QPainter &painter, const QRectF &)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, bounds().height());
    ground.setColorAt(0, QColor(36, 41, 51));
    ground.setColorAt(1, QColor(52, 59, 72));
    painter.setPen(QPen(QColor(255, 255, 255, 46), 1));
    painter.setBrush(ground);
    // The 1 wide pen is centred on its path, so the half unit inset keeps the whole stroke inside
    // the bounds.
    painter.drawRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.restore();
}

void KXStopDeleteModeView::mouseDown(const platform::MouseEvent &event)
{
    if (!m_deleteMode)
        KXMovableView::mouseDown(event);
}

void KXStopDeleteModeView::mouseDragged(const platform::MouseEvent &event)
{
    if (!m_deleteMode)
        KXMovableView::mouseDragged(event);
}

void KXStopDeleteModeView::mouseUp(const platform::MouseEvent &event)
{
    if (m_deleteMode) {
        // Without a delegate the click is dropped; it still does not reach the base class.
        if (m_delegate)
            m_delegate->clickStopDeleteModeView(event);
        return;
    }
    KXMovableView::mouseUp(event);
}

} // namespace exhibo
