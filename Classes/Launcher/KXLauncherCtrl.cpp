#include "Launcher/KXLauncherCtrl.h"

#include "Platform/AnimationEffect.h"
#include "Platform/Bundle.h"
#include "Catalogue/KXAppDisplay.h"
#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppStateInfo.h"
#include "MainWin/KXClearWindow.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "LaunchManager/KXLaunchManager.h"
#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherCenterAreaDropView.h"
#include "Launcher/KXLauncherDropAreaView.h"
#include "Launcher/KXLauncherMainButton.h"
#include "Launcher/KXLauncherMdl.h"
#include "Launcher/KXLauncherShortcutList.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "AppDelegate/Pending/KXRSSManager.h"
#include "AppDelegate/Pending/KXSettingManager.h"
#include "Share/Classes/KXStringUtility.h"
#include "Platform/MenuItem.h"
#include "Platform/ModalSession.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Screens.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/Timer.h"
#include "Platform/UserDefaults.h"
#include "Platform/ViewNode.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>
#include <utility>

namespace {

KXLauncherCtrl *s_sharedController = nullptr;

std::shared_ptr<KXAppFunction> catalogueFunction(const QString &appID, const QString &funcID)
{
    const std::shared_ptr<KXFunctionInfoManager> functions = KXDataManager::sharedManager()->appFunctionInfoManager();
    return functions ? functions->functionInfo(appID, funcID) : nullptr;
}

KXLauncherCtrl::FunctionLookup &functionLookup()
{
    static KXLauncherCtrl::FunctionLookup lookup = catalogueFunction;
    return lookup;
}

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

KXLauncherCtrl::AlertRunner &removeAlertRunner()
{
    static KXLauncherCtrl::AlertRunner runner = runRemoveAlert;
    return runner;
}

// NSPointInRect for y-up rectangles: the minimum edges belong to the rectangle, the maximum ones do not.
bool pointInRect(const QPointF &p, const QRectF &r)
{
    return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() && p.y() < r.top() + r.height();
}

qreal pulledIn(qreal value, qreal origin, qreal length)
{
    if (value < origin)
        return origin + 50;
    if (value > origin + length)
        return origin + length - 50;
    return value;
}

QRectF atOrigin(const QRectF &rect)
{
    return QRectF(QPointF(0, 0), rect.size());
}

const char *const kToggleImagePrefix[] = {"", "SMALLMENU_RIGHT", "SMALLMENU_LEFT", "SMALLMENU_BOTTOM", "SMALLMENU_TOP"};

platform::ViewNode *makeView(platform::ViewNode *parent, const QRectF &frame = QRectF())
{
    auto *view = new platform::ViewNode(frame);
    parent->addSubview(view);
    return view;
}

// Clears the field and deletes the animation once its end handler has returned.
void releaseAnimation(QPointer<platform::Animator> &field)
{
    if (platform::Animator *animation = std::exchange(field, nullptr))
        animation->deleteLater();
}

} // namespace

// ---- Seams ----

void KXLauncherCtrl::setFunctionLookup(FunctionLookup lookup)
{
    functionLookup() = lookup ? std::move(lookup) : FunctionLookup(catalogueFunction);
}

void KXLauncherCtrl::setRemoveAlertRunner(AlertRunner runner)
{
    removeAlertRunner() = runner ? std::move(runner) : AlertRunner(runRemoveAlert);
}

// ---- Class entry points ----

KXLauncherCtrl *KXLauncherCtrl::shareController()
{
    if (!s_sharedController) {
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
    if (!controller->m_window->isVisible())
        controller->loadWindowPosition();
    controller->m_window->makeKeyAndOrderFront();
    controller->m_window->repaint();
}

void KXLauncherCtrl::closeWindow()
{
    if (s_sharedController)
        s_sharedController->m_window->close();
}

bool KXLauncherCtrl::isShowWindow()
{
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

bool KXLauncherCtrl::isAbleAddButtonWithAppID(const QString &appID, const QString &funcID)
{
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
        if (!List::isStored(KXVerticalShortcutListPrefKey) || !List::isStored(KXHorizonalShortcutListPrefKey))
            return true;
        const QList<List::Entry> vertical = List::allStoredEntries(KXVerticalShortcutListPrefKey);
        const QList<List::Entry> horizonal = List::allStoredEntries(KXHorizonalShortcutListPrefKey);
        if (List::contains(vertical, appID, funcID) || List::contains(horizonal, appID, funcID))
            return false;
        verticalCount = vertical.size();
        horizonalCount = horizonal.size();
    }
    return List::hasRoom(verticalCount) || List::hasRoom(horizonalCount);
}

// ---- Life ----

KXLauncherCtrl::KXLauncherCtrl() = default;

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

KXNormalButton *KXLauncherCtrl::toggleButton(int direction) const
{
    switch (direction) {
    case 1:
        return m_rightToggleButton;
    case 2:
        return m_leftToggleButton;
    case 3:
        return m_bottomToggleButton;
    case 4:
        return m_topToggleButton;
    default:
        return nullptr;
    }
}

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
    m_horizonalDropView = new KXLauncherDropAreaView;
    content->addSubview(m_horizonalDropView);
    m_verticalDropView = new KXLauncherDropAreaView;
    content->addSubview(m_verticalDropView);
    m_horizonalBox = makeView(content);
    m_horizonalBackgroundView = makeView(m_horizonalBox);
    m_horizonalButtonBox = makeView(m_horizonalBox);
    m_verticalBox = makeView(content);
    m_verticalBackgroundView = makeView(m_verticalBox);
    m_verticalButtonBox = makeView(m_verticalBox);

    m_centerBox = makeView(content);
    m_centerBackGround = makeView(m_centerBox);
    m_centerDropView = new KXLauncherCenterAreaDropView;
    m_centerBox->addSubview(m_centerDropView);
    m_centerClearView = makeView(m_centerBox);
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
    m_centerButton->setTarget(this);
    m_centerButton->setIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_N.png")));
    m_centerButton->setAltIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_R.png")));
    m_centerButton->setPushIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("SMALLMENU_CENTER_C.png")));
    m_centerBox->addSubview(m_centerButton);
    m_translucentView = makeView(content);
    m_translucentView->setHidden(true);

    buildCenterMenu();
    awakeFromNib();
}

