/*
 * Runs the news window: it checks that there is news to show, fills four rows from the paged model
 * and opens a description window for a pushed title or item. Opening goes through
 * openWindowAtScreenCenter, which creates the shared controller on demand; a check that fails
 * releases that controller again. The buttons name their actions as text, which performAction maps
 * to methods, and the page buttons change the model first and then refill the rows through
 * updateRSSWindow. Closing saves the window's position and releases the controller, so the next
 * opening starts with a new one.
 */
#include "Rss/KXRSSWinCtrl.h"

#include "Define/KXDefine.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Launcher/KXLauncherCtrl.h"
#include "MainWin/KXClearWindow.h"
#include "MainWin/KXMovableView.h"
#include "MenuWin/KXMenuWinCtrl.h"
#include "Rss/KXRSSConnectWinCtrl.h"
#include "Rss/KXRSSContentsButton.h"
#include "Rss/KXRSSDescriptionWinCtrl.h"
#include "Rss/KXRSSItem.h"
#include "Rss/KXRSSManager.h"
#include "Rss/KXRSSTitleButton.h"
#include "SystemUtilities/KXNSImageCategory.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"
#include "Platform/TextAttributes.h"
#include "Platform/TextField.h"
#include "Platform/TextFieldCell.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// Created by shareController; releaseController clears it and schedules the deletion. It can be
// null at any time, so the static methods test it before use.
KXRSSWinCtrl *s_sharedController = nullptr;

// A changed printer or scanner closes the news window (its news were for the old device).
const bool closeHandlerInstalled = [] {
    // This runs during static initialization, when no controller exists yet. The handler may also
    // fire with no news window open; closeWindow then does nothing.
    KXInstallDriverInfo::setNewsWindowCloseHandler([] { KXRSSWinCtrl::closeWindow(); });
    return true;
}();

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

// The window's panel with its heading; dragging it moves the window.
class PanelView : public KXMovableView
{
public:
    using KXMovableView::KXMovableView;

    void drawRect(QPainter &painter, const QRectF &) override
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(panel, QColor(32, 35, 40, 245));
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
        painter.drawPath(panel);
        painter.restore();
        platform::TextAttributes heading;
        heading.font = platform::TextAttributes::systemFont(15);
        heading.font.setBold(true);
        heading.alignment = platform::TextAttributes::Left;
        heading.foregroundColor = QColor(Qt::white);
        // y counts upwards, so a heading 24 high placed at height - 40 has its top 16 below the
        // panel's upper edge.
        heading.draw(painter, localized("LOCAL0500"), QRectF(20, bounds().height() - 40, 400, 24));
    }
};

// The action text must be one that performAction knows, since that is where the target turns it
// into a call. The caller has to add the returned button to a view.
KXNormalButton *skinButton(const QString &element, const QRectF &frame, const QByteArray &action, QObject *target)
{
    auto *button = new KXNormalButton(frame);
    button->setIcon(KXNSImageCategory::skinImageNamed(element + QStringLiteral("_N.png")));
    button->setAltIcon(KXNSImageCategory::skinImageNamed(element + QStringLiteral("_R.png")));
    button->setPushIcon(KXNSImageCategory::skinImageNamed(element + QStringLiteral("_C.png")));
    button->setIconFrame(button->bounds());
    button->setTarget(target);
    button->setAction(action);
    return button;
}

} // namespace

KXRSSWinCtrl *KXRSSWinCtrl::shareController()
{
    if (!s_sharedController)
        s_sharedController = new KXRSSWinCtrl;
    return s_sharedController;
}

KXRSSWinCtrl *KXRSSWinCtrl::existingController()
{
    return s_sharedController;
}

void KXRSSWinCtrl::openWindowAtScreenCenter(bool center)
{
    shareController()->showRSSAtScreenCenter(center);
}

void KXRSSWinCtrl::closeWindow()
{
    // The controller is the window's delegate, so closing leads to windowWillClose, which saves
    // the position and releases the controller.
    if (s_sharedController)
        s_sharedController->m_window->close();
}

bool KXRSSWinCtrl::isShowWindow()
{
    return s_sharedController && s_sharedController->m_window->isVisible();
}

void KXRSSWinCtrl::releaseController()
{
    if (KXRSSWinCtrl *controller = s_sharedController) {
        // The pointer is cleared before the deletion is scheduled, so a new opening gets a fresh
        // controller at once. Deletion is deferred because the callers include this controller's
        // own methods, which still have to return, and the closing callback of the window it owns.
        s_sharedController = nullptr;
        controller->deleteLater();
    }
}

