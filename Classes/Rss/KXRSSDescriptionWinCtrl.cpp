/*
 * Shows the description of one feed channel or item in a single shared window and opens the site
 * or premium page behind it. A caller sets the record with setChannel or setItem and then calls
 * showDescriptionWindow, which places a hidden window, sets the button and loads the HTML. Links
 * clicked in the text and plain site links meet in openLink, while premium records go to the photo
 * organiser, or to its installation when it is missing. Closing clears the text and stores the
 * window's top-left corner, which the next opening reads back.
 */
#include "Rss/KXRSSDescriptionWinCtrl.h"

#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Region/KXUserSettingManager.h"
#include "Rss/KXRSSChannel.h"
#include "Rss/KXRSSDescriptionBrowser.h"
#include "Rss/KXRSSItem.h"
#include "Rss/KXRSSWinCtrl.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Bundle.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"
#include "Platform/WidgetNode.h"
#include "Platform/Window.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXRedirectURL.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>

namespace {

KXRSSDescriptionWinCtrl::URLOpener &urlOpener()
{
    // A function-local static is built on first use, so setURLOpener works whatever the order of
    // static initialisation.
    static KXRSSDescriptionWinCtrl::URLOpener opener;
    return opener;
}

QString pointString(const QPointF &point)
{
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y());
}