void KXLauncherCtrl::buildCenterMenu()
{
    // The centre menu of the window resource: menu window, settings, help, and the two shortcut items.
    m_centerButtonContextMenu = new QMenu;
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
}

void KXLauncherCtrl::awakeFromNib()
{
    KXStringUtility::localize(m_centerButtonContextMenu);

    const QRectF centerSquare = atOrigin(m_winModel->centerAreaFrame());
    const std::initializer_list<platform::ViewNode *> centerViews{m_centerBox, m_centerDropView, m_centerBackGround,
                                                                  m_translucentView};
    for (platform::ViewNode *view : centerViews)
        view->setFrame(centerSquare);
    m_centerClearView->setFrame(QRectF(15, 15, 82, 82));
    m_topToggleButton->setFrame(QRectF(27, 85, 58, 10));
    m_bottomToggleButton->setFrame(QRectF(27, 17, 58, 10));
    m_leftToggleButton->setFrame(QRectF(17, 27, 10, 58));
    m_rightToggleButton->setFrame(QRectF(85, 27, 10, 58));
    m_centerButton->setFrame(QRectF(31, 31, 50, 50));
    m_translucentView->setFrame(m_window->contentView()->bounds());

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
    m_horizonalDropView->setDelegate(this);
    m_horizonalDropView->setAxisType(1);
    m_verticalDropView->setDelegate(this);
    m_verticalDropView->setAxisType(2);

    // Strip moves through the animators take half a second.
    platform::Animator::Spec stripMove;
    stripMove.durationMs = 500;
    stripMove.curve = QEasingCurve(QEasingCurve::OutQuad);
    stripMove.didStop = [this](bool finished) { animationDidStop(nullptr, finished); };
    for (platform::ViewNode *box : {m_horizonalBox, m_verticalBox}) {
        // What a strip box holds follows its size while it grows and shrinks.
        for (platform::ViewNode *view : box->subviews())
            view->setAutoresizingMask(platform::ViewNode::WidthSizable | platform::ViewNode::HeightSizable);
        box->setAnimation(QStringLiteral("frameOrigin"), stripMove);
        box->setAnimation(QStringLiteral("frameSize"), stripMove);
    }
    m_horizonalBackgroundView->setHidden(true);
    m_verticalBackgroundView->setHidden(true);

    loadToggleDirection();
    // A strip that opens with the window shows its background (closed ones stay hidden).
    m_horizonalBackgroundView->setHidden(m_winModel->horizonalOpenDirection() == 0);
    m_verticalBackgroundView->setHidden(m_winModel->verticalOpenDirection() == 0);
    updateLocalData();

    platform::NotificationCenter::defaultCenter().addObserver(this, KXLocalDataDidUpdateNotification,
                                                              [this](const auto &) { updateLocalData(); });
    const auto watchScreen = [this](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &KXLauncherCtrl::moveWindowAtChangeScreen);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen *screen) {
        watchScreen(screen);
        moveWindowAtChangeScreen();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &KXLauncherCtrl::moveWindowAtChangeScreen,
            Qt::QueuedConnection);
}

// ---- Layout pipeline ----

void KXLauncherCtrl::updateUIWithAnimation(bool animate)
{
    updateButtonBox();
    updateToggleButton();
    updateNotify();
    updateBackground();
    updateWindow();
    updateDropArea();
    updateButtonPositionWithAnimation(animate);
}

void KXLauncherCtrl::updateButtonBox()
{
    m_horizonalButtonBox->setHidden(m_winModel->horizonalOpenDirection() == 0);
    m_verticalButtonBox->setHidden(m_winModel->verticalOpenDirection() == 0);
}

void KXLauncherCtrl::updateToggleButton()
{
    for (int direction : {4, 3, 1, 2}) {
        KXNormalButton *button = toggleButton(direction);
        button->setHidden(m_winModel->enableToggleButton(direction));
        button->setNeedsDisplay();
        const QString base = QString::fromLatin1(kToggleImagePrefix[direction])
                             + (m_winModel->isOpen(direction) ? QStringLiteral("_CLOSE") : QStringLiteral("_OPEN"));
        button->setIcon(KXNSImageCategory::skinImageNamed(base + QStringLiteral("_N.png")));
        button->setAltIcon(KXNSImageCategory::skinImageNamed(base + QStringLiteral("_R.png")));
        button->setPushIcon(KXNSImageCategory::skinImageNamed(base + QStringLiteral("_C.png")));
    }
}

void KXLauncherCtrl::updateNotify()
{
    if (KXRSSManager::isNeedNotify())
        changeRSSNotify(true);
}

void KXLauncherCtrl::updateBackground()
{
    m_centerBackGround->setImage(m_winModel->centerAreaBackgroundImage());
    m_horizonalBackgroundView->setImage(
        m_winModel->buttonAreaBackgroundImageAtButtonCount(int(m_winModel->horizonalLauncherButtons().size()), 1));
    m_verticalBackgroundView->setImage(
        m_winModel->buttonAreaBackgroundImageAtButtonCount(int(m_winModel->verticalLauncherButtons().size()), 2));
}

void KXLauncherCtrl::updateWindow()
{
    // The centre square stays where it is on the screen.
    const QRectF w = m_window->frame();
    const QRectF q = m_centerBox->frame();
    const QRectF a = m_winModel->centerAreaFrame();
    QRectF frame = m_winModel->windowFrame();
    frame.moveTo(w.x() + q.x() - a.x(), w.y() + q.y() - a.y());

    m_centerBox->setFrame(a);
    const QRectF h = m_winModel->horizonalAreaFrame();
    m_horizonalBox->setFrame(h);
    for (platform::ViewNode *view : {m_horizonalButtonBox, m_horizonalBackgroundView})
        view->setFrame(atOrigin(h));
    const QRectF v = m_winModel->verticalAreaFrame();
    m_verticalBox->setFrame(v);
    for (platform::ViewNode *view : {m_verticalButtonBox, m_verticalBackgroundView})
        view->setFrame(atOrigin(v));

    m_window->setFrame(frame, true, false);
    m_translucentView->setFrame(m_window->contentView()->bounds());
}

