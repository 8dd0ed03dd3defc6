/*
 * Builds the menu window, fills its rows from the current catalogue and carries out what its
 * buttons, menus and drags ask for. One shared controller serves the static entry points; closing
 * the window forgets it and deletes it later, so the next opening starts with a new one. A refresh
 * clears the rows before it reads captions, buttons, news marks and device names, and runs when a
 * hidden window opens and when local data changes. Actions arrive by name with the button or menu
 * item as sender. The window's place survives between controllers in the user defaults.
 */
#include "MenuWin/KXMenuWinCtrl.h"

#include "SettingWin/KXSettingManager.h"
#include "Catalogue/KXAppDisplay.h"
#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXCategoryMasterCategoryInfo.h"
#include "Catalogue/KXCategoryMasterFuncInfo.h"
#include "Catalogue/KXCategoryMasterInfo.h"
#include "Catalogue/KXCategoryMasterInfoManager.h"
#include "Catalogue/KXCategoryMasterViewInfo.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "LaunchManager/KXLaunchManager.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MainWin/KXClearWindow.h"
#include "MainWin/KXMovableView.h"
#include "MenuWin/KXMenuButton.h"
#include "MenuWin/KXMenuListViewCtrl.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "OBLXV2/UI/KXSelectDeviceButton.h"
#include "Rss/KXRSSManager.h"
#include "Share/Classes/KXShareDefine.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Bundle.h"
#include "Platform/MenuItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TextField.h"
#include "Platform/UserDefaults.h"
#include "Platform/ViewNode.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <functional>

namespace {

// Null while no menu window is in use. It is reset as soon as the window closes, so a controller
// still waiting for its deletion is not handed out again.
KXMenuWinCtrl *s_sharedController = nullptr;

// The lower-left corner of the top row; each further row lies 90 points lower.
constexpr qreal kRowX = 37;
// With rows 90 high, the second row has its origin at 457 - 90 = 367 and the third at 277.
constexpr qreal kTopRowY = 457;
// The launcher-side corner keeps this distance from the launcher's centre.
constexpr qreal kLauncherGap = 25;

// The categories of the menu window's view (0) of the current category master, none without one.
QList<std::shared_ptr<KXCategoryMasterCategoryInfo>> menuCategories()
{
    // Each link of this chain may be null; the result is then an empty list, which leaves the rows
    // blank.
    const std::shared_ptr<KXCategoryMasterInfoManager> manager = KXDataManager::sharedManager()->categoryMasterInfoManager();
    const std::shared_ptr<KXCategoryMasterInfo> master = manager ? manager->masterInfo() : nullptr;
    const std::shared_ptr<KXCategoryMasterViewInfo> view = master ? master->viewInfoAtId(0) : nullptr;
    return view ? view->categoryInfos() : QList<std::shared_ptr<KXCategoryMasterCategoryInfo>>();
}

// The buttons of one category: its functions that the catalogue lists in view 0 and shows.
QList<KXMenuButtonMdl> buttonModels(const KXCategoryMasterCategoryInfo &category)
{
    KXDataManager *data = KXDataManager::sharedManager();
    const std::shared_ptr<KXCategoryInfoManager> categories = data->categoryInfoManager();
    const std::shared_ptr<KXFunctionInfoManager> functions = data->appFunctionInfoManager();
    QList<KXMenuButtonMdl> models;
    // Both managers are needed to judge an entry, so without either one the category shows no
    // buttons.
    if (!categories || !functions)
        return models;
    for (const std::shared_ptr<KXCategoryMasterFuncInfo> &entry : category.funcInfos()) {
        const QString appID = entry->appID();
        const QString funcID = entry->funcID();
        // An entry must be listed, be allowed for display at the listed lower version and have a
        // function record. One that fails is skipped, and the following functions move up without
        // leaving a gap.
        const std::shared_ptr<KXCategoryFunctionInfo> listed = categories->functionInfoWithID(funcID, appID, 0);
        if (!listed || !functions->isDisplayLaunchButton(appID, funcID, listed->lowerVersion()))
            continue;
        const std::shared_ptr<KXAppFunction> function = functions->functionInfo(appID, funcID);
        if (!function)
            continue;
        KXMenuButtonMdl model;
        model.appID = appID;
        model.funcID = funcID;
        // Display and state records are optional: a function without them still gets a button,
        // only with an empty caption or no icon.
        if (const std::shared_ptr<KXAppDisplay> display = function->display()) {
            model.text = display->label();
            if (!display->toolTip().isEmpty())
                model.toolTip = display->toolTip();
        }
        if (const std::shared_ptr<KXAppStateInfo> state = function->stateInfo())
            model.iconPath = KXAppStateInfo::iconFilePath(state->iconName());
        models.append(model);
    }
    return models;
}

// A user default that is a non-empty string, else null.
QString nonEmptyString(const QString &key)
{
    // The type is checked first because QVariant would turn a number into text, and a stored
    // number must not pass for a device ID.
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty() ? value.toString() : QString();
}

// Gives a null string when there is no category manager or it does not know the device.
QString deviceDisplayName(const QString &deviceID)
{
    const std::shared_ptr<KXCategoryInfoManager> manager = KXDataManager::sharedManager()->categoryInfoManager();
    const std::shared_ptr<KXDeviceInfo> device = manager ? manager->categoryDeviceInfo(deviceID) : nullptr;
    return device ? device->displayName() : QString();
}

// The caption starts 4 points right of the 20-point icon and takes the remaining width: 196 points
// in a frame 220 wide.
KXSelectDeviceButton *deviceNameButton(const QRectF &frame)
{
    auto *button = new KXSelectDeviceButton(frame);
    button->setIconFrame(QRectF(0, 0, 20, 20));
    button->setTextFrame(QRectF(24, 0, frame.width() - 24, 17));
    button->setTextFontSize(11);
    button->setTextColor(QColor(220, 224, 230));
    return button;
}

} // namespace

