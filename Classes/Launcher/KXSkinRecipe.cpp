/*
 * Draws a recipe's images in list order onto one canvas, so later ones cover earlier ones, and
 * skips those that fail to load.
 */
#include "Launcher/KXSkinRecipe.h"

#include "SystemUtilities/KXNSImageCategory.h"

#include <QPainter>

#include <cmath>

QImage KXSkinRecipe::render(bool *allLoaded) const
{
    bool loaded = true;
    // Fractions round up so that no edge is cut off. A default recipe has size -1 by -1, which is
    // clamped to 0 by 0 and gives a null image with *allLoaded true.
    const QSize size(qCeil(m_canvasSize.width()), qCeil(m_canvasSize.height()));
    QImage canvas(size.expandedTo(QSize(0, 0)), QImage::Format_ARGB32_Premultiplied);
    if (!canvas.isNull()) {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // For a canvas 112 high, a point y of 10 and an image 92 high, the top edge lands at 112 -
        // 10 - 92 = 10.
        for (const Placement &placement : m_placements) {
            const QImage image = KXNSImageCategory::skinImageNamed(placement.imageName);
            if (image.isNull()) {
                loaded = false;
                continue;
            }
            // The canvas is y-down: the image's lower-left point sits placement.point up from the bottom.
            const QPointF topLeft(placement.point.x(), size.height() - placement.point.y() - image.height());
            painter.drawImage(topLeft, image);
        }
    }
    if (allLoaded)
        *allLoaded = loaded;
    return canvas;
}