void KXLauncherCtrl::updateDropArea()
{
    const auto place = [](KXLauncherDropAreaView *drop, int openDirection, const QRectF &frame) {
        drop->setHidden(openDirection == 0);
        if (openDirection != 0) {
            drop->setFrame(frame);
            drop->setDirection(openDirection);
        }
    };
    place(m_horizonalDropView, m_winModel->horizonalOpenDirection(), m_winModel->horizonalDropAreaFrame());
    place(m_verticalDropView, m_winModel->verticalOpenDirection(), m_winModel->verticalDropAreaFrame());
    m_centerDropView->setHorizonalToggleDirection(m_winModel->horizonalToggleDirection());
    m_centerDropView->setVerticalToggleDirection(m_winModel->verticalToggleDirection());
}

void KXLauncherCtrl::updateButtonPositionWithAnimation(bool animate)
{
    const auto position = [animate](KXLauncherButton *button, platform::ViewNode *box, const QRectF &slot,
                                    unsigned mask) {
        if (!button->superview()) {
            box->addSubview(button);
            button->setFrame(slot);
        } else if (animate) {
            button->animator().setFrame(slot);
        } else {
            button->setFrame(slot);
        }
        button->setAutoresizingMask(mask);
        button->setMoveDirection(0);
        button->updateTrackingAreas();
    };
    const QList<KXLauncherButton *> horizonal = m_winModel->horizonalLauncherButtons();
    for (int i = 0; i < horizonal.size(); ++i)
        position(horizonal.at(i), m_horizonalButtonBox, m_winModel->horizonalLauncherButtonFrameAtIndex(i),
                 platform::ViewNode::MaxXMargin);
    const QList<KXLauncherButton *> vertical = m_winModel->verticalLauncherButtons();
    for (int i = 0; i < vertical.size(); ++i)
        position(vertical.at(i), m_verticalButtonBox, m_winModel->verticalLauncherButtonFrameAtIndex(i),
                 platform::ViewNode::MaxYMargin);
}

// ---- Catalogue rebuild ----

void KXLauncherCtrl::updateLocalData()
{
    clear();
    loadLauncherButton();
    updateUIWithAnimation(false);
}

void KXLauncherCtrl::disposeButton(KXLauncherButton *button)
{
    button->clearContextMenu();
    button->removeFromSuperview();
    // The button may be the sender of the action that removes it.
    button->deleteLater();
}

void KXLauncherCtrl::clear()
{
    for (QList<KXLauncherButton *> *list : {&m_winModel->verticalLauncherButtons(), &m_winModel->horizonalLauncherButtons()}) {
        for (KXLauncherButton *button : std::as_const(*list))
            disposeButton(button);
        list->clear();
    }
}

// ---- Placement ----

QPointF KXLauncherCtrl::midPointIntoScreen(const QRectF &rect, const QList<QRectF> &visibleFrames,
                                           const QRectF &windowScreen)
{
    const QPointF m(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    for (const QRectF &frame : visibleFrames) {
        if (pointInRect(m, frame))
            return m;
    }
    return QPointF(pulledIn(m.x(), windowScreen.x(), windowScreen.width()),
                   pulledIn(m.y(), windowScreen.y(), windowScreen.height()));
}

QPointF KXLauncherCtrl::midPointIntoScreenWithWindowRect(const QRectF &rect) const
{
    QList<QRectF> visibleFrames;
    for (QScreen *screen : platform::Screens::screens())
        visibleFrames.append(platform::Screens::visibleFrame(screen));
    const QRectF windowScreen = m_window->hasScreen() ? m_window->screenVisibleFrame()
                                                      : platform::Screens::visibleFrame(platform::Screens::mainScreen());
    return midPointIntoScreen(rect, visibleFrames, windowScreen);
}

void KXLauncherCtrl::moveWindowAtMidPoint(const QPointF &point)
{
    const QRectF frame = m_window->frame();
    m_window->setFrameOrigin(QPointF(point.x() - frame.width() / 2.0, point.y() - frame.height() / 2.0));
}

void KXLauncherCtrl::moveWindowAtChangeScreen()
{
    moveWindowAtMidPoint(midPointIntoScreenWithWindowRect(m_window->frame()));
}

std::optional<QRectF> KXLauncherCtrl::rectFromSavedFrameString(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    QList<double> values;
    for (auto it = number.globalMatch(text); it.hasNext() && values.size() < 4;) {
        bool ok = false;
        const double value = it.next().captured().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        values.append(value);
    }
    if (values.size() < 4)
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

void KXLauncherCtrl::loadWindowPosition()
{
    const QVariant saved = platform::UserDefaults::standardUserDefaults().objectForKey(KXResidentWindowFramePrefKey);
    if (saved.typeId() == QMetaType::QString) {
        // A frame that is not one (garbage text) is placed as when none was saved.
        if (const std::optional<QRectF> rect = rectFromSavedFrameString(saved.toString())) {
            moveWindowAtMidPoint(midPointIntoScreenWithWindowRect(*rect));
            return;
        }
    }
    const QRectF v = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    moveWindowAtMidPoint(QPointF(v.x() + v.width() - 50, v.y() + 50));
}

void KXLauncherCtrl::saveWindowPosition()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXResidentWindowFramePrefKey, m_window->stringWithSavedFrame());
    defaults.synchronize();
}

// ---- Strip sides and open states ----

