/*
 * Draws one bitmap scaled to fit or fill the layer's bounds, optionally under a transform. The
 * setters store their value and ask for a repaint; drawRect() then takes the target rectangle from
 * contentsRect() and draws there. Nothing is cached between paints, so a change of bounds is
 * picked up by the next one.
 */
#include "SlideShow/KXViewerImageLayer.h"

namespace exhibo {

KXViewerImageLayer::KXViewerImageLayer(const QRectF &frame, QObject *parent) : platform::ViewNode(frame, parent)
{
    // A photo does not overlap itself: its alpha is drawn straight, without a layer.
    setFadesAsOneLayer(false);
}

void KXViewerImageLayer::setContents(const QImage &contents)
{
    m_contents = contents;
    setNeedsDisplay();
}

void KXViewerImageLayer::setContentsGravity(Gravity gravity)
{
    m_gravity = gravity;
    setNeedsDisplay();
}

void KXViewerImageLayer::setTransform(const QTransform &transform)
{
    m_transform = transform;
    setNeedsDisplay();
}

QRectF KXViewerImageLayer::contentsRect() const
{
    const QImage &picture = m_contents;
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return QRectF();
    const QSizeF size = picture.size();
    const QRectF area = bounds();
    const qreal scaleX = area.width() / size.width();
    const qreal scaleY = area.height() / size.height();
    const qreal scale = m_gravity == Gravity::ResizeAspectFill ? qMax(scaleX, scaleY) : qMin(scaleX, scaleY);
    const QSizeF drawn = size * scale;
    return QRectF(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

void KXViewerImageLayer::drawRect(QPainter &painter, const QRectF &)
{
    const QImage &picture = m_contents;
    if (picture.isNull())
        return;
    painter.save();
    // Set before the transform, so the clip stays on the untransformed bounds while the picture
    // moves beneath it.
    painter.setClipRect(bounds(), Qt::IntersectClip);
    const QPointF centre = bounds().center();
    if (!m_transform.isIdentity()) {
        // Moves the origin to the centre and back, so a rotation or scale turns about the middle,
        // not the corner.
        painter.translate(centre);
        painter.setTransform(m_transform, true);
        painter.translate(-centre);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    platform::ViewNode::drawImage(painter, picture, contentsRect());
    painter.restore();
}

} // namespace exhibo
