#pragma once

#include "Rss/KXRSSWinMdl.h"

#include "Platform/ActionTarget.h"
#include "Platform/WindowDelegate.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <array>
#include <memory>

class KXClearWindow;
class QScreen;
class KXNormalButton;
class KXRSSContentsButton;
class KXRSSTitleButton;

namespace platform {
class TextField;
class Window;
}

// The news window: four news entries a page (the channel's title and the item's date and title),
// page buttons and a close button. One controller exists from the first open until its window
// closes or an open fails.
class KXRSSWinCtrl : public QObject, public platform::ActionTarget, public platform::WindowDelegate
{
public:
    static constexpr double contentWidth = 640;
    static constexpr double contentHeight = 380;

    static KXRSSWinCtrl *shareController();
    // The controller while one exists; null otherwise.
    static KXRSSWinCtrl *existingController();
    static void openWindowAtScreenCenter(bool center);
    static void closeWindow();
    static bool isShowWindow();
    // The frame moved, where needed, to lie wholly in the screen's visible frame: a window the
    // program places beside the mouse or another window is never cut by the screen's edge.
    static QRectF frameWhollyOnScreen(const QRectF &frame, QScreen *screen);

    ~KXRSSWinCtrl() override;

    // Opens the window, connecting first when the news are due; false when it did not open.
    bool showRSSAtScreenCenter(bool center);
    void updateRSSWindow();
    void loadWindowPositionAtScreenCenter(bool center);
    void saveWindowPosition();
    void moveWindowAtChangeScreen();

    void pushRssSiteTitle(QObject *sender);
    void pushRssSiteContents(QObject *sender);
    void pushRssPrevPage();
    void pushRssNextPage();

    platform::Window *window() const;
    KXRSSWinMdl &rssWinMdl() { return m_rssWinMdl; }
    KXRSSTitleButton *titleButton(int slot) const { return m_rssTitleButtons.at(slot); }
    KXRSSContentsButton *contentsButton(int slot) const { return m_rssContentsButtons.at(slot); }
    KXNormalButton *prevPageButton() const { return m_rssPrevPageButton; }
    KXNormalButton *nextPageButton() const { return m_rssNextPageButton; }
    platform::TextField *pageField() const { return m_rssPageField; }

    bool performAction(const QByteArray &action, QObject *sender) override;
    void windowWillClose(platform::Window *window) override;

private:
    KXRSSWinCtrl();
    void loadWindow();
    // An alert with the informative text of a key, then the controller goes; always false.
    bool failOpen(const char *informativeKey);
    static void releaseController();

    std::unique_ptr<KXClearWindow> m_window;
    KXRSSWinMdl m_rssWinMdl;
    std::array<KXRSSTitleButton *, 4> m_rssTitleButtons{};
    std::array<KXRSSContentsButton *, 4> m_rssContentsButtons{};
    KXNormalButton *m_rssPrevPageButton = nullptr;
    KXNormalButton *m_rssNextPageButton = nullptr;
    KXNormalButton *m_rssCloseButton = nullptr;
    platform::TextField *m_rssPageField = nullptr;
    bool m_observingScreens = false;
};
