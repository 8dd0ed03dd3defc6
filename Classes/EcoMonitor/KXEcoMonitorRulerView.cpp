/*
 * Draws the figures of a scale: the constructor pairs each rectangle with a fraction of the
 * maximum, and drawRect prints the figures computed from them.
 */
#include "EcoMonitor/KXEcoMonitorRulerView.h"

KXEcoMonitorRulerView::KXEcoMonitorRulerView(const QRectF &frame, QObject *parent) : platform::ViewNode(frame, parent)
{
    for (int step = 0; step < 6; ++step)
        m_drawRectWithMagnificationList.append({QRectF(0, step * 24, 60, 15), float(step) * 0.2f});
    platform::TextAttributes attributes;
    attributes.font = platform::TextAttributes::systemFont(11);
    attributes.foregroundColor = QColor(160, 160, 160);
    attributes.alignment = platform::TextAttributes::Right;
    m_textAttributes = attributes;
}

QStringList KXEcoMonitorRulerView::figures() const
{
    QStringList figures;
    // An empty list also keeps drawRect from dereferencing missing attributes.
    if (m_maxValue < 0 || !m_textAttributes)
        return figures;
    for (const Entry &entry : m_drawRectWithMagnificationList)
        figures << QString::number(int(float(m_maxValue) * entry.magnification));
    return figures;
}

void KXEcoMonitorRulerView::drawRect(QPainter &painter, const QRectF &)
{
    const QStringList texts = figures();
    for (qsizetype i = 0; i < texts.size(); ++i)
        m_textAttributes->draw(painter, texts.at(i), m_drawRectWithMagnificationList.at(i).rect);
}
