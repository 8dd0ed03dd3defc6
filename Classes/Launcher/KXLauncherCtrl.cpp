/*
 * Runs the launcher window: a centre square with the main button and two strips of shortcuts, one
 * horizontal and one vertical. One shared controller is built on first use and given up when its
 * window closes; most static entry points do nothing unless that window is visible. Setup runs
 * from initWindowCtrl through buildCenterMenu to awakeFromNib, which needs the views and the menu
 * to exist. Buttons and menu items then send action names back to performAction, while the main
 * button reports clicks and drags through delegate calls. The model holds the window frame, the
 * open directions and the shortcut lists that these paths read.
 */
#include "Launcher/KXLauncherCtrl.h"

#include "Launcher/KXLauncherCtrlPrivate.h"
#include "Define/KXDefine.h"
#include "Platform/Bundle.h"
#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "Data/KXDataManager.h"
#include "MainWin/KXClearWindow.h"
#include "LaunchManager/KXLaunchManager.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherCenterAreaDropView.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "Launcher/KXLauncherMainButton.h"
#include "Launcher/KXLauncherMdl.h"
#include "Launcher/KXLauncherShortcutList.h"
#include "MenuBar/KXStatusItemCtrl.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "SettingWin/KXSettingManager.h"
#include "Share/Classes/KXStringUtility.h"
#include "Platform/MenuItem.h"
#include "Platform/ModalSession.h"
#include "Platform/NotificationCenter.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/Timer.h"
#include "Platform/ViewNode.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <utility>

using namespace KXLauncherCtrlPrivate;

namespace {

// The default lookup; it gives null when the data manager has no function catalogue.
std::shared_ptr<KXAppFunction> catalogueFunction(const QString &appID, const QString &funcID)
{
    const std::shared_ptr<KXFunctionInfoManager> functions = KXDataManager::sharedManager()->appFunctionInfoManager();
    return functions ? functions->functionInfo(appID, funcID) : nullptr;
}

// Asks whether to remove a shortcut and returns 1000 for OK and 1001 for anything else, so closing
// the box without a choice counts as Cancel. The modal session object lives until the function
// returns and so spans the whole exec call.
int runRemoveAlert()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    QMessageBox alert;
    alert.setIcon(QMessageBox::Information);
    alert.setText(bundle.localizedString(QStringLiteral("LOCAL200_Com_Name2")));
    alert.setInformativeText(bundle.localizedString(QStringLiteral("LOCAL0184")));
    QPushButton *ok = alert.addButton(bundle.localizedString(QStringLiteral("LOCAL200_Com_OK")), QMessageBox::AcceptRole);
    alert.addButton(bundle.localizedString(QStringLiteral("LOCAL200_Com_Cancel")), QMessageBox::RejectRole);
    alert.setDefaultButton(ok);
    platform::ModalSession session;
    alert.exec();
    return alert.clickedButton() == ok ? 1000 : 1001;
}

} // namespace

KXLauncherCtrl::FunctionLookup &KXLauncherCtrlPrivate::functionLookup()
{
    // Built on the first call, so the default is in place before a setter can replace it through
    // the returned reference.
    static KXLauncherCtrl::FunctionLookup lookup = catalogueFunction;
    return lookup;
}

KXLauncherCtrl::AlertRunner &KXLauncherCtrlPrivate::removeAlertRunner()
{
    static KXLauncherCtrl::AlertRunner runner = runRemoveAlert;
    return runner;
}

// ---- Seams ----

void KXLauncherCtrl::setFunctionLookup(FunctionLookup lookup)
{
    // An empty function restores the catalogue lookup, so the stored function stays callable.
    functionLookup() = lookup ? std::move(lookup) : FunctionLookup(catalogueFunction);
}

void KXLauncherCtrl::setRemoveAlertRunner(AlertRunner runner)
{
    // As with the lookup, passing an empty runner brings back the real message box.
    removeAlertRunner() = runner ? std::move(runner) : AlertRunner(runRemoveAlert);
}

// ---- Class entry points ----

