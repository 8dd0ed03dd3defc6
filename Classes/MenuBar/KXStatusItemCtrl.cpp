/*
 * Owns the tray icon and both menu controllers, and decides where the menu bar's items appear.
 * show() must run before extendLauncherMenu(), which adds the items to the launcher's menu only if
 * the icon was not shown.
 */
#include "MenuBar/KXStatusItemCtrl.h"

#include "SystemUtilities/KXNSImageCategory.h"

#include "Platform/Bundle.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

KXStatusItemCtrl *s_installed = nullptr;

} // namespace

KXStatusItemCtrl::KXStatusItemCtrl()
{
    // m_macMenu is declared before m_dockMenu and so is destroyed after it, which keeps this
    // pointer valid.
    m_dockMenu.setMenuBar(&m_macMenu);
    s_installed = this;
}

KXStatusItemCtrl::~KXStatusItemCtrl()
{
    if (s_installed == this)
        s_installed = nullptr;
    // The icon does not own its context menu; it goes first, while the menu still exists.
    delete m_statusItem;
}

bool KXStatusItemCtrl::show()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    if (!m_statusItem) {
        m_statusItem = new QSystemTrayIcon;
        m_statusItem->setIcon(QIcon(QPixmap::fromImage(
            KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_N.png")))));
        m_statusItem->setToolTip(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL200_Com_Name2"),
                                                                                QStringLiteral("Vanto Menu")));
        m_statusItem->setContextMenu(m_dockMenu.dockMenu());
    }
    m_statusItem->show();
    m_shown = true;
    return true;
}

void KXStatusItemCtrl::extendLauncherMenu(QMenu *menu)
{
    KXStatusItemCtrl *owner = s_installed;
    if (!menu || !owner || owner->m_shown)
        return;
    menu->addSeparator();
    owner->m_macMenu.appendItems(menu);
    // s_installed is read again at each showing, so a destroyed controller is not touched.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] {
        if (s_installed)
            s_installed->m_macMenu.validateMenuItems();
    });
}
