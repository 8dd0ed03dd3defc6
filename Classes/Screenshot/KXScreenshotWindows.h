#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// The windows that `--screenshot FILE --show NAME` can picture. Once the launcher stands with its
// strips open, `open` is called once (from the event loop, so a modal window may run inside it);
// `picture` is then polled until it answers an image.
struct KXScreenshotWindow
{
    QString name;
    std::function<void()> open;
    std::function<QImage()> picture;
};

class KXScreenshotWindows
{
public:
    KXScreenshotWindows() = delete;

    // Null when no window has that name.
    static const KXScreenshotWindow *windowNamed(const QString &name);
    static QStringList names();
};