KXLauncherCtrl *KXLauncherCtrl::shareController()
{
    if (!s_sharedController) {
        // The pointer is set before setup runs, so code reached from initWindowCtrl that asks for
        // the controller gets this one and does not build a second.
        s_sharedController = new KXLauncherCtrl;
        s_sharedController->initWindowCtrl();
    }
    return s_sharedController;
}

KXLauncherCtrl *KXLauncherCtrl::existingController()
{
    return s_sharedController;
}

void KXLauncherCtrl::openWindow()
{
    KXLauncherCtrl *controller = shareController();
    // The stored position is loaded only for a hidden window; a visible one stays where the user
    // has put it and just comes to the front.
    if (!controller->m_window->isVisible())
        controller->loadWindowPosition();
    controller->m_window->makeKeyAndOrderFront();
    controller->m_window->repaint();
}

void KXLauncherCtrl::closeWindow()
{
    // Without a controller there is nothing to close, and none is created for it. Saving and
    // giving up the shared pointer are the work of windowWillClose.
    if (s_sharedController)
        s_sharedController->m_window->close();
}

bool KXLauncherCtrl::isShowWindow()
{
    // The null test has to come first, since this is also called before a controller exists and
    // after one has closed.
    return s_sharedController && s_sharedController->m_window->isVisible();
}

QPointF KXLauncherCtrl::centerPoint()
{
    if (!isShowWindow())
        return QPointF(0, 0);
    return s_sharedController->m_window->frame().center();
}

void KXLauncherCtrl::startOpenTimerAtStartup()
{
    if (isShowWindow())
        s_sharedController->startOpenTimer();
}

void KXLauncherCtrl::updateLocalDataView()
{
    if (isShowWindow())
        s_sharedController->updateLocalData();
}

void KXLauncherCtrl::savePreference()
{
    if (isShowWindow())
        s_sharedController->saveLauncherPreference();
}

void KXLauncherCtrl::addRSSNotify()
{
    if (isShowWindow())
        s_sharedController->changeRSSNotify(true);
}

void KXLauncherCtrl::deleteRSSNotify()
{
    if (isShowWindow())
        s_sharedController->changeRSSNotify(false);
}

// Tells whether a shortcut could be added: it must not be in either strip yet, and at least one
// strip needs room. A visible window is judged by its live button lists, otherwise the stored
// lists are read, so the answer does not depend on the launcher being open.
bool KXLauncherCtrl::isAbleAddButtonWithAppID(const QString &appID, const QString &funcID)
{
    // Only null strings are refused here; an empty but non-null ID goes on to the comparison.
    if (appID.isNull() || funcID.isNull())
        return false;
    using List = KXLauncherShortcutList;
    qsizetype verticalCount = 0;
    qsizetype horizonalCount = 0;
    if (isShowWindow()) {
        KXLauncherMdl *model = s_sharedController->m_winModel;
        const auto matches = [&](const QList<KXLauncherButton *> &buttons) {
            for (const KXLauncherButton *button : buttons) {
                if (button->appID() == appID && button->funcID() == funcID)
                    return true;
            }
            return false;
        };
        if (matches(model->verticalLauncherButtons()) || matches(model->horizonalLauncherButtons()))
            return false;
        verticalCount = model->verticalLauncherButtons().size();
        horizonalCount = model->horizonalLauncherButtons().size();
    } else {
        // If either list has not been stored yet, the answer is yes at once, without a look at
        // duplicates or room in the other.
        if (!List::isStored(KXVerticalShortcutListPrefKey) || !List::isStored(KXHorizonalShortcutListPrefKey))
            return true;
        const QList<List::Entry> vertical = List::allStoredEntries(KXVerticalShortcutListPrefKey);
        const QList<List::Entry> horizonal = List::allStoredEntries(KXHorizonalShortcutListPrefKey);
        if (List::contains(vertical, appID, funcID) || List::contains(horizonal, appID, funcID))
            return false;
        verticalCount = vertical.size();
        horizonalCount = horizonal.size();
    }
    // One strip with room is enough, so a full vertical strip does not block an addition while the
    // horizontal one has space.
    return List::hasRoom(verticalCount) || List::hasRoom(horizonalCount);
}

