/*
 * Builds the menu bar's items once and lends them to other menus. macMenu() makes the items and
 * both submenus on first use, and the other methods reach them through it. Each item carries its
 * tag as action data, which drives both lookup and validation. Before a borrowing menu is shown,
 * its owner calls validateMenuItems() to refresh the enabled states. Triggered items call the
 * show, launch or terminate methods, most of which also leave a survey mark.
 */
#include "MenuBar/KXMacMenuCtrl.h"

#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Companion/KXExhiboManager.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "LaunchManager/KXLaunchManager.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "SettingWin/KXSettingManager.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Updater/KXUpdaterManager.h"

#include "Platform/Application.h"
#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include <functional>

namespace {

constexpr uint32_t kMenuCategory = 0x20;
constexpr int32_t kMenuBarKind = 0;

QString localized(const char *key, const char *fallback)
{
    return platform::Bundle::mainBundle().localizedString(QLatin1String(key), QLatin1String(fallback));
}

// Searches depth first and returns the first match. Separators and submenu entries are never
// matched themselves, since their unset data would read as 0. For tag 110 the top-level items
// fail, then the search enters the Window submenu and finds it there.
QAction *findTag(const QMenu *menu, int tag)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() == tag && !action->isSeparator() && !action->menu())
            return action;
        if (action->menu()) {
            if (QAction *found = findTag(action->menu(), tag))
                return found;
        }
    }
    return nullptr;
}

} // namespace

KXMacMenuCtrl::~KXMacMenuCtrl()
{
    // The Window and Help menus are children of this menu and go with it.
    delete m_macMenu;
}

QMenu *KXMacMenuCtrl::macMenu()
{
    if (m_macMenu)
        return m_macMenu;
    m_macMenu = new QMenu;
    m_macMenu->setObjectName(QStringLiteral("macMenu"));
    m_windowMenu = new QMenu(m_macMenu);
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    m_helpMenu = new QMenu(m_macMenu);
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    // The menu is the context of the connection, so the handler is dropped when that menu is
    // destroyed.
    const auto add = [](QMenu *menu, const QString &title, int tag, std::function<void()> action) {
        QAction *item = menu->addAction(title);
        item->setData(tag);
        QObject::connect(item, &QAction::triggered, menu, std::move(action));
    };
    add(m_macMenu, localized("LOCAL0020", "About Vanto Menu"), VersionInfoTag, [this] { showVersionInfo(); });
    add(m_macMenu, localized("LOCAL0006", "Settings..."), SettingTag, [this] { showSettingWindow(); });
    add(m_macMenu, localized("LOCAL2001000", "Lumora"), ExhiboTag, [this] { launchExhibo(); });
    add(m_windowMenu, localized("LOCAL_LauncherMenu_Menu", "Open Menu"), MainWindowTag, [this] { showMainWindow(); });
    add(m_windowMenu, localized("LOCAL_MenuBar_Launcher", "Launcher"), ResidentWindowTag,
        [this] { showResidentWindow(); });
    add(m_helpMenu, localized("LOCAL_LauncherMenu_Help", "Help"), HelpTag, [this] { showHelp(); });
    m_macMenu->addMenu(m_windowMenu);
    m_macMenu->addMenu(m_helpMenu);
    m_macMenu->addSeparator();
    add(m_macMenu, localized("LOCAL_MenuBar_Quit", "Quit Vanto Menu"), TerminateTag, [this] { terminateOBLX(); });
    awakeFromNib();
    return m_macMenu;
}

// Titles the submenus, so both must exist before it is called.
void KXMacMenuCtrl::awakeFromNib()
{
    m_windowMenu->setTitle(localized("LOCAL0122", "Window"));
    m_helpMenu->setTitle(localized("LOCAL0157", "Help"));
}

QAction *KXMacMenuCtrl::itemWithTag(int tag)
{
    return findTag(macMenu(), tag);
}

void KXMacMenuCtrl::appendItems(QMenu *menu)
{
    // The QAction objects are shared, not copied: m_macMenu's side keeps ownership, and an enabled
    // state set later shows in each menu that holds them.
    menu->addActions(macMenu()->actions());
}

void KXMacMenuCtrl::validateMenuItems()
{
    // A std::function captured by reference, so that the lambda can call itself for submenus.
    const std::function<void(QMenu *)> validate = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->menu()) {
                // A submenu's entry follows enableMenu alone; its children are then validated one
                // by one.
                action->setEnabled(m_enableMenu);
                validate(action->menu());
            } else if (!action->isSeparator()) {
                action->setEnabled(validateMenuItem(action));
            }
        }
    };
    validate(macMenu());
}

bool KXMacMenuCtrl::validateMenuItem(const QAction *item) const
{
    // Checked first, so a disabled menu never waits for the companions.
    if (!m_enableMenu)
        return false;
    if (item && item->data().toInt() == TerminateTag)
        return KXExhiboManager::canExit() && KXUpdaterManager::canExit();
    return true;
}

void KXMacMenuCtrl::showSettingWindow()
{
    KXSettingManager::shareManager()->openSettingWindow();
    // The last argument numbers the entry within the menu bar, from 0 here to 4 for help.
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kMenuBarKind, 0);
}

void KXMacMenuCtrl::showMainWindow()
{
    KXMenuWinCtrl::openWindow();
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kMenuBarKind, 1);
}

void KXMacMenuCtrl::showResidentWindow()
{
    KXLauncherCtrl::openWindow();
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kMenuBarKind, 2);
}

void KXMacMenuCtrl::launchExhibo()
{
    launchExhiboOrInstall();
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kMenuBarKind, 3);
}

void KXMacMenuCtrl::showHelp()
{
    KXLaunchManager::manager()->launchHelp();
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kMenuBarKind, 4);
}

void KXMacMenuCtrl::showVersionInfo()
{
    showAboutPanel();
}

void KXMacMenuCtrl::terminateOBLX()
{
    // Recorded before terminate(), while the program is certain to be still running.
    SURVEYDATALOG_MARK(1, 1);
    platform::Application::sharedApplication()->terminate();
}

void KXMacMenuCtrl::launchExhiboOrInstall()
{
    if (KXMainAppDataManager::installed()) {
        KXExhiboManager::launch();
        return;
    }
    // The Lumora option is registered before install(), so it is in place when the installation
    // path begins.
    KXMainAppDataManager::shareManager()->registerExhiboOption();
    KXMainAppDataManagerLaunchCategory::install();
}

void KXMacMenuCtrl::showAboutPanel()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    const QString name = localized("LOCAL200_Com_Name2", "Vanto Menu");
    const QString version = bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString();
    QMessageBox about;
    about.setObjectName(QStringLiteral("AboutPanel"));
    about.setWindowTitle(name);
    about.setText(name);
    about.setInformativeText(version);
    about.addButton(QMessageBox::Ok);
    // Declared after the box, so it spans the whole exec() loop and ends before the box is
    // destroyed.
    platform::ModalSession session;
    about.exec();
}