// ---- Class entry points ----

KXMenuWinCtrl *KXMenuWinCtrl::shareController()
{
    if (!s_sharedController) {
        // The pointer is set before the window is built, so a call to shareController() during the
        // set-up finds this controller instead of making a second one.
        s_sharedController = new KXMenuWinCtrl;
        s_sharedController->initWindowCtrl();
    }
    return s_sharedController;
}

KXMenuWinCtrl *KXMenuWinCtrl::existingController()
{
    return s_sharedController;
}

void KXMenuWinCtrl::openWindow()
{
    KXMenuWinCtrl *controller = shareController();
    // A visible window keeps its contents and its place and only comes to the front.
    if (!controller->m_window->isVisible()) {
        controller->updateUI();
        controller->m_window->center();
        // Runs after centring so that a saved frame, if there is one, replaces the centred place.
        controller->loadWindowPositionAtCenter(true);
    }
    controller->m_window->makeKeyAndOrderFront();
}

void KXMenuWinCtrl::openWindowOnIcon()
{
    KXMenuWinCtrl *controller = shareController();
    if (!controller->m_window->isVisible()) {
        controller->updateUI();
        // Differs from openWindow() only when no frame is saved: the window then goes beside the
        // launcher instead of the middle of the screen.
        controller->loadWindowPositionAtCenter(false);
    }
    controller->m_window->makeKeyAndOrderFront();
}

void KXMenuWinCtrl::closeWindow()
{
    // Does not create a controller merely to close it. Closing ends in windowWillClose(), which
    // saves the frame and resets the shared pointer.
    if (s_sharedController)
        s_sharedController->m_window->close();
}

bool KXMenuWinCtrl::isShowWindow()
{
    return s_sharedController && s_sharedController->m_window->isVisible();
}

void KXMenuWinCtrl::addRSSNotify()
{
    // A hidden or missing window can be passed over, because opening it refreshes the rows and
    // asks KXRSSManager for the current state.
    if (isShowWindow())
        s_sharedController->changeRSSNotify(true);
}

void KXMenuWinCtrl::deleteRSSNotify()
{
    if (isShowWindow())
        s_sharedController->changeRSSNotify(false);
}

// ---- Life ----

KXMenuWinCtrl::KXMenuWinCtrl() = default;

