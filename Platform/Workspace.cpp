/*
 * Vets a web address, then gives it to one process-wide handler if set, otherwise to Qt's desktop
 * services.
 */
#include "Platform/Workspace.h"

#include <QDesktopServices>

namespace platform {

namespace {

Workspace::Opener &opener()
{
    static Workspace::Opener installed;
    return installed;
}

} // namespace

bool Workspace::openURL(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void Workspace::setOpener(Opener handler)
{
    opener() = std::move(handler);
}

} // namespace platform
