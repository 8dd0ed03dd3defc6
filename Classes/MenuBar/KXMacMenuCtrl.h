#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>

// The program's menu bar. This desktop has no global menu bar, so its items are shown in the
// status-area menu after the Dock items, or in the launcher's centre menu where no status area
// exists. Item 121 (quit) is enabled only while both companions may quit; every item is off while
// enableMenu is NO (the start-up's scanner wait).
class KXMacMenuCtrl
{
public:
    enum Tag {
        SettingTag = 100,
        MainWindowTag = 110,
        ResidentWindowTag = 111,
        ExhiboTag = 112,
        VersionInfoTag = 120,
        TerminateTag = 121,
        HelpTag = 130,
    };

    KXMacMenuCtrl() = default;
    virtual ~KXMacMenuCtrl();
    KXMacMenuCtrl(const KXMacMenuCtrl &) = delete;
    KXMacMenuCtrl &operator=(const KXMacMenuCtrl &) = delete;

    // The menu bar's items (with the Window and Help menus), made on first use.
    QMenu *macMenu();
    QMenu *windowMenu() { return macMenu(), m_windowMenu; }
    QMenu *helpMenu() { return macMenu(), m_helpMenu; }
    // The item of the tag, in the menu bar or its submenus; null for none.
    QAction *itemWithTag(int tag);
    // Adds the menu bar's items to menu.
    void appendItems(QMenu *menu);
    // Enables every item as validateMenuItem() answers.
    void validateMenuItems();

    // Blocks up to the companions' connection time-out for item 121.
    bool validateMenuItem(const QAction *item) const;
    bool enableMenu() const { return m_enableMenu; }
    virtual void setEnableMenu(bool enable) { m_enableMenu = enable; }

    void showSettingWindow();
    void showMainWindow();
    void showResidentWindow();
    void launchExhibo();
    void showHelp();
    void showVersionInfo();
    void terminateOBLX();

    // The photo organiser's and Lumora's shared path for both menus: Lumora when the organiser is
    // installed, else the remembered Lumora start and the Updater's announcement.
    static void launchExhiboOrInstall();
    // The standard about panel.
    static void showAboutPanel();

private:
    void awakeFromNib();

    QPointer<QMenu> m_macMenu;
    QPointer<QMenu> m_windowMenu;
    QPointer<QMenu> m_helpMenu;
    bool m_enableMenu = true;
};