void KXLauncherCtrl::loadToggleDirection()
{
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    const auto side = [&defaults](const QString &key, int first, int second, int fallback) {
        const QVariant value = defaults.objectForKey(key);
        if (!value.isValid())
            return fallback;
        const qint64 direction = defaults.integerForKey(key);
        return direction == first || direction == second ? int(direction) : fallback;
    };
    const int vertical = side(KXVerticalToggleDirectionPrefKey, 3, 4, 4);
    m_winModel->setVerticalToggleDirection(vertical);
    m_winModel->setIsOpen(false, 4);
    m_winModel->setIsOpen(false, 3);
    if (defaults.boolForKey(KXVerticalOpenPrefKey))
        m_winModel->setIsOpen(true, vertical);
    const int horizonal = side(KXHorizonalToggleDirectionPrefKey, 1, 2, 2);
    m_winModel->setHorizonalToggleDirection(horizonal);
    m_winModel->setIsOpen(false, 1);
    m_winModel->setIsOpen(false, 2);
    if (defaults.boolForKey(KXHorizonalOpenPrefKey))
        m_winModel->setIsOpen(true, horizonal);
}

void KXLauncherCtrl::saveToggleDirection()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(KXVerticalToggleDirectionPrefKey, m_winModel->verticalToggleDirection());
    defaults.setBool(KXVerticalOpenPrefKey, m_winModel->isOpenTop() || m_winModel->isOpenBottom());
    defaults.setInteger(KXHorizonalToggleDirectionPrefKey, m_winModel->horizonalToggleDirection());
    defaults.setBool(KXHorizonalOpenPrefKey, m_winModel->isOpenLeft() || m_winModel->isOpenRight());
    defaults.synchronize();
}

void KXLauncherCtrl::saveLauncherPreference()
{
    saveWindowPosition();
    saveLauncherButton();
    saveToggleDirection();
}

// ---- Start-up open timer and strips ----

void KXLauncherCtrl::startOpenTimer()
{
    stopOpenTimer();
    // All modes: the timer also fires while a start-up dialog runs modally.
    m_startupOpenTimer = platform::Timer::scheduledTimer(
        2.0, false, [](platform::Timer *) {
            if (s_sharedController)
                s_sharedController->openButtonAreaAtStartup();
        },
        this, platform::Timer::Mode::AllModes);
}

void KXLauncherCtrl::stopOpenTimer()
{
    if (m_startupOpenTimer)
        m_startupOpenTimer->invalidate();
    m_startupOpenTimer.clear();
}

void KXLauncherCtrl::openButtonAreaAtStartup()
{
    openButtonAreaWithAxisType(1);
    openButtonAreaWithAxisType(2);
}

void KXLauncherCtrl::openButtonAreaWithAxisType(int axis)
{
    if (axis != 1 && axis != 2)
        return;
    const int direction = axis == 1 ? m_winModel->horizonalToggleDirection() : m_winModel->verticalToggleDirection();
    if (!m_winModel->isOpen(direction))
        toggleButtonArea(direction);
}

void KXLauncherCtrl::toggleButtonArea(int direction)
{
    stopOpenTimer();
    if (direction < 1 || direction > 4)
        return;
    const bool horizonal = direction <= 2;
    platform::ViewNode *box = horizonal ? m_horizonalBox : m_verticalBox;
    platform::ViewNode *buttonBox = horizonal ? m_horizonalButtonBox : m_verticalButtonBox;
    platform::ViewNode *dropView = horizonal ? m_horizonalDropView : m_verticalDropView;
    platform::ViewNode *background = horizonal ? m_horizonalBackgroundView : m_verticalBackgroundView;
    const bool closing = m_winModel->isOpen(direction);
    QRectF from;
    QRectF to;
    if (closing) {
        // The buttons fade out while the box shrinks.
        (horizonal ? m_horizonalFadeAnimation : m_verticalFadeAnimation) =
            startViewAnimation([buttonBox](platform::Animator *a) { a->addFadeOut(buttonBox); });
        from = m_winModel->buttonAreaOpenFrame(direction);
        to = m_winModel->buttonAreaCloseFrame(direction);
        box->setFrame(from);
        m_winModel->setIsOpen(false, direction);
    } else {
        box->setHidden(false);
        from = m_winModel->buttonAreaCloseFrame(direction);
        to = m_winModel->buttonAreaOpenFrame(direction);
        m_winModel->setIsOpen(true, direction);
        buttonBox->setHidden(true);
        background->setHidden(false);
    }
    dropView->setHidden(true);
    (horizonal ? m_horizonalToggleAnimation : m_verticalToggleAnimation) =
        startViewAnimation([box, from, to](platform::Animator *a) { a->addFrame(box, from, to); });
    if (!closing)
        updateBackground();
    updateToggleButton();
}

bool KXLauncherCtrl::runAnimation() const
{
    return m_turnAnimation || m_horizonalToggleAnimation || m_verticalToggleAnimation || m_horizonalFadeAnimation
           || m_verticalFadeAnimation;
}

void KXLauncherCtrl::toggleUnlessOppositeOpen(int direction, int opposite)
{
    if (!m_winModel->isOpen(opposite) && !runAnimation())
        toggleButtonArea(direction);
}

void KXLauncherCtrl::toggleRightArea(QObject *)
{
    toggleUnlessOppositeOpen(1, 2);
}

void KXLauncherCtrl::toggleLeftArea(QObject *)
{
    toggleUnlessOppositeOpen(2, 1);
}

void KXLauncherCtrl::toggleTopArea(QObject *)
{
    toggleUnlessOppositeOpen(4, 3);
}

void KXLauncherCtrl::toggleBottomArea(QObject *)
{
    toggleUnlessOppositeOpen(3, 4);
}

// ---- Strip animations ----

platform::Animator *KXLauncherCtrl::startViewAnimation(const std::function<void(platform::Animator *)> &tracks)
{
    // Default duration and curve; the end comes back through the delegate messages.
    auto *animation = new platform::Animator(this);
    tracks(animation);
    animation->setEndHandler([this, animation](bool finished) {
        if (finished)
            animationDidEnd(animation);
        else
            animationDidStop(animation);
    });
    animation->start();
    return animation;
}