// ---- Life ----

KXLauncherCtrl::KXLauncherCtrl() = default;

// The shared pointer is cleared only if it still points here, because after windowWillClose a new
// controller may have taken its place before this one is deleted. The window is a member and
// outlives this body, so its delegate is reset to keep it from calling into a half-destroyed
// controller.
KXLauncherCtrl::~KXLauncherCtrl()
{
    stopOpenTimer();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (s_sharedController == this)
        s_sharedController = nullptr;
    if (m_window)
        m_window->setDelegate(nullptr);
}

platform::Window *KXLauncherCtrl::window() const
{
    return m_window.get();
}

// Returns null for any value outside the four sides, such as a strip's closed state, so callers
// with an unchecked direction must test the result.
KXNormalButton *KXLauncherCtrl::toggleButton(int direction) const
{
    switch (direction) {
    case KXToggleDirectionRight:
        return m_rightToggleButton;
    case KXToggleDirectionLeft:
        return m_leftToggleButton;
    case KXToggleDirectionBottom:
        return m_bottomToggleButton;
    case KXToggleDirectionTop:
        return m_topToggleButton;
    default:
        return nullptr;
    }
}

// Builds the model first because the window takes its frame from it, then adds the views from back
// to front.
void KXLauncherCtrl::initWindowCtrl()
{
    // The window and its views as the window resource "LauncherWin" lays them out.
    m_winModel = new KXLauncherMdl(this);
    m_window = std::make_unique<KXClearWindow>(m_winModel->windowFrame(), platform::Window::Borderless,
                                               platform::Window::Buffered, true);
    m_window->setWindowTitle(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL200_Com_Name2")));
    m_window->setDelegate(this);
    platform::ViewNode *content = m_window->contentView();

    // The strip drop views lie behind the strips (in window coordinates): drags find them through
    // the shortcuts, clicks reach the shortcuts.
    m_horizonal.dropView = new KXLauncherDropAreaView;
    content->addSubview(m_horizonal.dropView);
    m_vertical.dropView = new KXLauncherDropAreaView;
    content->addSubview(m_vertical.dropView);
    // Each strip box gets its background before its button box, which keeps the shortcuts in
    // front. Both must be in place before awakeFromNib, which sets resizing masks on the subviews
    // it finds there.
    m_horizonal.box = makeView(content);
    m_horizonal.backgroundView = makeView(m_horizonal.box);
    m_horizonal.buttonBox = makeView(m_horizonal.box);
    m_vertical.box = makeView(content);
    m_vertical.backgroundView = makeView(m_vertical.box);
    m_vertical.buttonBox = makeView(m_vertical.box);

    m_centerBox = makeView(content);
    m_centerBackGround = makeView(m_centerBox);
    m_centerDropView = new KXLauncherCenterAreaDropView;
    m_centerBox->addSubview(m_centerDropView);
    m_centerClearView = makeView(m_centerBox);
    // The action is a plain name that performAction looks up, so a toggle works only if its name
    // is also in that table.
    const auto makeToggle = [this](const QByteArray &action) {
        auto *button = new KXNormalButton;
        button->setTarget(this);
        button->setAction(action);
        m_centerBox->addSubview(button);
        return button;
    };
    m_topToggleButton = makeToggle("toggleTopArea");
    m_bottomToggleButton = makeToggle("toggleBottomArea");
    m_leftToggleButton = makeToggle("toggleLeftArea");
    m_rightToggleButton = makeToggle("toggleRightArea");
    m_centerButton = new KXLauncherMainButton;
    // No action is set for the main button here; its clicks arrive through launcherMainBttonUp
    // after awakeFromNib has made this object its delegate.
    m_centerButton->setTarget(this);
    m_centerButton->setIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_N.png")));
    m_centerButton->setAltIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_R.png")));
    m_centerButton->setPushIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_C.png")));
    m_centerBox->addSubview(m_centerButton);
    // Added last to lie over the other views; it stays hidden until the main button is dragged
    // with a strip open.
    m_translucentView = makeView(content);
    m_translucentView->setHidden(true);

    // The menu has to be built before awakeFromNib, which translates its titles and attaches it to
    // the main button.
    buildCenterMenu();
    awakeFromNib();
}

void KXLauncherCtrl::buildCenterMenu()
{
    // The centre menu of the window resource: menu window, settings, help, and the two shortcut items.
    m_centerButtonContextMenu = new QMenu;
    // Titles are string keys until awakeFromNib translates them. A non-zero tag makes the item
    // checkable, and validateMenuItem uses the same tags to set the tick and the enabled state.
    const auto add = [this](const char *title, const char *action, int tag = 0) {
        auto *item = new platform::MenuItem(QString::fromLatin1(title), this, action, tag, m_centerButtonContextMenu);
        item->setCheckable(tag != 0);
        m_centerButtonContextMenu->addAction(item);
    };
    add("LOCAL_LauncherMenu_Menu", "showLargeMenu");
    add("LOCAL_LauncherMenu_Setting", "showSettingWindow");
    add("LOCAL_LauncherMenu_Help", "showHelp");
    m_centerButtonContextMenu->addSeparator();
    add("LOCAL_LauncherMenu_MainApp", "addLaunchMainApplicationIcon", LaunchMainApplicationTag);
    add("LOCAL_LauncherMenu_Exhibo", "addLaunchExhiboIcon", LaunchExhiboTag);
    KXStatusItemCtrl::extendLauncherMenu(m_centerButtonContextMenu);
}

void KXLauncherCtrl::awakeFromNib()
{
    KXStringUtility::localize(m_centerButtonContextMenu);

    const QRectF centerSquare = atOrigin(m_winModel->centerAreaFrame());
    const std::initializer_list<platform::ViewNode *> centerViews{m_centerBox, m_centerDropView, m_centerBackGround,
                                                                  m_translucentView};
    for (platform::ViewNode *view : centerViews)
        view->setFrame(centerSquare);
    // These frames fit a centre square 112 units wide: the clear view leaves 15 on both sides (15
    // + 82 + 15) and the main button 31 (31 + 50 + 31). A change in the square's size means
    // changing them all, along with the zones of the centre drop view.
    m_centerClearView->setFrame(QRectF(15, 15, 82, 82));
    m_topToggleButton->setFrame(QRectF(27, 85, 58, 10));
    m_bottomToggleButton->setFrame(QRectF(27, 17, 58, 10));
    m_leftToggleButton->setFrame(QRectF(17, 27, 10, 58));
    m_rightToggleButton->setFrame(QRectF(85, 27, 10, 58));
    m_centerButton->setFrame(QRectF(31, 31, 50, 50));
    // Replaces the centre-sized frame given in the loop above, as this view is a child of the
    // content view and has to cover the strips too.
    m_translucentView->setFrame(m_window->contentView()->bounds());

    // Centres each arrow on its toggle: 24 + 10 + 24 fills the length of 58, and 1 + 8 + 1 the
    // width of 10.
    m_topToggleButton->setIconFrame(QRectF(24, 1, 10, 8));
    m_bottomToggleButton->setIconFrame(QRectF(24, 1, 10, 8));
    m_leftToggleButton->setIconFrame(QRectF(1, 24, 8, 10));
    m_rightToggleButton->setIconFrame(QRectF(1, 24, 8, 10));

    localize(m_centerButtonContextMenu);
    m_centerButton->setMenu(m_centerButtonContextMenu);
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    m_centerButton->setToolTip(QStringLiteral("%1\n%2").arg(bundle.localizedString(QStringLiteral("LOCAL200_Com_Name2")),
                                                            bundle.localizedString(QStringLiteral("FNC_TIP_1004"))));
    m_centerButton->setDelegate(this);
    m_centerDropView->setDelegate(this);
    m_horizonal.dropView->setDelegate(this);
    m_horizonal.dropView->setAxisType(1);
    m_vertical.dropView->setDelegate(this);
    m_vertical.dropView->setAxisType(2);

    // Strip moves through the animators take half a second.
    platform::Animator::Spec stripMove;
    stripMove.durationMs = 500;
    stripMove.curve = QEasingCurve(QEasingCurve::OutQuad);
    // The animator supplies no animation object, so the stop handler gets null for it and has to
    // work from the finished flag and the controller's own state.
    stripMove.didStop = [this](bool finished) { animationDidStopFinished(nullptr, finished); };
    for (platform::ViewNode *box : {m_horizonal.box, m_vertical.box}) {
        // What a strip box holds follows its size while it grows and shrinks.
        for (platform::ViewNode *view : box->subviews())
            view->setAutoresizingMask(platform::ViewNode::WidthSizable | platform::ViewNode::HeightSizable);
        box->setAnimation(QStringLiteral("frameOrigin"), stripMove);
        box->setAnimation(QStringLiteral("frameSize"), stripMove);
    }
    m_horizonal.backgroundView->setHidden(true);
    m_vertical.backgroundView->setHidden(true);

    loadToggleDirection();
    // A strip that opens with the window shows its background (closed ones stay hidden).
    m_horizonal.backgroundView->setHidden(m_winModel->horizonalOpenDirection() == 0);
    m_vertical.backgroundView->setHidden(m_winModel->verticalOpenDirection() == 0);
    updateLocalData();

    // The callback captures this object, so the removeObserver call in the destructor must stay
    // paired with it.
    platform::NotificationCenter::defaultCenter().addObserver(this, KXLocalDataDidUpdateNotification,
                                                              [this](const auto &) { updateLocalData(); });
    // Screens present now are watched in the loop below, and later ones as they are added. All
    // these connections have this object as receiver, so Qt drops them when it is destroyed.
    const auto watchScreen = [this](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &KXLauncherCtrl::moveWindowAtChangeScreen);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen *screen) {
        watchScreen(screen);
        moveWindowAtChangeScreen();
    });
    // Queued, so the window is moved from the event loop after Qt has finished handling the
    // removal.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &KXLauncherCtrl::moveWindowAtChangeScreen,
            Qt::QueuedConnection);
}