KXRSSWinCtrl::KXRSSWinCtrl()
    : m_rssWinMdl(KXRSSManager::sharedManager())
{
    loadWindow();
}

KXRSSWinCtrl::~KXRSSWinCtrl()
{
    // After releaseController a newer controller may already be shared; the test keeps the late
    // destruction of the old one from clearing the newer pointer.
    if (s_sharedController == this)
        s_sharedController = nullptr;
}

platform::Window *KXRSSWinCtrl::window() const
{
    return m_window.get();
}

void KXRSSWinCtrl::loadWindow()
{
    m_window = std::make_unique<KXClearWindow>(QRectF(0, 0, contentWidth, contentHeight), platform::Window::Borderless,
                                               platform::Window::Buffered, false);
    m_window->setObjectName(QStringLiteral("RSSWin"));
    m_window->setWindowTitle(localized("LOCAL0500"));
    m_window->setDelegate(this);
    platform::ViewNode *content = m_window->contentView();
    auto *panel = new PanelView(QRectF(0, 0, contentWidth, contentHeight));
    content->addSubview(panel);

    m_rssCloseButton = skinButton(QStringLiteral("EXHIBO_CLOSE"), QRectF(contentWidth - 34, contentHeight - 34, 20, 20),
                                  "closeWindow:", this);
    content->addSubview(m_rssCloseButton);
    for (int slot = 0; slot < 4; ++slot) {
        // The top row's upper edge is 60 below the window's top. Each further row lies 66 lower,
        // which leaves a gap of 2 between rows 64 high; slot 3 thus starts at contentHeight - 322.
        const double y = contentHeight - 60 - 64 - slot * 66;
        m_rssTitleButtons[slot] = new KXRSSTitleButton(QRectF(15, y, 120, 64));
        m_rssTitleButtons[slot]->setTarget(this);
        m_rssTitleButtons[slot]->setAction("pushRssSiteTitle:");
        m_rssContentsButtons[slot] = new KXRSSContentsButton(QRectF(140, y, 485, 64));
        m_rssContentsButtons[slot]->setTarget(this);
        m_rssContentsButtons[slot]->setAction("pushRssSiteContents:");
        content->addSubview(m_rssTitleButtons[slot]);
        content->addSubview(m_rssContentsButtons[slot]);
    }
    // The page controls are laid out around the middle: the previous button spans -70 to -50, the
    // page text -45 to 45 and the next button 50 to 70, with gaps of 5.
    m_rssPrevPageButton = skinButton(QStringLiteral("UPDATE_PREV"), QRectF(contentWidth / 2 - 70, 18, 20, 20),
                                     "pushRssPrevPage:", this);
    m_rssNextPageButton = skinButton(QStringLiteral("UPDATE_NEXT"), QRectF(contentWidth / 2 + 50, 18, 20, 20),
                                     "pushRssNextPage:", this);
    content->addSubview(m_rssPrevPageButton);
    content->addSubview(m_rssNextPageButton);
    m_rssPageField = new platform::TextField(QRectF(contentWidth / 2 - 45, 16, 90, 22));
    platform::TextAttributes pageText;
    pageText.font = platform::TextAttributes::systemFont(12);
    pageText.alignment = platform::TextAttributes::Center;
    pageText.foregroundColor = QColor(Qt::white);
    m_rssPageField->cell()->setAttributes(pageText);
    content->addSubview(m_rssPageField);
    m_window->center();
}

// Shows the reason, gives up the controller and returns false, so a check can end the opening with
// a single return. The inner block ends the modal session and destroys the alert before the
// controller is released.
bool KXRSSWinCtrl::failOpen(const char *informativeKey)
{
    {
        QMessageBox alert;
        alert.setObjectName(QStringLiteral("RSSAlert"));
        alert.setIcon(QMessageBox::Information);
        alert.setText(localized("LOCAL200_Com_Name2"));
        alert.setInformativeText(localized(informativeKey));
        alert.addButton(localized("LOCAL200_Com_OK"), QMessageBox::AcceptRole);
        platform::ModalSession session;
        alert.exec();
    }
    releaseController();
    return false;
}

