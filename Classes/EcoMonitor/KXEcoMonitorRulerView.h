#pragma once

#include "Platform/TextAttributes.h"
#include "Platform/ViewNode.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>

// The scale beside a bar graph: six figures from 0 to the maximum, at 20 % steps.
class KXEcoMonitorRulerView : public platform::ViewNode
{
public:
    explicit KXEcoMonitorRulerView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    int32_t maxValue() const { return m_maxValue; }
    void setMaxValue(int32_t value) { m_maxValue = value; setNeedsDisplay(); }
    void setTextAttributes(const std::optional<platform::TextAttributes> &attributes)
    {
        m_textAttributes = attributes;
        setNeedsDisplay();
    }

    // The six figures drawn, bottom to top; none with a negative maximum or no text attributes.
    QStringList figures() const;
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    struct Entry
    {
        QRectF rect;
        float magnification;
    };

    int32_t m_maxValue = 100;
    std::optional<platform::TextAttributes> m_textAttributes;
    QList<Entry> m_drawRectWithMagnificationList;
};