KXMenuWinCtrl::~KXMenuWinCtrl()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The rows have no parent, so they are deleted here. The member is emptied first, and the
    // window still exists at this point, so each row can take its view out of it.
    qDeleteAll(std::exchange(m_viewControllers, {}));
    // A new window may have been opened between closing and this deletion; the pointer then names
    // the newer controller and must stay.
    if (s_sharedController == this)
        s_sharedController = nullptr;
    // The window is destroyed with the members after this body, when it must no longer call back
    // into the controller.
    if (m_window)
        m_window->setDelegate(nullptr);
}

platform::Window *KXMenuWinCtrl::window() const
{
    return m_window.get();
}

void KXMenuWinCtrl::initWindowCtrl()
{
    // The window and its views as the window resource "MenuWin" lays them out.
    m_window = std::make_unique<KXClearWindow>(QRectF(0, 0, Width, Height), platform::Window::Borderless,
                                               platform::Window::Buffered, true);
    m_window->setWindowTitle(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL200_Com_Name2")));
    m_window->setDelegate(this);
    platform::ViewNode *content = m_window->contentView();

    // The ground moves the window when dragged; everything else lies in front of it.
    m_backgroundView = new KXMovableView(content->bounds());
    m_backgroundView->setImage(KXNSImageCategory::skinImageNamed(QStringLiteral("LARGEMENU_BG_N.png")));
    content->addSubview(m_backgroundView);

    m_titleField = new platform::TextField(QRectF(kRowX, 30, 400, 30));
    platform::TextAttributes title;
    title.font = platform::TextAttributes::systemFont(15);
    title.font.setBold(true);
    title.alignment = platform::TextAttributes::Left;
    title.foregroundColor = QColor(160, 166, 176);
    m_titleField->cell()->setAttributes(title);
    content->addSubview(m_titleField);

    m_selectDeviceNameLeftButton = deviceNameButton(QRectF(kRowX, 557, 220, 20));
    // Left button from 37 to 257, separator at 265, right button from 274: a gap of 8 points on
    // either side of the one-point line.
    m_selectDeviceNameButtonSeparator = new platform::ViewNode(QRectF(kRowX + 228, 559, 1, 16));
    m_selectDeviceNameButtonSeparator->setImage(
        KXNSImageCategory::skinImageNamed(QStringLiteral("LARGEMENU_SEPARATOR_N.png")));
    m_selectDeviceNameRightButton = deviceNameButton(QRectF(kRowX + 237, 557, 220, 20));
    for (platform::ViewNode *view : {static_cast<platform::ViewNode *>(m_selectDeviceNameLeftButton),
                                     m_selectDeviceNameButtonSeparator,
                                     static_cast<platform::ViewNode *>(m_selectDeviceNameRightButton)})
        content->addSubview(view);

    // The action names are keys of the table in performAction(). The buttons are 20 wide and 26
    // apart, which leaves 6 points between them and 18 to the window's right edge.
    const auto windowButton = [this](const char *element, qreal x, const char *action) {
        return KXMenuListViewCtrl::skinButton(QString::fromLatin1(element), QRectF(x, 558, 20, 20), this, action);
    };
    m_settingButton = windowButton("EXHIBO_SETTINGS", Width - 90, "openSetting");
    m_helpButton = windowButton("LARGEMENU_HELP", Width - 64, "showHelp");
    m_closeButton = windowButton("EXHIBO_CLOSE", Width - 38, "closeWindow");
    for (KXNormalButton *button : {m_settingButton, m_helpButton, m_closeButton})
        content->addSubview(button);

    // Comes last because it uses the window, the device buttons and the title field made above.
    awakeFromNib();
}

void KXMenuWinCtrl::awakeFromNib()
{
    m_window->setHasShadow(false);
    m_selectDeviceNameLeftButton->setTextAlignment(platform::TextAttributes::Left);
    m_selectDeviceNameRightButton->setTextAlignment(platform::TextAttributes::Left);

    platform::ViewNode *content = m_window->contentView();
    for (int i = 0; i < RowCount; ++i) {
        auto *row = new KXMenuListViewCtrl;
        // Set while the row is still empty, so that the first fill already finds a target for
        // delegates and context menus.
        row->setButtonTarget(this);
        m_viewControllers.append(row);
        row->view()->setFrameOrigin(QPointF(kRowX, kTopRowY - i * KXMenuListViewCtrl::Height));
        content->addSubview(row->view());
    }

    // The handler holds a plain pointer to this controller, which is why the destructor removes
    // the observer.
    platform::NotificationCenter::defaultCenter().addObserver(this, KXLocalDataDidUpdateNotification,
                                                              [this](const auto &) { updateUI(); });
    watchScreens();

    const QString name = QStringLiteral("LOCAL200_Com_Name2");
    m_localizeContent = {{name, platform::Bundle::mainBundle().localizedString(name)}};
    m_titleField->setStringValue(m_localizeContent.value(name).toString());
}

void KXMenuWinCtrl::watchScreens()
{
    // Naming this controller as receiver lets Qt drop the connections when it is deleted.
    const auto watchScreen = [this](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &KXMenuWinCtrl::changeScreenParameters);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    // A screen plugged in later has no connection yet, so it is watched from here on and the
    // window is fitted at once.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen *screen) {
        watchScreen(screen);
        changeScreenParameters();
    });
    // Queued so that the window is fitted from the event loop, after the removal signal has
    // returned, and not in the middle of the screen's removal.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &KXMenuWinCtrl::changeScreenParameters,
            Qt::QueuedConnection);
}