bool KXRSSWinCtrl::showRSSAtScreenCenter(bool center)
{
    // A window already on screen only comes to the front: its page and news stay as they are, and
    // none of the checks below run.
    if (m_window->isVisible()) {
        m_window->makeKeyAndOrderFront();
        return true;
    }
    KXRSSManager *manager = KXRSSManager::sharedManager();
    // An automatic run in its site phase is still fetching feeds, so the opening stops here,
    // before the new-news marks are taken down.
    if (manager->isAutoDownload())
        return failOpen("LOCAL0561");
    // The marks go as soon as the user asks for the news, even when a later check keeps the window
    // from opening.
    manager->updateRssInfoIconDisp(false);
    KXLauncherCtrl::deleteRSSNotify();
    KXMenuWinCtrl::deleteRSSNotify();
    m_rssWinMdl.setNowPage(1);
    if (KXRSSManager::isNeedConnectRSS()) {
        KXRSSConnectWinCtrl connect;
        connect.showRSSConnectDialog();
        // Cancelling or a failed authorization ends the opening without an alert. Any other
        // outcome goes on to the checks below, so news already in the cache can still be shown.
        if (connect.isCancel() || connect.authorizaitonError()) {
            releaseController();
            return false;
        }
    }
    if (KXRSSManager::isChangeRSSSetting())
        return failOpen("LOCAL0411");
    // The model has to be read from the cache before items() is tested and before updateRSSWindow
    // looks up items and sites.
    manager->read();
    if (manager->items().isEmpty())
        return failOpen("LOCAL0411");
    manager->updateRssInfoPubDate();
    updateRSSWindow();
    // The position is set while the window is still hidden; on a visible window this call would
    // only refit the present frame and ignore the saved one.
    loadWindowPositionAtScreenCenter(center);
    m_window->makeKeyAndOrderFront();
    // Connecting once per controller keeps a screen change from moving the window several times.
    if (!m_observingScreens) {
        m_observingScreens = true;
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { moveWindowAtChangeScreen(); });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { moveWindowAtChangeScreen(); });
        for (QScreen *screen : QGuiApplication::screens())
            QObject::connect(screen, &QScreen::availableGeometryChanged, this, [this] { moveWindowAtChangeScreen(); });
    }
    return true;
}

void KXRSSWinCtrl::updateRSSWindow()
{
    KXRSSManager *manager = KXRSSManager::sharedManager();
    // Pages count from 1 and items from 0: with four items on a page, page 3 starts at index 8.
    const int first = (m_rssWinMdl.nowPage() - 1) * m_rssWinMdl.itemCountOfOnePage();
    for (int slot = 0; slot < 4; ++slot) {
        const std::shared_ptr<KXRSSItem> item = m_rssWinMdl.rssItemAtIndex(first + slot);
        std::shared_ptr<KXRSSChannel> channel;
        if (item) {
            // An item carries only its provider and site number, so the channel for the title
            // button is looked up through the manager. Without a matching site the row still
            // appears, with an empty title.
            if (const auto site = manager->siteInfoWithProvider(item->providerType(), item->siteID()))
                channel = site->channel();
        }
        m_rssTitleButtons[slot]->setChannel(item ? channel : nullptr);
        m_rssContentsButtons[slot]->setItem(item);
        m_rssTitleButtons[slot]->setHidden(!item);
        m_rssContentsButtons[slot]->setHidden(!item);
    }
    // With a single page all three page controls are hidden; otherwise each arrow shows only when
    // there is a page on its side.
    const bool pages = m_rssWinMdl.hasPages();
    m_rssPrevPageButton->setHidden(!pages || !m_rssWinMdl.hasPrevPage());
    m_rssNextPageButton->setHidden(!pages || !m_rssWinMdl.hasNextPage());
    m_rssPageField->setHidden(!pages);
    if (pages)
        m_rssPageField->setStringValue(m_rssWinMdl.pageString());
    m_window->contentView()->setNeedsDisplay();
}

void KXRSSWinCtrl::loadWindowPositionAtScreenCenter(bool center)
{
    if (m_window->isVisible()) {
        m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(m_window->frame(), m_window->screen()), true);
        return;
    }
    const QVariant saved = platform::UserDefaults::standardUserDefaults().objectForKey(KXRSSWindowFramePrefKey);
    // A missing value or one of another type counts as no saved frame, and the window is then
    // placed by the center argument.
    const std::optional<QRectF> savedFrame = saved.typeId() == QMetaType::QString
                                                 ? KXLauncherCtrl::rectFromSavedFrameString(saved.toString())
                                                 : std::nullopt;
    if (savedFrame) {
        // Only the saved corner is used. The size comes from the present window, so a frame saved
        // with another size cannot stretch the fixed layout.
        const QRectF frame(savedFrame->topLeft(), m_window->frame().size());
        m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(frame, m_window->screen()), true);
        return;
    }
    m_window->center();
    if (center)
        return;
    QRectF frame = m_window->frame();
    // The cursor comes in Qt coordinates, with y downwards, and is converted before use in the
    // window's upward ones. The screen lookup below stays in Qt coordinates and needs the raw
    // position.
    frame.moveCenter(platform::Screens::fromQt(QPointF(QCursor::pos())));
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    m_window->setFrame(frameWhollyOnScreen(frame, screen ? screen : m_window->screen()), true);
}

