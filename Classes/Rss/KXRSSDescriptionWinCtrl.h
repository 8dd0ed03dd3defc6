#pragma once

#include "Platform/ActionTarget.h"
#include "Platform/WindowDelegate.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>

#include <functional>
#include <memory>

class KXRSSChannel;
class KXRSSDescriptionBrowser;
class KXRSSItem;
class QPushButton;

namespace platform {
class Window;
}

// The description window: a channel's or an item's HTML description and the go-to-site button.
// One controller lives for the process once made.
class KXRSSDescriptionWinCtrl : public QObject, public platform::ActionTarget, public platform::WindowDelegate
{
public:
    enum Mode { None = -1, Channel = 0, Item = 1 };
    static constexpr double contentWidth = 500;
    static constexpr double contentHeight = 320;

    static KXRSSDescriptionWinCtrl *sharedContoroller();
    ~KXRSSDescriptionWinCtrl() override;

    void setChannel(const std::shared_ptr<KXRSSChannel> &channel);
    void setItem(const std::shared_ptr<KXRSSItem> &item);
    // Shows the record's description beside the news window (its frame; null to centre).
    void showDescriptionWindow(const QRectF &newsFrame);
    void closeWindow();
    bool isVisible() const;
    void clickGoToSiteButton();
    // The premium news address of an item; invalid without a printer, residence or area.
    static QUrl redirectURLWithParam(const QString &param);
    // A link of a description: only http and https addresses go to the browser.
    static void openLink(const QUrl &url);
    // Where addresses go: the desktop's browser unless a test or the demo takes them.
    using URLOpener = std::function<bool(const QUrl &)>;
    static void setURLOpener(URLOpener opener);

    platform::Window *window() const { return m_window.get(); }
    KXRSSDescriptionBrowser *webView() const { return m_webView; }
    QPushButton *goToSiteButton() const { return m_goToSiteButton; }
    Mode descriptonMode() const { return m_descriptonMode; }

    bool performAction(const QByteArray &action, QObject *sender) override;
    void windowWillClose(platform::Window *window) override;

private:
    KXRSSDescriptionWinCtrl();
    void placeWindow(const QRectF &newsFrame);

    std::unique_ptr<platform::Window> m_window;
    KXRSSDescriptionBrowser *m_webView = nullptr;
    QPushButton *m_goToSiteButton = nullptr;
    Mode m_descriptonMode = None;
    std::shared_ptr<KXRSSChannel> m_channel;
    std::shared_ptr<KXRSSItem> m_item;
};