// ---- Actions ----

void KXLauncherCtrl::pushCenterButton()
{
    stopOpenTimer();
    KXMenuWinCtrl::openWindowOnIcon();
}

void KXLauncherCtrl::showLargeMenu()
{
    KXMenuWinCtrl::openWindowOnIcon();
    SURVEYDATALOG_MARK_MENU(0x20, 2, 0);
}

void KXLauncherCtrl::showHelp()
{
    KXLaunchManager::manager()->launchHelp();
    SURVEYDATALOG_MARK_BTN(4, BTNCLK_TYPE_BUTTON, "s-mOBX", "13");
}

void KXLauncherCtrl::showSettingWindow()
{
    KXSettingManager::shareManager()->openSettingWindow();
    SURVEYDATALOG_MARK_BTN(4, BTNCLK_TYPE_BUTTON, "s-mOBX", "11");
}

// Serves both a click, where the sender is the shortcut, and the context menu, where
// selectLaunchMenuItem passes the attached button. Any other sender is ignored.
void KXLauncherCtrl::launch(QObject *sender)
{
    const auto *button = dynamic_cast<KXFuncButton *>(sender);
    if (!button)
        return;
    KXLaunchManager::manager()->launchAppWithAppID(button->appID(), button->funcID(), QStringLiteral("KXLauncherButtonType"));
}

