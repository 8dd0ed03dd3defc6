#pragma once

#include "Platform/Bundle.h"
#include "Tests/TestSupport/EventLoopWait.h"
#include "Platform/Screens.h"
#include "Platform/Window.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>

// Helpers of the window tests: mouse events at content points (y upwards), solid images, a
// private main bundle holding skin images, and waiting on the event loop.
namespace WindowTesting {

inline QImage solid(const QColor &color, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The colour of a pixel given in content coordinates (y upwards) of a rendered content image.
inline QColor pixelAt(const QImage &content, qreal x, qreal y)
{
    return content.pixelColor(int(x), int(content.height() - 1 - y));
}

// Places the pointer over a content point of the window (what "the mouse location" reads).
inline QPointF placeCursor(platform::Window &window, const QPointF &contentPoint)
{
    const QPointF screen = window.convertBaseToScreen(contentPoint);
    QCursor::setPos(platform::Screens::toQt(screen).toPoint());
    return screen;
}

// Sends one mouse event at a content point, with the pointer placed there first.
inline void sendMouse(platform::Window &window, QEvent::Type type, const QPointF &contentPoint,
                      Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF screen = placeCursor(window, contentPoint);
    const QPointF local = window.widgetPointForContentPoint(contentPoint);
    Qt::MouseButtons buttons = Qt::NoButton;
    if (type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && button != Qt::NoButton))
        buttons = button;
    QMouseEvent event(type, local, platform::Screens::toQt(screen), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, modifiers);
    QApplication::sendEvent(&window, &event);
}

inline void press(platform::Window &window, const QPointF &p) { sendMouse(window, QEvent::MouseButtonPress, p); }
inline void release(platform::Window &window, const QPointF &p) { sendMouse(window, QEvent::MouseButtonRelease, p); }
inline void drag(platform::Window &window, const QPointF &p) { sendMouse(window, QEvent::MouseMove, p, Qt::LeftButton); }
inline void hover(platform::Window &window, const QPointF &p) { sendMouse(window, QEvent::MouseMove, p, Qt::NoButton); }

using ::spinFor;
using ::spinUntil;

// A main bundle of the test's own whose resources hold the images it is given.
class SkinBundle
{
public:
    SkinBundle()
    {
        QDir().mkpath(resources());
        platform::Bundle::setMainBundlePath(path());
    }
    ~SkinBundle() { platform::Bundle::setMainBundlePath(QString()); }

    QString path() const { return m_dir.path() + QStringLiteral("/Test.app"); }
    QString resources() const { return path() + QStringLiteral("/Contents/Resources"); }
    void add(const QString &name, const QImage &image) const { image.save(resources() + QLatin1Char('/') + name, "PNG"); }

private:
    QTemporaryDir m_dir;
};

} // namespace WindowTesting
