#pragma once

#include "Platform/ViewNode.h"

#include <QColor>

#include <cstdint>

// One bar of the eco monitor's graphs: filled from the bottom to condition / max of its height.
class KXEcoMonitorGraphView : public platform::ViewNode
{
public:
    using platform::ViewNode::ViewNode;

    QColor graphicColor() const { return m_graphicColor; }
    void setGraphicColor(const QColor &color) { m_graphicColor = color; setNeedsDisplay(); }
    int32_t maxValue() const { return m_maxValue; }
    void setMaxValue(int32_t value) { m_maxValue = value; setNeedsDisplay(); }
    int32_t conditionValue() const { return m_conditionValue; }
    void setConditionValue(int32_t value) { m_conditionValue = value; setNeedsDisplay(); }

    // The filled part in the bar's bounds; empty with no maximum or no colour.
    QRectF barRect() const;
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QColor m_graphicColor;
    int32_t m_maxValue = 0;
    int32_t m_conditionValue = 0;
};