void KXLauncherCtrl::animationDidEnd(platform::Animator *animation)
{
    if (!animation)
        return;
    if (animation == m_horizonalFadeAnimation) {
        releaseAnimation(m_horizonalFadeAnimation);
        if (m_winModel->horizonalOpenDirection() != 0 && m_toggleBackHorizonalArea == 0)
            fitWindow();
    } else if (animation == m_verticalFadeAnimation) {
        releaseAnimation(m_verticalFadeAnimation);
        if (m_winModel->verticalOpenDirection() != 0 && m_toggleBackVerticalArea == 0)
            fitWindow();
    } else if (animation == m_horizonalToggleAnimation || animation == m_verticalToggleAnimation) {
        const bool horizonal = animation == m_horizonalToggleAnimation;
        platform::ViewNode *buttonBox = horizonal ? m_horizonalButtonBox : m_verticalButtonBox;
        const int openDirection = horizonal ? m_winModel->horizonalOpenDirection() : m_winModel->verticalOpenDirection();
        if (openDirection != 0) {
            buttonBox->setHidden(false);
            platform::Animator *fade = startViewAnimation([buttonBox](platform::Animator *a) { a->addFadeIn(buttonBox); });
            (horizonal ? m_horizonalFadeAnimation : m_verticalFadeAnimation) = fade;
            (horizonal ? m_horizonalDropView : m_verticalDropView)->setHidden(false);
        } else {
            (horizonal ? m_horizonalBackgroundView : m_verticalBackgroundView)->setHidden(true);
            updateBackground();
        }
        updateDropArea();
        releaseAnimation(horizonal ? m_horizonalToggleAnimation : m_verticalToggleAnimation);
    }
}

void KXLauncherCtrl::animationDidStop(platform::Animator *)
{
}

void KXLauncherCtrl::animationDidStop(platform::Animator *, bool)
{
    // Only a turn started by the screen fit ends the drag state here.
    if (!m_turnAnimation)
        return;
    m_turnAnimation = false;
    m_mainButtonDrag = false;
    showCenterAtRest();
    updateToggleButton();
    updateDropArea();
    deleteButtonFocus();
}

void KXLauncherCtrl::showCenterAtRest()
{
    m_translucentView->setHidden(true);
    m_centerClearView->setHidden(false);
    m_centerBackGround->setImage(m_winModel->centerAreaBackgroundImage());
}

// ---- Screen fit ----

int KXLauncherCtrl::screenFitAnswer(int direction, bool open, const QRectF &b, const QRectF &v)
{
    const qreal bRight = b.x() + b.width();
    const qreal bTop = b.y() + b.height();
    const qreal vRight = v.x() + v.width();
    const qreal vTop = v.y() + v.height();
    switch (direction) {
    case 1:
        if (!open || bRight <= vRight)
            return 0;
        return b.x() >= v.x() ? 1 : 2;
    case 2:
        if (!open || v.x() <= b.x())
            return 0;
        return bRight <= vRight ? 1 : 2;
    case 3:
        if (!open || v.y() <= b.y())
            return 0;
        return bTop <= vTop ? 1 : 2;
    case 4:
        if (!open || bTop <= vTop)
            return 0;
        return b.y() >= v.y() ? 1 : 2;
    default:
        return 0;
    }
}

int KXLauncherCtrl::fitScreenAction(int direction) const
{
    const QRectF border = m_winModel->turnDirectionBorderFrame().translated(m_window->frame().topLeft());
    const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    return screenFitAnswer(direction, m_winModel->isOpen(direction), border, visible);
}

void KXLauncherCtrl::fitWindow()
{
    QRectF w = m_window->frame();
    const QRectF v = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    const QRectF b = m_winModel->turnDirectionBorderFrame();
    bool turn = false;
    bool horizonalShift = false;
    bool verticalShift = false;
    const auto fit = [&](int direction, const std::function<void()> &shift) {
        switch (fitScreenAction(direction)) {
        case 1:
            turn = true;
            return false;
        case 2:
            shift();
            return true;
        default:
            return false;
        }
    };
    if (m_winModel->isOpenRight())
        horizonalShift = fit(1, [&] { w.moveLeft(v.x() + v.width() - (b.x() + b.width())); });
    else if (m_winModel->isOpenLeft())
        horizonalShift = fit(2, [&] { w.moveLeft(v.x() - b.x()); });
    if (m_winModel->isOpenTop())
        verticalShift = fit(4, [&] { w.moveTop(v.y() + v.height() - (b.y() + b.height())); });
    else if (m_winModel->isOpenBottom())
        verticalShift = fit(3, [&] { w.moveTop(v.y() - b.y()); });

    if (!horizonalShift && !verticalShift) {
        if (turn) {
            m_turnAnimation = true;
            launcherMainBttonDragged();
        }
        return;
    }
    // A shift moves the window only; a turn still needed waits for the next fit.
    m_window->setFrame(w, true, true);
}

// ---- Drag and drop ----

bool KXLauncherCtrl::isAbleReceiveDragEventWithAxis(int axis, platform::ViewNode *item)
{
    if (axis == 1 && (m_horizonalToggleAnimation || m_horizonalFadeAnimation))
        return false;
    if (axis == 2 && (m_verticalToggleAnimation || m_verticalFadeAnimation))
        return false;
    if (axis != 1 && axis != 2)
        return false;
    // A menu button whose function is a shortcut already is not added twice.
    const auto *function = dynamic_cast<KXFuncButton *>(item);
    if (function && !dynamic_cast<KXLauncherButton *>(item) && isExistWithAppID(function->appID(), function->funcID()))
        return false;
    const QList<KXLauncherButton *> &list = listOfAxis(axis);
    if (KXLauncherShortcutList::hasRoom(list.size()))
        return true;
    // A full strip takes only its own shortcuts.
    auto *button = dynamic_cast<KXLauncherButton *>(item);
    return button && list.contains(button);
}