// Adds the shortcut if it is missing and removes it if present, which lets one menu item do both.
// If no button info can be had for the IDs, nothing is added.
void KXLauncherCtrl::toggleShortcut(const QString &appID, const QString &funcID)
{
    if (isExistWithAppID(appID, funcID)) {
        deleteLauncherButtonWithAppID(appID, funcID);
        return;
    }
    if (const std::optional<QVariantMap> info = buttonInfoWithAppID(appID, funcID))
        addLauncherButton(*info);
}

void KXLauncherCtrl::addLaunchMainApplicationIcon()
{
    toggleShortcut(KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN);
}

void KXLauncherCtrl::addLaunchExhiboIcon()
{
    toggleShortcut(KXSelfFunctionAppIDExhibo, KXSelfFunctionFuncIDExhibo);
}

void KXLauncherCtrl::selectLaunchMenuItem(QObject *sender)
{
    auto *item = dynamic_cast<platform::MenuItem *>(sender);
    if (item && item->representedObject())
        launch(item->representedObject());
}

// Removes the attached shortcut once the user agrees. The layout is refreshed without animation in
// every case, also after a refusal or when no button is attached.
void KXLauncherCtrl::selectRemoveButtonMenuItem(QObject *sender)
{
    auto *item = dynamic_cast<platform::MenuItem *>(sender);
    if (item && item->representedObject()) {
        if (auto *button = dynamic_cast<KXLauncherButton *>(item->representedObject())) {
            if (showRemoveShortCutMessage(1))
                removeLauncherButton(button);
        }
    }
    updateUIWithAnimation(false);
}