// ---- Rows from the catalogue ----

void KXMenuWinCtrl::updateUI()
{
    // Needed because the later steps touch only rows that have a category: a row whose category
    // has gone would keep its old buttons, and a paged row would keep its start index.
    clear();
    updateCategory();
    updateButton();
    updateNotify();
    updateSelectDeviceNameButton();
}

void KXMenuWinCtrl::clear()
{
    for (KXMenuListViewCtrl *row : std::as_const(m_viewControllers))
        row->clear();
}

void KXMenuWinCtrl::updateCategory()
{
    const QList<std::shared_ptr<KXCategoryMasterCategoryInfo>> categories = menuCategories();
    // Stops at the shorter of the two lists. Surplus rows stay blank, and surplus categories are
    // not shown.
    for (int i = 0; i < m_viewControllers.size() && i < categories.size(); ++i) {
        m_viewControllers.at(i)->setCategoryLabel(categories.at(i)->label());
        m_viewControllers.at(i)->setCategoryName(categories.at(i)->name());
    }
}

void KXMenuWinCtrl::updateButton()
{
    const QList<std::shared_ptr<KXCategoryMasterCategoryInfo>> categories = menuCategories();
    // Same list order and bounds as in updateCategory(), so caption and buttons of a row belong to
    // the same category.
    for (int i = 0; i < m_viewControllers.size() && i < categories.size(); ++i)
        m_viewControllers.at(i)->setButtonModels(buttonModels(*categories.at(i)));
}

void KXMenuWinCtrl::updateNotify()
{
    // Only switches marks on; refilling the rows has already switched them off.
    if (KXRSSManager::isNeedNotify())
        changeRSSNotify(true);
}

void KXMenuWinCtrl::updateSelectDeviceNameButton()
{
    KXSelectDeviceButton *left = m_selectDeviceNameLeftButton;
    KXSelectDeviceButton *right = m_selectDeviceNameRightButton;
    // Both buttons and the separator start hidden, and the branches below show just what the saved
    // IDs call for.
    for (KXSelectDeviceButton *button : {left, right}) {
        button->setText(QString());
        button->setHidden(true);
    }
    m_selectDeviceNameButtonSeparator->setHidden(true);

    const QString printerID = nonEmptyString(KXPrinterDeviceIDPrefKey);
    const QString scannerID = nonEmptyString(KXScannerDeviceIDPrefKey);
    const QString printerName = printerID.isNull() ? QString() : deviceDisplayName(printerID);
    // Two devices use both buttons with the separator between them. A single device takes the left
    // button: with only a scanner saved, the left one shows its name with type 2 and the right one
    // stays hidden. An ID without a catalogue entry still shows its button, with an empty caption.
    if (!printerID.isNull() && !scannerID.isNull()) {
        left->setText(printerName);
        left->setDeviceType(1);
        right->setText(deviceDisplayName(scannerID));
        right->setDeviceType(2);
        left->setHidden(false);
        right->setHidden(false);
        m_selectDeviceNameButtonSeparator->setHidden(false);
    } else if (!scannerID.isNull()) {
        left->setText(deviceDisplayName(scannerID));
        left->setDeviceType(2);
        left->setHidden(false);
    } else if (!printerID.isNull()) {
        left->setText(printerName);
        left->setDeviceType(1);
        left->setHidden(false);
    }
    left->setNeedsDisplay();
    right->setNeedsDisplay();
}

