/*
 * Asks the desktop to draw attention to the launcher window, or to the visible top-level windows
 * when no launcher controller exists, and leaves the bound flag set until a caller resets it.
 */
#include "MenuBar/KXDockManager.h"

#include "Launcher/KXLauncherCtrl.h"

#include "Platform/Application.h"
#include "Platform/Window.h"

#include <QApplication>
#include <QWidget>

KXDockManager *KXDockManager::shareManager()
{
    static KXDockManager manager;
    return &manager;
}

void KXDockManager::boundDock()
{
    // An active program leaves here, and a flag set earlier keeps its value.
    if (platform::Application::sharedApplication()->isActive())
        return;
    m_isBound = true;
    // Until the program is activated (a duration of 0).
    if (const KXLauncherCtrl *launcher = KXLauncherCtrl::existingController()) {
        QApplication::alert(launcher->window(), 0);
        return;
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            QApplication::alert(window, 0);
    }
}
