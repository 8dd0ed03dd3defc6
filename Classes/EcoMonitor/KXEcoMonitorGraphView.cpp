/*
 * Turns condition over maximum into a filled rectangle and paints it.
 */
#include "EcoMonitor/KXEcoMonitorGraphView.h"

#include <QPainter>

QRectF KXEcoMonitorGraphView::barRect() const
{
    if (m_maxValue <= 0 || !m_graphicColor.isValid())
        return QRectF();
    // Converted before dividing, since integer division would give 0: 50 of 200 fills a quarter of
    // the height.
    const float ratio = float(m_conditionValue) / float(m_maxValue);
    return QRectF(0, 0, bounds().width(), ratio * bounds().height());
}

void KXEcoMonitorGraphView::drawRect(QPainter &painter, const QRectF &)
{
    const QRectF bar = barRect();
    if (!bar.isEmpty())
        painter.fillRect(bar, m_graphicColor);
}
