#include "Screenshot/KXScreenshotWindows.h"

#include "Launcher/KXLauncherCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "Platform/Window.h"

#include <vector>

namespace {

// One row per window; a feature that builds a window adds its row here.
const std::vector<KXScreenshotWindow> &table()
{
    static const std::vector<KXScreenshotWindow> windows = {
        {QStringLiteral("launcher"), [] {},
         [] {
             KXLauncherCtrl *launcher = KXLauncherCtrl::existingController();
             return launcher ? launcher->window()->renderContent() : QImage();
         }},
        {QStringLiteral("menu"), [] { KXMenuWinCtrl::openWindowOnIcon(); },
         [] { return KXMenuWinCtrl::isShowWindow() ? KXMenuWinCtrl::existingController()->window()->renderContent() : QImage(); }},
    };
    return windows;
}

} // namespace

const KXScreenshotWindow *KXScreenshotWindows::windowNamed(const QString &name)
{
    for (const KXScreenshotWindow &window : table()) {
        if (window.name == name)
            return &window;
    }
    return nullptr;
}

QStringList KXScreenshotWindows::names()
{
    QStringList all;
    for (const KXScreenshotWindow &window : table())
        all << window.name;
    return all;
}
