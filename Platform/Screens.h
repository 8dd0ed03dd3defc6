#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QScreen;

namespace platform {

// The screens in the suite's coordinates: points, origin at the lower left of the primary screen,
// y upward. Qt's global coordinates (y downward) meet them only through the adapter below, at the
// window boundary (screen rectangles, window frames, mouse positions).
class Screens
{
public:
    // Every screen, the primary screen first, the others in Qt's order.
    static QList<QScreen *> screens();
    static QScreen *primaryScreen();
    // The screen of the active window, else the primary screen; null without screens.
    static QScreen *mainScreen();

    // Whole and usable (without panels) rectangle of a screen; a null rectangle for null.
    static QRectF frame(const QScreen *screen);
    static QRectF visibleFrame(const QScreen *screen);
    // frame() of every screen of screens(), in that order.
    static QList<QRectF> frames();

    // y-up suite coordinates <-> Qt global coordinates.
    static QRectF toQt(const QRectF &rect);
    static QRectF fromQt(const QRectF &rect);
    static QPointF toQt(const QPointF &point);
    static QPointF fromQt(const QPointF &point);
};

} // namespace platform