bool KXLauncherCtrl::isNewItem(int axis, platform::ViewNode *item, const QString &type)
{
    if (type == KXMenuButtonType)
        return true;
    auto *button = dynamic_cast<KXLauncherButton *>(item);
    return type == KXLauncherButtonType && button && listOfAxis(axis == 1 ? 2 : 1).contains(button);
}

QRectF KXLauncherCtrl::slotFrame(int axis, int index) const
{
    return axis == 1 ? m_winModel->horizonalLauncherButtonFrameAtIndex(index)
                     : m_winModel->verticalLauncherButtonFrameAtIndex(index);
}

void KXLauncherCtrl::dropAreaDraggingEntered(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view)
{
    const int axis = view == m_horizonalDropView ? 1 : 2;
    const int open = axis == 1 ? m_winModel->horizonalOpenDirection() : m_winModel->verticalOpenDirection();
    const QList<KXLauncherButton *> &list = listOfAxis(axis);
    const int count = int(list.size());
    // The shortcuts stay at the centre side while the box changes size.
    const unsigned mask = axis == 1 ? m_winModel->horizonalButtonAutosizingMask() : m_winModel->verticalButtonAutosizingMask();
    for (KXLauncherButton *button : list)
        button->setAutoresizingMask(mask);

    QRectF boxFrame;
    QRectF dropFrame;
    QImage background;
    if (isNewItem(axis, item, type)) {
        boxFrame = m_winModel->buttonAreaAddButtonFrame(open);
        dropFrame = axis == 1 ? m_winModel->horizonalDropAreaAddFrame() : m_winModel->verticalDropAreaAddFrame();
        background = m_winModel->buttonAreaBackgroundImageAtButtonCount(count + 1, axis);
        m_dragButtonIndex = count;
    } else {
        boxFrame = m_winModel->buttonAreaOpenFrame(open);
        dropFrame = axis == 1 ? m_winModel->horizonalDropAreaFrame() : m_winModel->verticalDropAreaFrame();
        background = m_winModel->buttonAreaBackgroundImageAtButtonCount(count, axis);
        m_dragButtonIndex = int(list.indexOf(dynamic_cast<KXLauncherButton *>(item)));
    }
    view->setFrame(dropFrame);
    if (auto *button = dynamic_cast<KXFuncButton *>(item))
        button->removeButton(false);
    (axis == 1 ? m_horizonalBox : m_verticalBox)->setFrame(boxFrame);
    updateButtonPosition(true, axis);
    (axis == 1 ? m_horizonalBackgroundView : m_verticalBackgroundView)->setImage(background);
}

void KXLauncherCtrl::dropAreaDraggingUpdated(platform::ViewNode *, const QString &, KXLauncherDropAreaView *view)
{
    updateButtonPosition(false, view->axisType());
}

void KXLauncherCtrl::updateButtonPosition(bool force, int dropAreaType)
{
    if (dropAreaType != 1 && dropAreaType != 2)
        return;
    const bool horizonal = dropAreaType == 1;
    const int k = (horizonal ? m_horizonalDropView : m_verticalDropView)->cursorIndex();
    const int d = m_dragButtonIndex;
    const QList<KXLauncherButton *> list = listOfAxis(dropAreaType);
    for (int i = 0; i < list.size(); ++i) {
        if (i == d)
            continue;
        int slot = i;
        int mark = 0;
        if (i < d && i >= k) {
            slot = i + 1;
            mark = horizonal ? 1 : 4;
        } else if (i > d && i <= k) {
            slot = i - 1;
            mark = horizonal ? 2 : 3;
        }
        KXLauncherButton *button = list.at(i);
        if (force || button->moveDirection() != mark) {
            button->animator().setFrame(slotFrame(dropAreaType, slot));
            button->setMoveDirection(mark);
            button->setNeedsDisplay();
        }
    }
}

void KXLauncherCtrl::dropAreaDraggingExited(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view)
{
    const int axis = view == m_horizonalDropView ? 1 : 2;
    const int open = axis == 1 ? m_winModel->horizonalOpenDirection() : m_winModel->verticalOpenDirection();
    const QList<KXLauncherButton *> list = listOfAxis(axis);
    const int count = int(list.size());
    if (auto *button = dynamic_cast<KXFuncButton *>(item))
        button->removeButton(true);
    platform::ViewNode *box = axis == 1 ? m_horizonalBox : m_verticalBox;
    platform::ViewNode *background = axis == 1 ? m_horizonalBackgroundView : m_verticalBackgroundView;
    if (!isNewItem(axis, item, type)) {
        // The own shortcut left: the gap closes and the strip shrinks by its slot.
        box->setFrame(m_winModel->buttonAreaRemoveButtonFrame(open));
        view->setFrame(axis == 1 ? m_winModel->horizonalDropAreaRemoveFrame() : m_winModel->verticalDropAreaRemoveFrame());
        background->setImage(m_winModel->buttonAreaBackgroundImageAtButtonCount(qMax(count - 1, 0), axis));
        for (int i = 0; i < count; ++i) {
            if (i != m_dragButtonIndex)
                list.at(i)->animator().setFrame(slotFrame(axis, i > m_dragButtonIndex ? i - 1 : i));
        }
        return;
    }
    box->setFrame(m_winModel->buttonAreaOpenFrame(open));
    view->setFrame(axis == 1 ? m_winModel->horizonalDropAreaFrame() : m_winModel->verticalDropAreaFrame());
    background->setImage(m_winModel->buttonAreaBackgroundImageAtButtonCount(count, axis));
    for (int i = 0; i < count; ++i) {
        list.at(i)->animator().setFrame(slotFrame(axis, i));
        list.at(i)->setMoveDirection(0);
    }
}

