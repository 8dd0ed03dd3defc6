#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace exhibo {

// The windows that Lumora's `--screenshot FILE --show NAME` can picture: `open` is called once from
// the event loop, then `picture` is polled until it answers an image.
struct KXExhiboScreenshotWindow
{
    QString name;
    std::function<void()> open;
    std::function<QImage()> picture;
};

class KXExhiboScreenshotWindows
{
public:
    KXExhiboScreenshotWindows() = delete;

    // Null when no window has that name.
    static const KXExhiboScreenshotWindow *windowNamed(const QString &name);
    static QStringList names();
    // Pictures the window into file and answers the program's exit code (runs the event loop).
    static int run(const QString &file, const QString &name);
};

} // namespace exhibo