void KXMenuWinCtrl::changeRSSNotify(bool notify)
{
    // The news function may stand in any row, so each row is asked to look for it.
    for (KXMenuListViewCtrl *row : std::as_const(m_viewControllers))
        row->notifyRSS(notify);
}

// ---- Placement ----

void KXMenuWinCtrl::moveToFittedOrigin(const QRectF &frame)
{
    // Only the origin of the fitted frame is used, so the window keeps its size. With y growing
    // upwards, topLeft(), the corner with the smallest coordinates, is the lower-left one.
    m_window->setFrameOrigin(KXSystemUtility::fitFrameIntoScreen(frame, m_window->screen()).topLeft());
}

// Choices in order: the saved place for a hidden window, the present place for a visible one, the
// middle of the screen if asked for, else beside the launcher. The frame is fitted into the screen
// in each case but the centred one.
void KXMenuWinCtrl::loadWindowPositionAtCenter(bool center)
{
    const QRectF frame = m_window->frame();
    const QVariant saved = platform::UserDefaults::standardUserDefaults().objectForKey(KXMainWindowFramePrefKey);
    // A saved text that holds no frame places the window as if none were saved.
    const std::optional<QRectF> savedFrame = saved.typeId() == QMetaType::QString
                                                 ? KXLauncherCtrl::rectFromSavedFrameString(saved.toString())
                                                 : std::nullopt;
    if (savedFrame && !m_window->isVisible()) {
        // The saved place, with the window's own size.
        moveToFittedOrigin(QRectF(savedFrame->topLeft(), frame.size()));
    } else if (m_window->isVisible()) {
        moveToFittedOrigin(frame);
    } else if (center) {
        m_window->center();
    } else {
        // The lower-right corner left of and above the launcher's centre.
        const QPointF launcher = KXLauncherCtrl::centerPoint();
        // For a launcher centre at (1000, 100) and a window 700 wide the origin is (275, 125), so
        // the right edge lies at 975, 25 points left of that centre.
        moveToFittedOrigin(QRectF(QPointF(launcher.x() - frame.width() - kLauncherGap, launcher.y() + kLauncherGap),
                                  frame.size()));
    }
}

void KXMenuWinCtrl::changeScreenParameters()
{
    // Takes over the size of the fitted frame as well, unlike moveToFittedOrigin().
    m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(m_window->frame(), m_window->screen()), true, false);
}

// ---- Actions ----

void KXMenuWinCtrl::launch(QObject *sender)
{
    // The sender is the clicked button itself, or the represented object passed on by
    // lunchAtMenuItem(); null or another kind of object is ignored.
    const auto *button = dynamic_cast<KXFuncButton *>(sender);
    if (!button)
        return;
    KXLaunchManager::manager()->launchAppWithAppID(button->appID(), button->funcID(), KXMenuButtonType);
}

void KXMenuWinCtrl::lunchAtMenuItem(QObject *sender)
{
    if (auto *item = dynamic_cast<platform::MenuItem *>(sender))
        launch(item->representedObject());
}

