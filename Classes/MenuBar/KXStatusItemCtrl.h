#pragma once

#include "MenuBar/KXDockMenuCtrl.h"
#include "MenuBar/KXMacMenuCtrl.h"

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

// VantoMenu's icon in the desktop's status area, standing for the Dock icon: its menu is the Dock
// menu followed by the menu bar's items. Where the desktop has no status area, the menu bar's
// items go to the launcher's centre menu instead. main() makes one and hands its menu controllers
// to the application delegate.
class KXStatusItemCtrl
{
public:
    KXStatusItemCtrl();
    ~KXStatusItemCtrl();
    KXStatusItemCtrl(const KXStatusItemCtrl &) = delete;
    KXStatusItemCtrl &operator=(const KXStatusItemCtrl &) = delete;

    // Shows the icon when a status area exists; answers whether it does.
    bool show();

    KXMacMenuCtrl *macMenuCtrl() { return &m_macMenu; }
    KXDockMenuCtrl *dockMenuCtrl() { return &m_dockMenu; }
    QSystemTrayIcon *statusItem() const { return m_statusItem; }

    // The launcher's centre menu gets the menu bar's items when no status area shows them.
    static void extendLauncherMenu(QMenu *menu);

private:
    KXMacMenuCtrl m_macMenu;
    KXDockMenuCtrl m_dockMenu;
    QPointer<QSystemTrayIcon> m_statusItem;
    bool m_shown = false;
};
