#pragma once

#include "Others/KXNSImageCategory.h"

#include "Platform/ViewNode.h"

#include <QTransform>

namespace exhibo {

// One layer of the slide show's picture area: a prepared bitmap drawn with a contents gravity
// (fit or fill, centred), clipped to the bounds, under a transform about the layer's centre.
// The bitmap is made once at display size, so a fade or a move draws it without rescaling.
class KXViewerImageLayer : public platform::ViewNode
{
public:
    using Gravity = KXNSImageCategory::Gravity;

    explicit KXViewerImageLayer(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    // The bitmap (ViewNode's own image would be stretched over the bounds).
    QImage contents() const { return m_contents; }
    void setContents(const QImage &contents);
    Gravity contentsGravity() const { return m_gravity; }
    void setContentsGravity(Gravity gravity);
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform &transform);
    // Where the bitmap lands in the bounds before the transform.
    QRectF contentsRect() const;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QImage m_contents;
    Gravity m_gravity = Gravity::ResizeAspect;
    QTransform m_transform;
};

} // namespace exhibo
