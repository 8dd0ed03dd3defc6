/*
 * Builds the status-area menu and runs its entries. Each showing goes from aboutToShow to
 * menuNeedsUpdate(), which rebuilds the items and then sets their enabled state. A click runs the
 * method that the action table holds for the entry's name. The entries made here belong to this
 * menu; those appended after them stay with the menu bar controller, so that controller must live
 * as long as this one uses it.
 */
#include "MenuBar/KXDockMenuCtrl.h"

#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "MenuBar/KXMacMenuCtrl.h"
#include "SettingWin/KXSettingManager.h"
#include "Share/Classes/KXMainAppDataManager.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"

#include <QAction>
#include <QHash>
#include <QMenu>

#include <functional>

namespace {

constexpr uint32_t kMenuCategory = 0x20;
// Tells the two menus apart in the survey marks, which share one category: 1 here, 0 in the menu
// bar.
constexpr int32_t kDockMenuKind = 1;

using Action = std::function<void(KXDockMenuCtrl *)>;

const QHash<QByteArray, Action> &actions()
{
    static const QHash<QByteArray, Action> table{
        {"launchMainApplication", [](KXDockMenuCtrl *c) { c->launchMainApplication(); }},
        {"launchExhibo", [](KXDockMenuCtrl *c) { c->launchExhibo(); }},
        {"openSettingWindow", [](KXDockMenuCtrl *c) { c->openSettingWindow(); }},
        {"versionInfo", [](KXDockMenuCtrl *c) { c->versionInfo(); }},
    };
    return table;
}

QString localized(const char *key, const char *fallback)
{
    return platform::Bundle::mainBundle().localizedString(QLatin1String(key), QLatin1String(fallback));
}

} // namespace

KXDockMenuCtrl::~KXDockMenuCtrl()
{
    delete m_dockMenu;
}

QMenu *KXDockMenuCtrl::dockMenu()
{
    if (!m_dockMenu) {
        // The pointer is set before updateMenuItemUI() runs, because that method calls dockMenu()
        // again and would recurse without end on a null pointer.
        m_dockMenu = new QMenu;
        m_dockMenu->setObjectName(QStringLiteral("dockMenu"));
        QObject::connect(m_dockMenu, &QMenu::aboutToShow, m_dockMenu, [this] { menuNeedsUpdate(); });
        updateMenuItemUI();
    }
    return m_dockMenu;
}

QAction *KXDockMenuCtrl::addMenuItemWithTitle(const QString &title, const QByteArray &action, int tag)
{
    const auto it = actions().constFind(action);
    if (title.isEmpty() || it == actions().constEnd())
        return nullptr;
    QAction *item = dockMenu()->addAction(title);
    item->setData(tag);
    QObject::connect(item, &QAction::triggered, m_dockMenu, [this, run = it.value()] { run(this); });
    return item;
}

void KXDockMenuCtrl::updateMenuItemUI()
{
    if (platform::ModalSession::modalWindow())
        return; // the menu keeps its last items
    QMenu *menu = dockMenu();
    // clear() deletes the entries this menu owns but only detaches the menu bar's items, whose
    // parents are other objects, so the same items can be appended again below.
    menu->clear();
    if (KXMainAppDataManager::installed())
        addMenuItemWithTitle(localized("LOCAL2001001", "Photo Organiser"), "launchMainApplication", LaunchMainApplicationTag);
    addMenuItemWithTitle(localized("LOCAL2001000", "Lumora"), "launchExhibo", LaunchExhiboTag);
    addMenuItemWithTitle(localized("LOCAL0006", "Settings..."), "openSettingWindow", OpenSettingWindowTag);
    addMenuItemWithTitle(localized("LOCAL0020", "About Vanto Menu"), "versionInfo", VersionInfoTag);
    if (m_menuBar) {
        menu->addSeparator();
        m_menuBar->appendItems(menu);
    }
}

void KXDockMenuCtrl::menuNeedsUpdate()
{
    updateMenuItemUI();
    for (QAction *item : dockMenu()->actions()) {
        // Tags 600 to 630 are this menu's own. A separator, whose unset data reads as 0, and a
        // menu bar item such as 121 fall outside; validateMenuItems() below sets the latter.
        if (item->data().toInt() >= LaunchMainApplicationTag && item->data().toInt() <= VersionInfoTag)
            item->setEnabled(validateMenuItem(item));
    }
    if (m_menuBar)
        m_menuBar->validateMenuItems();
}

void KXDockMenuCtrl::launchMainApplication()
{
    if (KXMainAppDataManager::installed()) {
        KXMainAppDataManagerLaunchCategory::launchMainApp();
    } else {
        KXMainAppDataManager *manager = KXMainAppDataManager::shareManager();
        // Registered before install(), so the wish to start the organiser is already noted when
        // the installation path begins.
        manager->registerLaunchOption(KXMainAppDataManagerLaunchCategory::launchOption());
        KXMainAppDataManagerLaunchCategory::install();
    }
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kDockMenuKind, 0);
}

void KXDockMenuCtrl::launchExhibo()
{
    KXMacMenuCtrl::launchExhiboOrInstall();
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kDockMenuKind, 1);
}

void KXDockMenuCtrl::openSettingWindow()
{
    KXSettingManager::shareManager()->openSettingWindow();
    SURVEYDATALOG_MARK_MENU(kMenuCategory, kDockMenuKind, 2);
}

void KXDockMenuCtrl::versionInfo()
{
    KXMacMenuCtrl::showAboutPanel();
}
