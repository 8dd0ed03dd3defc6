#pragma once

#include "Platform/ActionTarget.h"
#include "Platform/Animator.h"
#include "Launcher/KXLauncherButtonDelegate.h"
#include "Launcher/KXLauncherCenterAreaDropViewDelegate.h"
#include "Launcher/KXLauncherDefine.h"
#include "Launcher/KXLauncherDropAreaViewDelegate.h"
#include "Launcher/KXLauncherMainButtonDelegate.h"
#include "Platform/WindowDelegate.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KXAppFunction;
class KXClearWindow;
class KXLauncherCenterAreaDropView;
class KXLauncherDropAreaView;
class KXLauncherButton;
class KXLauncherMainButton;
class KXLauncherMdl;
class KXNormalButton;
class QMenu;

namespace platform {
class MenuItem;
class Timer;
class ViewNode;
class Window;
} // namespace platform

// The launcher window: the centre button, its context menu and the two shortcut strips. One
// controller exists while the window is open (shareController); it keeps the window's place, the
// strips' sides and open states and the shortcut lists in the user defaults.
class KXLauncherCtrl : public QObject,
                       public platform::ActionTarget,
                       public platform::WindowDelegate,
                       public KXLauncherButtonDelegate,
                       public KXLauncherMainButtonDelegate,
                       public KXLauncherDropAreaViewDelegate,
                       public KXLauncherCenterAreaDropViewDelegate
{
public:
    // Centre menu tags of the photo organiser's and Lumora's shortcut items.
    static constexpr int LaunchMainApplicationTag = 710;
    static constexpr int LaunchExhiboTag = 720;

    // The catalogue's function record of an application and function ID, or null.
    using FunctionLookup = std::function<std::shared_ptr<KXAppFunction>(const QString &appID, const QString &funcID)>;
    // Replaces where shortcuts find their functions; empty restores the data manager's catalogue.
    static void setFunctionLookup(FunctionLookup lookup);
    // The removal question; answers the alert's button (1000 the first). Replaceable for tests.
    using AlertRunner = std::function<int()>;
    static void setRemoveAlertRunner(AlertRunner runner);

    // ---- Class entry points ----
    static KXLauncherCtrl *shareController();
    // The controller when one exists, without creating one.
    static KXLauncherCtrl *existingController();
    static void openWindow();
    static void closeWindow();
    static bool isShowWindow();
    static QPointF centerPoint();
    static void startOpenTimerAtStartup();
    static void updateLocalDataView();
    static void savePreference();
    static void addRSSNotify();
    static void deleteRSSNotify();
    static bool isAbleAddButtonWithAppID(const QString &appID, const QString &funcID);

    ~KXLauncherCtrl() override;

    platform::Window *window() const;
    KXLauncherMdl *winModel() const { return m_winModel; }
    KXLauncherMainButton *centerButton() const { return m_centerButton; }
    QMenu *centerButtonContextMenu() const { return m_centerButtonContextMenu; }
    platform::ViewNode *horizonalButtonBox() const { return m_horizonal.buttonBox; }
    platform::ViewNode *verticalButtonBox() const { return m_vertical.buttonBox; }
    platform::ViewNode *centerBox() const { return m_centerBox; }
    KXNormalButton *toggleButton(int direction) const;
    bool isOpenTimerRunning() const { return !m_startupOpenTimer.isNull(); }
    bool turnAnimation() const { return m_turnAnimation; }
    void setTurnAnimation(bool running) { m_turnAnimation = running; }
    bool mainButtonDrag() const { return m_mainButtonDrag; }
    platform::ViewNode *horizonalBox() const { return m_horizonal.box; }
    platform::ViewNode *verticalBox() const { return m_vertical.box; }
    KXLauncherDropAreaView *horizonalDropView() const { return m_horizonal.dropView; }
    KXLauncherDropAreaView *verticalDropView() const { return m_vertical.dropView; }
    KXLauncherCenterAreaDropView *centerDropView() const { return m_centerDropView; }
    platform::ViewNode *horizonalBackgroundView() const { return m_horizonal.backgroundView; }
    platform::ViewNode *verticalBackgroundView() const { return m_vertical.backgroundView; }
    int dragButtonIndex() const { return m_dragButtonIndex; }
    int toggleBackHorizonalArea() const { return m_horizonal.toggleBackArea; }
    int toggleBackVerticalArea() const { return m_vertical.toggleBackArea; }
    platform::ViewNode *translucentView() const { return m_translucentView; }
    platform::ViewNode *centerClearView() const { return m_centerClearView; }
    platform::Animator *horizonalToggleAnimation() const { return m_horizonal.toggleAnimation; }
    platform::Animator *verticalToggleAnimation() const { return m_vertical.toggleAnimation; }
    platform::Animator *horizonalFadeAnimation() const { return m_horizonal.fadeAnimation; }
    platform::Animator *verticalFadeAnimation() const { return m_vertical.fadeAnimation; }

    // ---- Layout pipeline ----
    void updateUIWithAnimation(bool animate);
    void updateButtonBox();
    void updateToggleButton();
    void updateNotify();
    void updateBackground();
    void updateWindow();
    void updateDropArea();
    void updateButtonPositionWithAnimation(bool animate);

    // ---- Catalogue rebuild ----
    void updateLocalData();
    void clear();

    // ---- Placement ----
    void loadWindowPosition();
    void saveWindowPosition();
    QPointF midPointIntoScreenWithWindowRect(const QRectF &rect) const;
    // The placement rule on given rectangles: screens' visible frames and the visible frame of
    // the window's screen.
    static QPointF midPointIntoScreen(const QRectF &rect, const QList<QRectF> &visibleFrames, const QRectF &windowScreen);
    void moveWindowAtMidPoint(const QPointF &point);
    void moveWindowAtChangeScreen();
    // The rectangle of a saved-frame string (its first four numbers), none when the text does
    // not hold four finite numbers.
    static std::optional<QRectF> rectFromSavedFrameString(const QString &text);

    // ---- Strip sides and open states ----
    void loadToggleDirection();
    void saveToggleDirection();
    void saveLauncherPreference();

    // ---- Start-up open timer and strips ----
    void startOpenTimer();
    void stopOpenTimer();
    void openButtonAreaAtStartup();
    void openButtonAreaWithAxisType(int axis);
    void toggleButtonArea(int direction);
    bool runAnimation() const;
    void toggleRightArea(QObject *sender);
    void toggleLeftArea(QObject *sender);
    void toggleTopArea(QObject *sender);
    void toggleBottomArea(QObject *sender);

    // ---- Strip animations ----
    // View animations (open, close, fade) end here; a stopped one does nothing.
    void animationDidEnd(platform::Animator *animation);
    void animationDidStop(platform::Animator *animation);
    // The end of a strip box's frame animation (the animator of the box).
    void animationDidStopFinished(platform::Animator *animation, bool finished);

    // ---- Screen fit ----
    KXScreenFitAnswer fitScreenAction(int direction) const;
    // The rule of fitScreenAction on given rectangles: the border in screen coordinates and the
    // main screen's visible frame.
    static KXScreenFitAnswer screenFitAnswer(int direction, bool open, const QRectF &border, const QRectF &visible);
    void fitWindow();

    // ---- Drag and drop ----
    bool isAbleReceiveDragEventWithAxis(int axis, platform::ViewNode *item) override;
    void dropAreaDraggingEntered(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) override;
    void dropAreaDraggingUpdated(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) override;
    void dropAreaDraggingExited(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) override;
    void performDragOperation(platform::ViewNode *item, const QString &type, KXLauncherDropAreaView *view) override;
    // Opens the gap at the slot under the mouse; force moves every shortcut, else only those
    // whose move mark changes.
    void updateButtonPosition(bool force, int dropAreaType);
    void hitToggleArea(int direction) override;
    void launcherButtonMouseUp() override;
    void deleteLauncherButton(KXLauncherButton *button, const QImage &image, const QPointF &point,
                              const QPointF &offset) override;

    // ---- News mark ----
    void changeRSSNotify(bool notify);

    // ---- Shortcut lists ----
    void loadLauncherButton();
    void saveLauncherButton();
    std::optional<QVariantMap> buttonInfoWithAppID(const QString &appID, const QString &funcID) const;
    void addLauncherButton(const QVariantMap &info);
    void addLauncherButtonToAxis(const QVariantMap &info, int axis);
    void addLauncherButtonAtIndex(const QVariantMap &info, int axis, int index);
    bool isExistWithAppID(const QString &appID, const QString &funcID) const;
    void deleteLauncherButtonWithAppID(const QString &appID, const QString &funcID);
    void removeLauncherButton(KXLauncherButton *button);
    bool showRemoveShortCutMessage(int kind);

    // ---- Actions ----
    void pushCenterButton();
    void showLargeMenu();
    void showHelp();
    void showSettingWindow();
    void launch(QObject *sender);
    void addLaunchMainApplicationIcon();
    void addLaunchExhiboIcon();
    void selectLaunchMenuItem(QObject *sender);
    void selectRemoveButtonMenuItem(QObject *sender);
    void deleteButtonFocus();
    void localize(QMenu *menu);

    bool performAction(const QByteArray &action, QObject *sender) override;
    bool validateMenuItem(platform::MenuItem *item) override;

    void windowWillClose(platform::Window *window) override;
    void launcherMainBttonDragged() override;
    void launcherMainBttonUp() override;

private:
    KXLauncherCtrl();
    void initWindowCtrl();
    void awakeFromNib();
    void buildCenterMenu();
    void toggleShortcut(const QString &appID, const QString &funcID);
    QList<KXLauncherButton *> &listOfAxis(int axis);
    KXLauncherButton *firstButton(const std::function<bool(KXLauncherButton *)> &match) const;
    void disposeButton(KXLauncherButton *button);
    void toggleUnlessOppositeOpen(int direction, int opposite);
    platform::Animator *startViewAnimation(const std::function<void(platform::Animator *)> &tracks);
    void turnStrip(int from, int to);
    void showCenterAtRest();
    // The drag's item is new to the strip of the axis (a menu button, or a shortcut of the other strip).
    bool isNewItem(int axis, platform::ViewNode *item, const QString &type);
    QRectF slotFrame(int axis, int index) const;

    // One strip: its views, its running animations, and the side a drag opened by hovering (0 none),
    // closed again when the drag ends.
    struct Strip
    {
        platform::ViewNode *box = nullptr;
        platform::ViewNode *buttonBox = nullptr;
        KXLauncherDropAreaView *dropView = nullptr;
        platform::ViewNode *backgroundView = nullptr;
        QPointer<platform::Animator> toggleAnimation;
        QPointer<platform::Animator> fadeAnimation;
        int toggleBackArea = 0;
    };

    std::unique_ptr<KXClearWindow> m_window;
    KXLauncherMdl *m_winModel = nullptr;
    KXLauncherMainButton *m_centerButton = nullptr;
    QMenu *m_centerButtonContextMenu = nullptr;
    platform::ViewNode *m_centerBackGround = nullptr;
    platform::ViewNode *m_centerBox = nullptr;
    KXLauncherCenterAreaDropView *m_centerDropView = nullptr;
    platform::ViewNode *m_translucentView = nullptr;
    platform::ViewNode *m_centerClearView = nullptr;
    KXNormalButton *m_leftToggleButton = nullptr;
    KXNormalButton *m_topToggleButton = nullptr;
    KXNormalButton *m_bottomToggleButton = nullptr;
    KXNormalButton *m_rightToggleButton = nullptr;
    int m_dragButtonIndex = -1;
    bool m_mainButtonDrag = false;
    bool m_turnAnimation = false;
    QPointer<platform::Timer> m_startupOpenTimer;
    Strip m_horizonal;
    Strip m_vertical;
};