// Moves the frame without resizing it. On a visible area from 0 to 1000 across, a frame 640 wide
// at x 700 moves to 360. On one 800 high, a frame 900 high gets y -100, so its top meets the
// area's top and the excess hangs below. Without any screen the frame comes back unchanged.
QRectF KXRSSWinCtrl::frameWhollyOnScreen(const QRectF &frame, QScreen *screen)
{
    if (!screen)
        screen = platform::Screens::mainScreen();
    if (!screen)
        return frame;
    const QRectF visible = platform::Screens::visibleFrame(screen);
    // The left and the top edge win on a frame larger than the screen (y counts upwards).
    const qreal x = qMax(visible.x(), qMin(frame.x(), visible.x() + visible.width() - frame.width()));
    const qreal y = qMin(visible.y() + visible.height() - frame.height(), qMax(frame.y(), visible.y()));
    return QRectF(QPointF(x, y), frame.size());
}

void KXRSSWinCtrl::saveWindowPosition()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The text written here is what the next opening parses with rectFromSavedFrameString.
    defaults.setObject(KXRSSWindowFramePrefKey, m_window->stringWithSavedFrame());
    defaults.synchronize();
}

void KXRSSWinCtrl::moveWindowAtChangeScreen()
{
    if (m_window->isVisible())
        m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(m_window->frame(), m_window->screen()), true);
}

// The position is saved while the window still exists. The description window is closed too, since
// it shows details of news picked here.
void KXRSSWinCtrl::windowWillClose(platform::Window *)
{
    KXRSSDescriptionWinCtrl *description = KXRSSDescriptionWinCtrl::sharedContoroller();
    if (description->isVisible())
        description->closeWindow();
    saveWindowPosition();
    // The controller lives on until its deferred deletion, so the application's screen signals are
    // cut now.
    QObject::disconnect(qGuiApp, nullptr, this, nullptr);
    releaseController();
}

void KXRSSWinCtrl::pushRssSiteTitle(QObject *sender)
{
    auto *button = dynamic_cast<KXRSSTitleButton *>(sender);
    // A channel without a description has nothing to show, so the push is ignored.
    if (!button || !button->channel() || button->channel()->rssDescription().isEmpty())
        return;
    KXRSSDescriptionWinCtrl *description = KXRSSDescriptionWinCtrl::sharedContoroller();
    description->setChannel(button->channel());
    description->showDescriptionWindow(m_window->frame());
}

void KXRSSWinCtrl::pushRssSiteContents(QObject *sender)
{
    auto *button = dynamic_cast<KXRSSContentsButton *>(sender);
    if (!button || !button->item() || button->item()->rssDescription().isEmpty())
        return;
    KXRSSDescriptionWinCtrl *description = KXRSSDescriptionWinCtrl::sharedContoroller();
    // The content is set before the window is shown; the news window's frame is passed along for
    // the showing.
    description->setItem(button->item());
    description->showDescriptionWindow(m_window->frame());
}

void KXRSSWinCtrl::pushRssPrevPage()
{
    m_rssWinMdl.decrementPage();
    updateRSSWindow();
}

void KXRSSWinCtrl::pushRssNextPage()
{
    m_rssWinMdl.incrementPage();
    updateRSSWindow();
}

// Names must match the texts given to setAction in loadWindow, colon included. False tells the
// caller that the action is not one of this window's.
bool KXRSSWinCtrl::performAction(const QByteArray &action, QObject *sender)
{
    if (action == "pushRssSiteTitle:")
        pushRssSiteTitle(sender);
    else if (action == "pushRssSiteContents:")
        pushRssSiteContents(sender);
    else if (action == "pushRssPrevPage:")
        pushRssPrevPage();
    else if (action == "pushRssNextPage:")
        pushRssNextPage();
    else if (action == "closeWindow:")
        m_window->close();
    else
        return false;
    return true;
}