void KXLauncherCtrl::performDragOperation(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view)
{
    dropAreaDraggingUpdated(item, type, view);
    const int axis = view == m_horizonalDropView ? 1 : 2;
    QList<KXLauncherButton *> &list = listOfAxis(axis);
    QList<KXLauncherButton *> &other = listOfAxis(axis == 1 ? 2 : 1);
    const int k = view->cursorIndex();
    auto *button = dynamic_cast<KXLauncherButton *>(item);
    if (type == KXMenuButtonType) {
        const auto *source = dynamic_cast<KXFuncButton *>(item);
        if (!source)
            return;
        const QVariantMap info{{QStringLiteral("icon"), source->icon()},
                               {QStringLiteral("appID"), source->appID()},
                               {QStringLiteral("funcID"), source->funcID()},
                               {QStringLiteral("toolTip"), source->buttonToolTip()}};
        addLauncherButton(info, view->axisType(), k);
    } else if (type == KXLauncherButtonType && button && other.contains(button)) {
        // The model keeps owning the shortcut while it changes strips.
        other.removeOne(button);
        button->removeFromSuperview();
        list.insert(qBound(0, k, int(list.size())), button);
    } else {
        // A move inside the strip; an item of neither list is not taken in.
        if (!button || !list.removeOne(button))
            return;
        const int index = qBound(0, k, int(list.size()));
        list.insert(index, button);
        button->setDrag(false);
        button->setFrameOrigin(slotFrame(axis, index).topLeft());
        saveLauncherPreference();
        return;
    }
    updateUIWithAnimation(true);
    saveLauncherPreference();
}

void KXLauncherCtrl::hitToggleArea(int direction)
{
    if (direction < 1 || direction > 4)
        return;
    const bool horizonal = direction <= 2;
    const int current = horizonal ? m_winModel->horizonalToggleDirection() : m_winModel->verticalToggleDirection();
    if (direction != current || m_winModel->isOpen(direction))
        return;
    switch (direction) {
    case 1:
        toggleRightArea(nullptr);
        break;
    case 2:
        toggleLeftArea(nullptr);
        break;
    case 3:
        toggleBottomArea(nullptr);
        break;
    default:
        toggleTopArea(nullptr);
        break;
    }
    (horizonal ? m_toggleBackHorizonalArea : m_toggleBackVerticalArea) = direction;
}

void KXLauncherCtrl::launcherButtonMouseUp()
{
    // A strip opened by hovering closes again; one whose opening was refused stays closed.
    for (int *side : {&m_toggleBackVerticalArea, &m_toggleBackHorizonalArea}) {
        if (*side != 0 && m_winModel->isOpen(*side))
            toggleButtonArea(*side);
        *side = 0;
    }
    saveLauncherPreference();
}

void KXLauncherCtrl::deleteLauncherButton(KXLauncherButton *button, const QImage &image, const QPointF &point,
                                          const QPointF &offset)
{
    if (!showRemoveShortCutMessage(0)) {
        // Back into its slot.
        updateUIWithAnimation(false);
        return;
    }
    // A puff where the mouse let go.
    platform::AnimationEffect::show(platform::AnimationEffect::Poof, point + offset, QSizeF(image.size()));
    removeLauncherButton(button);
    updateUIWithAnimation(true);
}

void KXLauncherCtrl::turnStrip(int from, int to)
{
    m_winModel->setIsOpen(false, from);
    m_winModel->setIsOpen(true, to);
    const bool horizonal = to <= 2;
    if (horizonal)
        m_winModel->setHorizonalToggleDirection(to);
    else
        m_winModel->setVerticalToggleDirection(to);
    (horizonal ? m_horizonalBox : m_verticalBox)->animator().setFrame(m_winModel->buttonAreaOpenFrame(to));
}

// ---- News mark ----

KXLauncherButton *KXLauncherCtrl::firstButton(const std::function<bool(KXLauncherButton *)> &match) const
{
    for (const QList<KXLauncherButton *> &list : {m_winModel->horizonalLauncherButtonList(), m_winModel->verticalLauncherButtonList()}) {
        for (KXLauncherButton *button : list) {
            if (match(button))
                return button;
        }
    }
    return nullptr;
}

void KXLauncherCtrl::changeRSSNotify(bool notify)
{
    KXLauncherButton *news = firstButton([](KXLauncherButton *button) {
        return button->appID() == KXSelfFunctionAppIDRSS && button->funcID() == KXSelfFunctionFuncIDRSS;
    });
    if (!news)
        return;
    news->setIsNotify(notify);
    news->setNeedsDisplay();
}

// ---- Shortcut lists ----

QList<KXLauncherButton *> &KXLauncherCtrl::listOfAxis(int axis)
{
    return axis == 1 ? m_winModel->horizonalLauncherButtons() : m_winModel->verticalLauncherButtons();
}

void KXLauncherCtrl::loadLauncherButton()
{
    const auto load = [this](const QString &key, int axis) {
        for (const KXLauncherShortcutList::Entry &entry : KXLauncherShortcutList::storedEntries(key)) {
            if (const std::optional<QVariantMap> info = buttonInfoWithAppID(entry.appID, entry.funcID))
                addLauncherButton(*info, axis);
        }
    };
    load(KXVerticalShortcutListPrefKey, 2);
    load(KXHorizonalShortcutListPrefKey, 1);
}

void KXLauncherCtrl::saveLauncherButton()
{
    KXLauncherShortcutList::save(m_winModel->horizonalLauncherButtons(), m_winModel->verticalLauncherButtons());
}

std::optional<QVariantMap> KXLauncherCtrl::buttonInfoWithAppID(const QString &appID, const QString &funcID) const
{
    if (appID.isEmpty() || funcID.isEmpty())
        return std::nullopt;
    const std::shared_ptr<KXAppFunction> function = functionLookup()(appID, funcID);
    if (!function)
        return std::nullopt;
    QVariantMap info{{QStringLiteral("appID"), appID}, {QStringLiteral("funcID"), funcID}};
    const QString iconPath = function->stateInfo() ? KXAppStateInfo::iconFilePath(function->stateInfo()->iconName())
                                                   : QString();
    const QImage icon = iconPath.isEmpty() ? QImage() : QImage(iconPath);
    if (icon.isNull())
        return info;
    const QString toolTip = function->display() ? function->display()->toolTip() : QString();
    info.insert(QStringLiteral("icon"), icon);
    info.insert(QStringLiteral("toolTip"), toolTip.isNull() ? QString(QLatin1String("")) : toolTip);
    return info;
}

