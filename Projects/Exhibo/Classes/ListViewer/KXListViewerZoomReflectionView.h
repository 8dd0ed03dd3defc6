#pragma once

#include "Platform/ViewNode.h"

namespace exhibo {

// The zoomed picture's reflection: its image drawn upside down, unscaled, against the bottom.
class KXListViewerZoomReflectionView : public platform::ViewNode
{
public:
    explicit KXListViewerZoomReflectionView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    QImage reflection() const { return m_reflection; }
    void setReflection(const QImage &image);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QImage m_reflection;
};

} // namespace exhibo
