#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

class KXMacMenuCtrl;

// The Dock icon's menu, shown here as the status-area menu: rebuilt before every showing (except
// while a modal window is up, when it keeps its last items), followed by the menu bar's items.
class KXDockMenuCtrl
{
public:
    enum Tag {
        LaunchMainApplicationTag = 600,
        LaunchExhiboTag = 610,
        OpenSettingWindowTag = 620,
        VersionInfoTag = 630,
    };

    KXDockMenuCtrl() = default;
    virtual ~KXDockMenuCtrl();
    KXDockMenuCtrl(const KXDockMenuCtrl &) = delete;
    KXDockMenuCtrl &operator=(const KXDockMenuCtrl &) = delete;

    QMenu *dockMenu();
    // The menu bar whose items follow the Dock items; not owned, may be null.
    void setMenuBar(KXMacMenuCtrl *menuBar) { m_menuBar = menuBar; }

    void launchMainApplication();
    void launchExhibo();
    void openSettingWindow();
    void versionInfo();

    // Appends an item; nothing for an empty title or an action this controller does not answer.
    QAction *addMenuItemWithTitle(const QString &title, const QByteArray &action, int tag);
    void updateMenuItemUI();
    // Before each showing: the rebuild, then every item validated.
    void menuNeedsUpdate();
    bool validateMenuItem(const QAction *) const { return m_enableMenu; }
    bool enableMenu() const { return m_enableMenu; }
    virtual void setEnableMenu(bool enable) { m_enableMenu = enable; }

private:
    QPointer<QMenu> m_dockMenu;
    KXMacMenuCtrl *m_menuBar = nullptr;
    bool m_enableMenu = true;
};