// Ends the highlights at once instead of leaving each button's fade timer to run on, as when a
// drag of the whole launcher begins.
void KXLauncherCtrl::deleteButtonFocus()
{
    for (KXLauncherButton *button : m_winModel->horizonalLauncherButtonList())
        button->deleteFocusImmediately();
    for (KXLauncherButton *button : m_winModel->verticalLauncherButtonList())
        button->deleteFocusImmediately();
}

void KXLauncherCtrl::localize(QMenu *menu)
{
    // Ends the recursion too, since an action without a submenu passes null here.
    if (!menu)
        return;
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (QAction *action : menu->actions()) {
        // Only texts that still look like keys are replaced, so titles already translated by an
        // earlier pass are left alone.
        if (action->text().startsWith(QLatin1String("LOCAL")))
            action->setText(bundle.localizedString(action->text(), QString()));
        localize(action->menu());
    }
}

// Maps an action name to its method and returns false for an unknown one. A new button or menu
// action needs an entry here as well as its method. The entries take the controller as an argument
// and capture nothing, so the static table also serves a controller created later.
bool KXLauncherCtrl::performAction(const QByteArray &action, QObject *sender)
{
    static const QHash<QByteArray, std::function<void(KXLauncherCtrl *, QObject *)>> actions{
        {"pushCenterButton", [](KXLauncherCtrl *c, QObject *) { c->pushCenterButton(); }},
        {"showLargeMenu", [](KXLauncherCtrl *c, QObject *) { c->showLargeMenu(); }},
        {"showHelp", [](KXLauncherCtrl *c, QObject *) { c->showHelp(); }},
        {"showSettingWindow", [](KXLauncherCtrl *c, QObject *) { c->showSettingWindow(); }},
        {"launch", [](KXLauncherCtrl *c, QObject *s) { c->launch(s); }},
        {"addLaunchMainApplicationIcon", [](KXLauncherCtrl *c, QObject *) { c->addLaunchMainApplicationIcon(); }},
        {"addLaunchExhiboIcon", [](KXLauncherCtrl *c, QObject *) { c->addLaunchExhiboIcon(); }},
        {"selectLaunchMenuItem", [](KXLauncherCtrl *c, QObject *s) { c->selectLaunchMenuItem(s); }},
        {"selectRemoveButtonMenuItem", [](KXLauncherCtrl *c, QObject *s) { c->selectRemoveButtonMenuItem(s); }},
        {"toggleRightArea", [](KXLauncherCtrl *c, QObject *s) { c->toggleRightArea(s); }},
        {"toggleLeftArea", [](KXLauncherCtrl *c, QObject *s) { c->toggleLeftArea(s); }},
        {"toggleTopArea", [](KXLauncherCtrl *c, QObject *s) { c->toggleTopArea(s); }},
        {"toggleBottomArea", [](KXLauncherCtrl *c, QObject *s) { c->toggleBottomArea(s); }},
    };
    if (const auto it = actions.constFind(action); it != actions.constEnd()) {
        it.value()(this, sender);
        return true;
    }
    return false;
}

