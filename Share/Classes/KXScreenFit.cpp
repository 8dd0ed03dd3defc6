/*
 * Tests whether enough of a window frame shows on some screen and, if not, moves it onto the
 * reference screen without changing its size.
 */
#include "Share/Classes/KXScreenFit.h"

#include "Platform/Screens.h"

QRectF KXScreenFit::fitFrameIntoScreen(const QRectF &frame, QScreen *windowScreen)
{
    QScreen *reference = windowScreen ? windowScreen : platform::Screens::mainScreen();
    const QRectF screenFrame = reference ? platform::Screens::frame(reference) : QRectF(0, 0, 0, 0);
    return fitFrame(frame, screenFrame, platform::Screens::frames());
}

QRectF KXScreenFit::fitFrame(const QRectF &frame, const QRectF &screenFrame, const QList<QRectF> &screenFrames)
{
    constexpr qreal MinimumVisible = 40;
    for (const QRectF &screen : screenFrames) {
        const QRectF visible = frame.intersected(screen);
        // One screen has to show the whole minimum; parts on two screens are not added up.
        if (visible.width() >= MinimumVisible && visible.height() >= MinimumVisible)
            return frame;
    }
    // On a 1000 x 800 screen at (0, 0), a 300 x 200 frame at (990, -500) ends at (700, 0).
    qreal x = frame.x();
    qreal y = frame.y();
    const qreal right = screenFrame.x() + screenFrame.width();
    const qreal top = screenFrame.y() + screenFrame.height();
    if (x + frame.width() > right)
        x = right - frame.width();
    x = qMax(screenFrame.x(), x); // the left edge wins on a frame wider than the screen
    y = qMax(screenFrame.y(), y);
    if (y + frame.height() > top)
        y = top - frame.height(); // the top edge wins on a frame taller than the screen
    return QRectF(x, y, frame.width(), frame.height());
}
