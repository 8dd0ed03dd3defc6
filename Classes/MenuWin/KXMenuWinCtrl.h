#pragma once

#include "MenuWin/KXMenuButtonDelegate.h"
#include "Platform/ActionTarget.h"
#include "Platform/WindowDelegate.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>

class KXClearWindow;
class KXMenuButton;
class KXMenuListViewCtrl;
class KXMovableView;
class KXNormalButton;
class KXSelectDeviceButton;

namespace platform {
class TextField;
class ViewNode;
class Window;
} // namespace platform

// The menu window: up to five categories of the category master, one row each, the names of the
// selected printer and scanner, and the settings, help and close buttons. One controller exists
// while the window is open (shareController); closing saves the frame and releases it. The rows
// are rebuilt from the catalogue on every catalogue rebuild.
class KXMenuWinCtrl : public QObject,
                      public platform::ActionTarget,
                      public platform::WindowDelegate,
                      public KXMenuButtonDelegate
{
public:
    static constexpr int RowCount = 5;
    // The window's content size ("MenuWin").
    static constexpr qreal Width = 770;
    static constexpr qreal Height = 590;

    // ---- Class entry points ----
    static KXMenuWinCtrl *shareController();
    // The controller when one exists, without creating one.
    static KXMenuWinCtrl *existingController();
    // From the menu bar: opened centred unless a frame was saved.
    static void openWindow();
    // From the launcher: opened beside the launcher's centre unless a frame was saved.
    static void openWindowOnIcon();
    static void closeWindow();
    static bool isShowWindow();
    static void addRSSNotify();
    static void deleteRSSNotify();

    ~KXMenuWinCtrl() override;

    platform::Window *window() const;
    KXNormalButton *settingButton() const { return m_settingButton; }
    KXNormalButton *helpButton() const { return m_helpButton; }
    KXNormalButton *closeButton() const { return m_closeButton; }
    KXSelectDeviceButton *selectDeviceNameLeftButton() const { return m_selectDeviceNameLeftButton; }
    KXSelectDeviceButton *selectDeviceNameRightButton() const { return m_selectDeviceNameRightButton; }
    platform::ViewNode *selectDeviceNameButtonSeparator() const { return m_selectDeviceNameButtonSeparator; }
    // The window's texts by localisation key.
    QVariantMap localizeContent() const { return m_localizeContent; }
    QList<KXMenuListViewCtrl *> viewControllers() const { return m_viewControllers; }

    // ---- Rows from the catalogue ----
    void updateUI();
    void clear();
    void updateCategory();
    void updateButton();
    void updateNotify();
    void updateSelectDeviceNameButton();
    void changeRSSNotify(bool notify);

    // ---- Placement ----
    void loadWindowPositionAtCenter(bool center);
    void changeScreenParameters();

    // ---- Actions ----
    void launch(QObject *sender);
    void lunchAtMenuItem(QObject *sender);
    void addLaunchButton(QObject *sender);
    void openSetting();
    void showHelp();
    void closeWindowAction();

    bool isAbleDragMenuButton(KXMenuButton *button) override;
    void menuButtonShouldBeginDragging(KXMenuButton *button) override;
    void menuButtonMouseUp() override;
    bool performAction(const QByteArray &action, QObject *sender) override;
    bool validateMenuItem(platform::MenuItem *item) override;
    void windowWillClose(platform::Window *window) override;

private:
    KXMenuWinCtrl();
    void initWindowCtrl();
    void awakeFromNib();
    void watchScreens();
    // Fits a frame into the screens for the window's screen and moves the window to its origin.
    void moveToFittedOrigin(const QRectF &frame);

    std::unique_ptr<KXClearWindow> m_window;
    KXMovableView *m_backgroundView = nullptr;
    platform::TextField *m_titleField = nullptr;
    KXNormalButton *m_settingButton = nullptr;
    KXNormalButton *m_helpButton = nullptr;
    KXNormalButton *m_closeButton = nullptr;
    KXSelectDeviceButton *m_selectDeviceNameLeftButton = nullptr;
    KXSelectDeviceButton *m_selectDeviceNameRightButton = nullptr;
    platform::ViewNode *m_selectDeviceNameButtonSeparator = nullptr;
    QVariantMap m_localizeContent;
    QList<KXMenuListViewCtrl *> m_viewControllers;
};
