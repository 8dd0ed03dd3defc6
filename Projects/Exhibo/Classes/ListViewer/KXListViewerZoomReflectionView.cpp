/*
 * Keeps one image and paints a vertically flipped copy of it at its own size, with nothing painted
 * while the image is null.
 */
#include "ListViewer/KXListViewerZoomReflectionView.h"

namespace exhibo {

KXListViewerZoomReflectionView::KXListViewerZoomReflectionView(const QRectF &frame, QObject *parent)
    : platform::ViewNode(frame, parent)
{
}

void KXListViewerZoomReflectionView::setReflection(const QImage &image)
{
    m_reflection = image;
    setNeedsDisplay();
}

void KXListViewerZoomReflectionView::drawRect(QPainter &painter, const QRectF &)
{
    if (m_reflection.isNull())
        return;
    // drawImage() draws upright whatever the painter's direction: a mirrored copy is drawn.
    const QImage mirrored = m_reflection.mirrored(false, true);
    // Centres the image: 100 wide in a 300 wide view, it starts at x 100. A wider image gets a
    // negative x and overhangs both sides equally.
    const QRectF frame((bounds().width() - m_reflection.width()) / 2, 0, m_reflection.width(), m_reflection.height());
    drawImage(painter, mirrored, frame);
}

} // namespace exhibo