void KXMenuWinCtrl::addLaunchButton(QObject *sender)
{
    // The launcher opens before the sender is examined, so it comes up even if the item carries no
    // button.
    KXLauncherCtrl::openWindow();
    auto *item = dynamic_cast<platform::MenuItem *>(sender);
    const auto *button = item ? dynamic_cast<KXFuncButton *>(item->representedObject()) : nullptr;
    if (!button)
        return;
    // Passes copies of the texts and the icon instead of the button, which shows another function
    // as soon as its row pages or is refilled.
    const QVariantMap info{{QStringLiteral("appID"), button->appID()},
                           {QStringLiteral("funcID"), button->funcID()},
                           {QStringLiteral("text"), button->text()},
                           {QStringLiteral("icon"), button->icon()},
                           {QStringLiteral("toolTip"), button->buttonToolTip()}};
    KXLauncherCtrl::shareController()->addLauncherButton(info);
}

void KXMenuWinCtrl::openSetting()
{
    KXSettingManager::shareManager()->openSettingWindow();
    SURVEYDATALOG_MARK_BTN(4, BTNCLK_TYPE_BUTTON, "mOBX", "11");
}

void KXMenuWinCtrl::showHelp()
{
    KXLaunchManager::manager()->launchHelp();
    SURVEYDATALOG_MARK_BTN(4, BTNCLK_TYPE_BUTTON, "mOBX", "13");
}

void KXMenuWinCtrl::closeWindowAction()
{
    m_window->close();
}

bool KXMenuWinCtrl::isAbleDragMenuButton(KXMenuButton *button)
{
    // The same test as in validateMenuItem(), so a function can be dragged exactly when its menu
    // entry is enabled.
    return button && KXLauncherCtrl::isAbleAddButtonWithAppID(button->appID(), button->funcID());
}

void KXMenuWinCtrl::menuButtonShouldBeginDragging(KXMenuButton *)
{
    // The launcher has to be on screen before the drag starts, or there would be nothing to drop
    // the button on.
    KXLauncherCtrl::openWindow();
}

void KXMenuWinCtrl::menuButtonMouseUp()
{
    // The launcher may have been closed during the drag; none is created just to hear that the
    // drag ended.
    if (KXLauncherCtrl *launcher = KXLauncherCtrl::existingController())
        launcher->launcherButtonMouseUp();
}

bool KXMenuWinCtrl::performAction(const QByteArray &action, QObject *sender)
{
    // Built once, on the first call. The entries capture nothing and receive the controller as an
    // argument, so the table also serves controllers created later.
    static const QHash<QByteArray, std::function<void(KXMenuWinCtrl *, QObject *)>> actions{
        {"launch", [](KXMenuWinCtrl *c, QObject *s) { c->launch(s); }},
        {"lunchAtMenuItem", [](KXMenuWinCtrl *c, QObject *s) { c->lunchAtMenuItem(s); }},
        {"addLaunchButton", [](KXMenuWinCtrl *c, QObject *s) { c->addLaunchButton(s); }},
        {"openSetting", [](KXMenuWinCtrl *c, QObject *) { c->openSetting(); }},
        {"showHelp", [](KXMenuWinCtrl *c, QObject *) { c->showHelp(); }},
        {"closeWindow", [](KXMenuWinCtrl *c, QObject *) { c->closeWindowAction(); }},
    };
    if (const auto it = actions.constFind(action); it != actions.constEnd()) {
        it.value()(this, sender);
        return true;
    }
    // Tells the caller that the name is not one of this controller's actions.
    return false;
}

bool KXMenuWinCtrl::validateMenuItem(platform::MenuItem *item)
{
    // Launching is possible from the menu at any time; only adding depends on what the launcher
    // accepts.
    if (item->tag() != KXMenuButton::AddLauncherItemTag)
        return true;
    const auto *button = dynamic_cast<KXFuncButton *>(item->representedObject());
    return button && KXLauncherCtrl::isAbleAddButtonWithAppID(button->appID(), button->funcID());
}

void KXMenuWinCtrl::windowWillClose(platform::Window *)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Read back by loadWindowPositionAtCenter() at the next opening, which uses the place but not
    // the size.
    defaults.setObject(KXMainWindowFramePrefKey, m_window->stringWithSavedFrame());
    defaults.synchronize();
    // Forgotten now and not at deletion, so an opening in between builds a new controller instead
    // of reviving this one.
    if (s_sharedController == this)
        s_sharedController = nullptr;
    // Closing may come from one of the window's own buttons: released once that has returned.
    deleteLater();
}
