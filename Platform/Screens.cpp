/*
 * Lists the screens and converts between Qt's global coordinates, with y downward, and coordinates
 * with y upward from the primary screen's lower left corner. Both directions of the conversion
 * take their flip line from reference(), which reads the primary screen anew on each call, so a
 * changed screen layout applies at once.
 */
#include "Platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace platform {

namespace {

// The flip line: the primary screen's lower edge and left edge in Qt coordinates.
struct Reference
{
    qreal left = 0;
    qreal bottom = 0;
};

// Adds the height itself because QRect::bottom() is one less than y plus height. A 1920 by 1080
// primary screen at (0, 0) gives left 0 and bottom 1080. Without a primary screen both are 0.
Reference reference()
{
    const QScreen *primary = Screens::primaryScreen();
    if (!primary)
        return {};
    const QRect g = primary->geometry();
    return {qreal(g.x()), qreal(g.y()) + qreal(g.height())};
}

} // namespace

QList<QScreen *> Screens::screens()
{
    QList<QScreen *> list = QGuiApplication::screens();
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        list.removeAll(primary);
        list.prepend(primary);
    }
    return list;
}

// The cast gives null when there is no application object or it is not a GUI one.
QScreen *Screens::primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

QScreen *Screens::mainScreen()
{
    if (!primaryScreen())
        return nullptr;
    if (const QWindow *active = QGuiApplication::focusWindow()) {
        if (QScreen *screen = active->screen())
            return screen;
    }
    return primaryScreen();
}

QRectF Screens::frame(const QScreen *screen)
{
    return screen ? fromQt(QRectF(screen->geometry())) : QRectF();
}

QRectF Screens::visibleFrame(const QScreen *screen)
{
    return screen ? fromQt(QRectF(screen->availableGeometry())) : QRectF();
}

QList<QRectF> Screens::frames()
{
    QList<QRectF> result;
    for (const QScreen *screen : screens())
        result.append(frame(screen));
    return result;
}

// A rectangle's origin moves from its lower to its upper edge, hence the height: with bottom 1080,
// y 100 and height 200 become 1080 - 100 - 200 = 780.
QRectF Screens::toQt(const QRectF &rect)
{
    const Reference r = reference();
    return QRectF(rect.x() + r.left, r.bottom - rect.y() - rect.height(), rect.width(), rect.height());
}

QRectF Screens::fromQt(const QRectF &rect)
{
    // The flip is its own inverse apart from the horizontal offset.
    const Reference r = reference();
    return QRectF(rect.x() - r.left, r.bottom - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF Screens::toQt(const QPointF &point)
{
    const Reference r = reference();
    return QPointF(point.x() + r.left, r.bottom - point.y());
}

QPointF Screens::fromQt(const QPointF &point)
{
    const Reference r = reference();
    return QPointF(point.x() - r.left, r.bottom - point.y());
}

} // namespace platform