void KXLauncherCtrl::addLauncherButton(const QVariantMap &info)
{
    int axis = 0;
    int farSide = 0;
    if (KXLauncherShortcutList::hasRoom(m_winModel->verticalLauncherButtons().size())) {
        axis = 2;
        farSide = 4;
    } else if (KXLauncherShortcutList::hasRoom(m_winModel->horizonalLauncherButtons().size())) {
        axis = 1;
        farSide = 1;
    } else {
        return;
    }
    const int toggleDirection = axis == 1 ? m_winModel->horizonalToggleDirection() : m_winModel->verticalToggleDirection();
    const int index = toggleDirection == farSide ? int(listOfAxis(axis).size()) : 0;
    addLauncherButton(info, axis, index);
    // Stored at once, so that a rebuild or a quit before the next save keeps it.
    saveLauncherButton();
    updateUIWithAnimation(false);
    openButtonAreaWithAxisType(axis);
}

void KXLauncherCtrl::addLauncherButton(const QVariantMap &info, int axis)
{
    addLauncherButton(info, axis, int(listOfAxis(axis).size()));
}

void KXLauncherCtrl::addLauncherButton(const QVariantMap &info, int axis, int index)
{
    QList<KXLauncherButton *> &list = listOfAxis(axis);
    if (index < 0 || index > list.size())
        return;
    auto *button = new KXLauncherButton(QRectF(), m_winModel);
    button->setIcon(info.value(QStringLiteral("icon")).value<QImage>());
    button->setAppID(info.value(QStringLiteral("appID")).toString());
    button->setFuncID(info.value(QStringLiteral("funcID")).toString());
    button->setTarget(this);
    const QString toolTip = info.value(QStringLiteral("toolTip")).toString();
    if (!toolTip.isEmpty())
        button->setButtonToolTip(toolTip);
    button->setAction(QByteArrayLiteral("launch"));
    button->setDelegate(this);
    button->registerContextMenu();
    list.insert(index, button);
    platform::Animator::Spec move;
    move.curve = QEasingCurve(QEasingCurve::OutQuad);
    button->setAnimation(QStringLiteral("frameOrigin"), move);
}

bool KXLauncherCtrl::isExistWithAppID(const QString &appID, const QString &funcID) const
{
    if (appID.isNull() || funcID.isNull())
        return false;
    return firstButton([&](KXLauncherButton *button) { return button->appID() == appID && button->funcID() == funcID; });
}

void KXLauncherCtrl::deleteLauncherButtonWithAppID(const QString &appID, const QString &funcID)
{
    if (showRemoveShortCutMessage(1)) {
        for (QList<KXLauncherButton *> *list : {&m_winModel->verticalLauncherButtons(), &m_winModel->horizonalLauncherButtons()}) {
            const QList<KXLauncherButton *> buttons = *list;
            for (KXLauncherButton *button : buttons) {
                if (button->appID() == appID && button->funcID() == funcID)
                    removeLauncherButton(button);
            }
        }
    }
    updateUIWithAnimation(false);
}

void KXLauncherCtrl::removeLauncherButton(KXLauncherButton *button)
{
    QList<KXLauncherButton *> &horizonal = m_winModel->horizonalLauncherButtons();
    QList<KXLauncherButton *> &vertical = m_winModel->verticalLauncherButtons();
    if (horizonal.removeOne(button) || vertical.removeOne(button)) {
        disposeButton(button);
        // Stored at once, so that a rebuild or a quit before the next save does not bring it back.
        saveLauncherButton();
    } else if (button && button->superview()) {
        button->removeFromSuperview();
    }
}

bool KXLauncherCtrl::showRemoveShortCutMessage(int kind)
{
    if (kind != 0 && kind != 1)
        return true;
    const QString key = kind == 0 ? KXShortcutDialogWasDisplayAtDropPrefKey : KXShortcutDialogWasDisplayAtMenuPrefKey;
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    if (defaults.objectForKey(key).isValid())
        return true;
    if (removeAlertRunner()() != 1000)
        return false;
    defaults.setBool(key, true);
    defaults.synchronize();
    return true;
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

void KXLauncherCtrl::launch(QObject *sender)
{
    const auto *button = dynamic_cast<KXFuncButton *>(sender);
    if (!button)
        return;
    KXLaunchManager::manager()->launchAppWithAppID(button->appID(), button->funcID(), QStringLiteral("KXLauncherButtonType"));
}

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

void KXLauncherCtrl::deleteButtonFocus()
{
    for (KXLauncherButton *button : m_winModel->horizonalLauncherButtonList())
        button->deleteFocusImmediately();
    for (KXLauncherButton *button : m_winModel->verticalLauncherButtonList())
        button->deleteFocusImmediately();
}

void KXLauncherCtrl::localize(QMenu *menu)
{
    if (!menu)
        return;
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("LOCAL")))
            action->setText(bundle.localizedString(action->text(), QString()));
        localize(action->menu());
    }
}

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
    if (!exists && full)
        return false;
    return !runAnimation();
}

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
    m_mainButtonDrag = true;
    const int horizonal = m_winModel->horizonalOpenDirection();
    const int vertical = m_winModel->verticalOpenDirection();
    if (horizonal == 0 && vertical == 0)
        return;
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
    if (!m_horizonalToggleAnimation) {
        if (m_winModel->isOpenRight() && fitScreenAction(1) == 1)
            turnStrip(1, 2);
        else if (m_winModel->isOpenLeft() && fitScreenAction(2) == 1)
            turnStrip(2, 1);
    }
    if (!m_verticalToggleAnimation) {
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
        showCenterAtRest();
        updateToggleButton();
        updateDropArea();
        fitWindow();
        m_mainButtonDrag = false;
    } else {
        pushCenterButton();
    }
    saveLauncherPreference();
}