std::optional<QPointF> pointFromString(const QString &text)
{
    // Accepts what pointString writes, such as {120, 640.5}; other text gives nullopt, and
    // placeWindow then chooses a position itself.
    static const QRegularExpression pattern(QStringLiteral("^\\{\\s*(-?\\d+(?:\\.\\d+)?)\\s*,\\s*(-?\\d+(?:\\.\\d+)?)\\s*\\}$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

KXRSSDescriptionWinCtrl *KXRSSDescriptionWinCtrl::sharedContoroller()
{
    static KXRSSDescriptionWinCtrl *controller = new KXRSSDescriptionWinCtrl; // lives for the process
    return controller;
}

KXRSSDescriptionWinCtrl::KXRSSDescriptionWinCtrl()
    : m_window(std::make_unique<platform::Window>(QRectF(0, 0, contentWidth, contentHeight),
                                                  platform::Window::Titled | platform::Window::Closable,
                                                  platform::Window::Buffered, false))
{
    m_window->setObjectName(QStringLiteral("DescriptionWin"));
    m_window->setWindowTitle(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL0500")));
    m_window->setBackgroundColor(QColor(38, 41, 46));
    m_window->setDelegate(this);

    m_webView = new KXRSSDescriptionBrowser;
    m_webView->linkHandler = [](const QUrl &url) { openLink(url); };
    // The text view starts at y 44; the button takes y 8 to 36 in the strip left free.
    m_window->contentView()->addSubview(new platform::WidgetNode(m_webView, QRectF(0, 44, contentWidth, contentHeight - 44)));

    m_goToSiteButton = new QPushButton(platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL0510")));
    m_goToSiteButton->setObjectName(QStringLiteral("goToSiteButton"));
    QObject::connect(m_goToSiteButton, &QPushButton::clicked, this, [this] { clickGoToSiteButton(); });
    m_window->contentView()->addSubview(new platform::WidgetNode(m_goToSiteButton, QRectF(contentWidth - 150, 8, 140, 28)));
}

KXRSSDescriptionWinCtrl::~KXRSSDescriptionWinCtrl() = default;

// Lets go of any item, so only one record is held. An open window keeps its old text until
// showDescriptionWindow is called again, though the site button already acts on the new record.
void KXRSSDescriptionWinCtrl::setChannel(const std::shared_ptr<KXRSSChannel> &channel)
{
    m_descriptonMode = Channel;
    m_channel = channel;
    m_item.reset();
}

void KXRSSDescriptionWinCtrl::setItem(const std::shared_ptr<KXRSSItem> &item)
{
    m_descriptonMode = Item;
    m_item = item;
    m_channel.reset();
}

bool KXRSSDescriptionWinCtrl::isVisible() const
{
    return m_window->isVisible();
}

void KXRSSDescriptionWinCtrl::showDescriptionWindow(const QRectF &newsFrame)
{
    // A window already open stays where the user put it.
    if (!m_window->isVisible())
        placeWindow(newsFrame);
    QString link;
    QString providerType;
    QString description;
    if (m_descriptonMode == Channel && m_channel) {
        link = m_channel->link();
        providerType = m_channel->providerType();
        description = m_channel->rssDescription();
    } else if (m_descriptonMode == Item && m_item) {
        link = m_item->link();
        providerType = m_item->providerType();
        description = m_item->rssDescription();
    }
    // Only an ETC record without a link disables the button; a premium record needs none, as
    // clickGoToSiteButton finds its target another way.
    m_goToSiteButton->setEnabled(!link.isEmpty() || providerType != KXRSSRedirectContentsNameOfETC);
    m_window->makeKeyAndOrderFront();
    m_webView->setHtml(description);
}

void KXRSSDescriptionWinCtrl::placeWindow(const QRectF &newsFrame)
{
    QRectF frame(QPointF(0, 0), m_window->frame().size());
    const QVariant saved = platform::UserDefaults::standardUserDefaults().objectForKey(KXRSSDescriptionPointPrefKey);
    const std::optional<QPointF> topLeft = saved.typeId() == QMetaType::QString ? pointFromString(saved.toString())
                                                                                 : std::nullopt;
    if (topLeft) {
        // y grows upwards here, so the rectangle's y is the window's bottom edge: a saved top of
        // 700 and a height of 340 give 360.
        frame.moveTopLeft(QPointF(topLeft->x(), topLeft->y() - frame.height()));
    } else if (newsFrame.isNull()) {
        m_window->center();
        frame = m_window->frame();
    } else {
        // Centred on the news window, then moved 150 to the right: news x 200 and width 700 with a
        // window 500 wide give 200 + 100 + 150 = 450.
        frame.moveTopLeft(QPointF(newsFrame.x() + (newsFrame.width() - frame.width()) / 2 + 150,
                                  newsFrame.y() + (newsFrame.height() - frame.height()) / 2));
        // Beside a news window near the screen's edge it would be cut, its buttons out of reach.
        const QPointF newsCentre = platform::Screens::toQt(newsFrame.center());
        frame = KXRSSWinCtrl::frameWhollyOnScreen(frame, QGuiApplication::screenAt(newsCentre.toPoint()));
    }
    // Applies to a saved point too, which may lie on a screen that is no longer connected.
    m_window->setFrame(KXSystemUtility::fitFrameIntoScreen(frame, m_window->screen()), true);
}

void KXRSSDescriptionWinCtrl::closeWindow()
{
    if (m_window->isVisible())
        m_window->close();
}

void KXRSSDescriptionWinCtrl::windowWillClose(platform::Window *)
{
    m_webView->setHtml(QString());
    const QRectF frame = m_window->frame();
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Stores the top edge, y plus height, rather than y; placeWindow takes the height off again,
    // so the corner stays put even if the frame's height changes.
    defaults.setObject(KXRSSDescriptionPointPrefKey, pointString(QPointF(frame.x(), frame.y() + frame.height())));
    defaults.synchronize();
}

bool KXRSSDescriptionWinCtrl::performAction(const QByteArray &action, QObject *)
{
    if (action == "clickGoToSiteButton:") {
        clickGoToSiteButton();
        return true;
    }
    return false;
}

void KXRSSDescriptionWinCtrl::clickGoToSiteButton()
{
    const bool isItem = m_descriptonMode == Item && m_item;
    const bool isChannel = m_descriptonMode == Channel && m_channel;
    if (!isItem && !isChannel)
        return;
    const QString link = isItem ? m_item->link() : m_channel->link();
    const QString providerType = isItem ? m_item->providerType() : m_channel->providerType();
    if (providerType != KXRSSRedirectContentsNameOfFXP) {
        if (!link.isEmpty())
            openLink(QUrl(link));
        return;
    }
    // Premium content is shown by the photo organiser.
    const bool installed = KXMainAppDataManager::installed();
    QString url;
    QString option;
    if (isItem) {
        const QString param = m_item->linkOption() ? m_item->linkOption()->param() : QString();
        url = redirectURLWithParam(param).toString(QUrl::FullyEncoded);
        // Empty when redirectURLWithParam lacks a printer, residence or area; nothing is launched
        // or installed then.
        if (url.isEmpty())
            return;
        if (installed)
            option = KXMainAppDataManagerLaunchCategory::fxpRssLaunchOptionWithUrl(url);
    } else {
        // A premium channel's own link is not used; the organiser gets its top option instead.
        option = KXMainAppDataManager::fxpTopLaunchOption();
    }
    if (installed) {
        const QString path = KXMainAppDataManager::appPath();
        if (!path.isEmpty() && !option.isEmpty())
            KXSystemUtility::launchApplication(path, option);
        return;
    }
    // Registered before install is called, so the page wanted is on record when the installation
    // starts.
    if (isItem)
        KXMainAppDataManager::shareManager()->registerRssFxpOptionWithURL(url);
    else
        KXMainAppDataManager::shareManager()->registerFxpOption();
    KXMainAppDataManagerLaunchCategory::install();
}

QUrl KXRSSDescriptionWinCtrl::redirectURLWithParam(const QString &param)
{
    const QString deviceID = platform::UserDefaults::standardUserDefaults().stringForKey(KXPrinterDeviceIDPrefKey);
    if (deviceID.isEmpty())
        return QUrl();
    KXRedirectContext context;
    context.languageCode = KXSystemUtility::languageCode();
    context.osVersion = KXSystemUtility::currentOSVersion();
    context.residenceID = KXUserSettingManager::residenceID();
    context.areaID = KXUserSettingManager::areaID();
    context.deviceID = deviceID;
    // The category type is filled in only when the device is found; the address is still built
    // without it.
    if (const auto categories = KXDataManager::sharedManager()->categoryInfoManager()) {
        if (const auto device = categories->categoryDeviceInfo(deviceID))
            context.categoryType = device->type();
    }
    // This case shows an alert, while a missing printer above returns the invalid URL silently.
    if (context.residenceID.isNull() || context.areaID.isNull()) {
        KXSystemUtility::showLaunchAlert();
        return QUrl();
    }
    return KXRedirectURL::premiumNewsURL(context, param);
}

void KXRSSDescriptionWinCtrl::openLink(const QUrl &url)
{
    if (!isWebAddress(url))
        return;
    // The opener's bool result is not used, so a refusal doesn't fall back to the desktop's
    // browser.
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void KXRSSDescriptionWinCtrl::setURLOpener(URLOpener opener)
{
    // An empty function brings the desktop's browser back.
    urlOpener() = std::move(opener);
}