// Returns whether the item is enabled and, for the two shortcut items, sets the tick from the
// current strips. It also stops the open timer, since the user is now busy with the menu.
bool KXLauncherCtrl::validateMenuItem(platform::MenuItem *item)
{
    stopOpenTimer();
    const int tag = item->tag();
    if (tag != LaunchMainApplicationTag && tag != LaunchExhiboTag)
        return true;
    const bool exists = tag == LaunchMainApplicationTag
                            ? isExistWithAppID(KXSelfFunctionAppIDLaunchFRN, KXSelfFunctionFuncIDLaunchFRN)
                            : isExistWithAppID(KXSelfFunctionAppIDExhibo, KXSelfFunctionFuncIDExhibo);
    item->setCheckable(true);
    item->setChecked(exists);
    const bool full = !KXLauncherShortcutList::hasRoom(m_winModel->verticalLauncherButtons().size())
                      && !KXLauncherShortcutList::hasRoom(m_winModel->horizonalLauncherButtons().size());
    // A shortcut already present stays enabled with both strips full, because choosing it removes
    // it; only an addition needs room.
    if (!exists && full)
        return false;
    // While runAnimation() is true, neither shortcut item can be chosen, so the strips' contents
    // are not changed from here.
    return !runAnimation();
}

// The shared pointer is given up at once, so that a reopening before the deferred deletion builds
// a new controller and does not reuse this one. Deletion is deferred because this call comes from
// the window, which the controller owns and would destroy in the middle of its own close.
void KXLauncherCtrl::windowWillClose(platform::Window *)
{
    saveLauncherPreference();
    if (s_sharedController == this)
        s_sharedController = nullptr;
    deleteLater();
}

void KXLauncherCtrl::launcherMainBttonDragged()
{
    stopOpenTimer();
    const bool firstCall = !m_mainButtonDrag;
    // Set even when both strips are closed and the method returns early, so that the release still
    // counts as the end of a drag and does not open the menu.
    m_mainButtonDrag = true;
    const int horizonal = m_winModel->horizonalOpenDirection();
    const int vertical = m_winModel->verticalOpenDirection();
    if (horizonal == 0 && vertical == 0)
        return;
    // This method is called repeatedly during a drag, so the change to the drag look is made once.
    // Only the toggles of an axis with an open strip are hidden.
    if (firstCall) {
        m_translucentView->setHidden(false);
        m_centerClearView->setHidden(true);
        if (horizonal != 0) {
            m_rightToggleButton->setHidden(true);
            m_leftToggleButton->setHidden(true);
        }
        if (vertical != 0) {
            m_bottomToggleButton->setHidden(true);
            m_topToggleButton->setHidden(true);
        }
        m_centerBackGround->setImage(m_winModel->centerAreaDragBackgroundImage());
        deleteButtonFocus();
    }
    // A strip sticking out on its side only turns to the other side of the centre.
    if (!m_horizonal.toggleAnimation) {
        if (m_winModel->isOpenRight() && fitScreenAction(1) == 1)
            turnStrip(1, 2);
        else if (m_winModel->isOpenLeft() && fitScreenAction(2) == 1)
            turnStrip(2, 1);
    }
    if (!m_vertical.toggleAnimation) {
        if (m_winModel->isOpenTop() && fitScreenAction(4) == 1)
            turnStrip(4, 3);
        else if (m_winModel->isOpenBottom() && fitScreenAction(3) == 1)
            turnStrip(3, 4);
    }
}

void KXLauncherCtrl::launcherMainBttonUp()
{
    // A press and release without a drag is a click.
    if (m_mainButtonDrag) {
        // The resting look, the toggles, the drop areas and the window's fit are all restored
        // while the drag flag is still set; it is cleared last, ready for the next press.
        showCenterAtRest();
        updateToggleButton();
        updateDropArea();
        fitWindow();
        m_mainButtonDrag = false;
    } else {
        pushCenterButton();
    }
    // Saved after a click as well as after a drag, once the window has been fitted in the drag
    // case.
    saveLauncherPreference();
}
