#pragma once

#include <QList>
#include <QRectF>

class QScreen;

// Keeping a window frame on the screens: a frame of which less than 40 x 40 points lie on every
// screen is moved onto the reference screen. Coordinates are y-up screen points.
class KXScreenFit
{
public:
    KXScreenFit() = delete;

    // The rule on the screens of the system; the reference screen is the main screen when null.
    static QRectF fitFrameIntoScreen(const QRectF &frame, QScreen *windowScreen);
    // The rule on given rectangles.
    static QRectF fitFrame(const QRectF &frame, const QRectF &screenFrame, const QList<QRectF> &screenFrames);
};
