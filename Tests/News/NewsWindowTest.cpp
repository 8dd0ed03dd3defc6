/*
 * Drives the news window and its description window through their real controllers, fed from a
 * seeded cache or by a download from the test server, and checks what is shown, stored and opened.
 * showRSSAtScreenCenter() can bring up modal windows before it returns, so a timer-driven answerer
 * must exist before the call. The fixture records the addresses handed to the URL opener instead
 * of opening them. The controllers and the manager are shared objects, so teardown closes both
 * windows and lets the event loop run before the next test.
 */
#include "Tests/News/NewsFixture.h"

#include "Define/KXDefine.h"
#include "Rss/KXRSSDefine.h"
#include "Rss/KXRSSContentsButton.h"
#include "Rss/KXRSSDescriptionBrowser.h"
#include "Rss/KXRSSDescriptionWinCtrl.h"
#include "Rss/KXRSSManager.h"
#include "Rss/KXRSSTitleButton.h"
#include "Rss/KXRSSWinCtrl.h"
#include "Rss/KXUpdateRSSInfo.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/Screens.h"
#include "Platform/TextField.h"
#include "Platform/Timer.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

namespace {

// Answers the modal windows that come up: alerts with OK, the connecting dialog with Cancel
// when asked to.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(bool cancelConnecting = false)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, cancelConnecting] {
            QWidget *modal = QApplication::activeModalWidget();
            // QMessageBox is a QDialog as well, so alerts are tried first. The object names leave
            // other modal windows untouched.
            if (auto *alert = qobject_cast<QMessageBox *>(modal); alert && alert->objectName() == "RSSAlert") {
                // The text is taken before the click that closes the box.
                alerts << alert->informativeText();
                alert->buttons().first()->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->objectName() == "RSSConnectingWin") {
                // The dialog can stay up for many ticks and is counted once, while Cancel is
                // clicked again on each tick until it is gone.
                if (dialog != m_seen) {
                    m_seen = dialog;
                    ++connecting;
                }
                if (cancelConnecting)
                    dialog->findChild<QPushButton *>("cancelButton")->click();
            }
        });
        m_timer.start(20);
    }

    QStringList alerts;
    int connecting = 0;

private:
    QTimer m_timer;
    QPointer<QDialog> m_seen;
};

class NewsWindowTest : public NewsFixture
{
protected:
    void SetUp() override
    {
        NewsFixture::SetUp();
        // Returning true reports the address as opened. The lambda holds this, so TearDown() has
        // to remove it before the fixture is destroyed.
        KXRSSDescriptionWinCtrl::setURLOpener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        // The FXP entry is dated one day after the ETC entry, so "premium" comes first in the
        // merged news.
        serve(listPath("rss_fxp.xml"), feedList("FXP", {{"0", "/feeds/fxp0.xml"}}));
        serve(listPath("rss_etc.xml"), feedList("ETC", {{"0", "/feeds/etc0.xml"}}));
        serve("/feeds/fxp0.xml", feed({{"premium", "Thu, 12 Jun 2025 00:00:00 GMT"}}, "Paper craft"));
        serve("/feeds/etc0.xml", feed({{"etc-zero", "Wed, 11 Jun 2025 00:00:00 GMT"}}));
    }
    void TearDown() override
    {
        KXRSSDescriptionWinCtrl::sharedContoroller()->closeWindow();
        KXRSSWinCtrl::closeWindow();
        // A closed controller goes away only once the event loop has run; without this it could
        // reach into the next test.
        spinFor(20);
        KXRSSDescriptionWinCtrl::setURLOpener(nullptr);
        NewsFixture::TearDown();
    }

    // A completed run an hour ago with the current settings, and a cached feed.
    void recentRun(int itemCount)
    {
        // Entries are one day apart from 1 January 2025, so the highest number is the newest: with
        // five entries, item4 is dated 5 January and is shown first.
        QList<FeedItem> items;
        for (int i = 0; i < itemCount; ++i)
            items.append({"item" + QByteArray::number(i),
                          QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addDays(i).toString(Qt::RFC2822Date).toUtf8()});
        // With no entries no cache file is written, which gives a recent run without any news.
        if (itemCount > 0)
            writeCache("ETC", 0, feed(items));
        // A connection is due when the last one is too old or was made with other settings. The
        // stored residence, area, printer and language therefore have to match the current ones,
        // or opening the window would start a download.
        KXUpdateRSSInfo::setValue(now().addSecs(-3600), KXUpdateLastConnectedDatePrefKey);
        KXUpdateRSSInfo::setValue(QStringLiteral("US"), KXUpdateResidencePrefKey);
        KXUpdateRSSInfo::setValue(QStringLiteral("EN"), KXUpdateAreaPrefKey);
        KXUpdateRSSInfo::setValue(QStringLiteral("P-1"), KXUpdatePrinterDeviceIDPrefKey);
        if (!KXSystemUtility::languageCode().isEmpty())
            KXUpdateRSSInfo::setValue(KXSystemUtility::languageCode(), KXUpdateLanguageCodePrefKey);
        // A failure here leaves this helper only; the calling test goes on.
        ASSERT_FALSE(KXRSSManager::isNeedConnectRSS());
    }

    QStringList opened;
};

struct PageCase
{
    int items;
    // The entries divided by four, rounded up and capped at ten: 5 entries give 2 pages, 41 give
    // 10, none give 0.
    int maxPage;
    const char *firstPage;  // page string on page 1
    const char *lastPage;   // after stepping forward as far as it goes
    // With 5 entries one is left for page 2. With 41 the last page is full, because the oldest
    // entry lies beyond page 10.
    int shownOnLastPage;
};

class PageTest : public NewsWindowTest, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(PageTest, FourEntriesAPageAndAtMostTenPages)
{
    const PageCase &c = GetParam();
    recentRun(c.items);
    ModalAnswerer answerer;
    const bool shown = KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true);
    // Without news the call returns false after an alert and no window stays up, so the paging
    // checks below do not apply.
    EXPECT_EQ(shown, c.items > 0);
    if (!shown) {
        EXPECT_EQ(answerer.alerts, QStringList({platform::Bundle::mainBundle().localizedString("LOCAL0411")}));
        EXPECT_FALSE(KXRSSWinCtrl::existingController() && KXRSSWinCtrl::isShowWindow());
        return;
    }
    KXRSSWinCtrl *controller = KXRSSWinCtrl::existingController();
    KXRSSWinMdl &model = controller->rssWinMdl();
    EXPECT_EQ(model.maxPage(), c.maxPage);
    EXPECT_EQ(controller->pageField()->isHidden(), c.maxPage <= 1);
    // With a single page the field is hidden and its text is left unchecked; "1 / 1" is still
    // compared through the model further down.
    if (c.maxPage > 1) {
        EXPECT_EQ(controller->pageField()->stringValue(), c.firstPage);
    }
    EXPECT_TRUE(controller->prevPageButton()->isHidden());
    EXPECT_EQ(controller->nextPageButton()->isHidden(), c.maxPage <= 1);
    // Entries count from 0, so 41 of them put item40 in the first slot.
    EXPECT_EQ(controller->contentsButton(0)->item()->title(), QStringLiteral("item%1").arg(c.items - 1)) << "newest first";
    // Nine steps lead from page 1 to page 10. The remaining ones must change nothing, which shows
    // that stepping stops at the end.
    for (int step = 0; step < 12; ++step)
        controller->nextPageButton()->sendAction();
    EXPECT_EQ(model.pageString(), c.lastPage);
    EXPECT_TRUE(controller->nextPageButton()->isHidden());
    EXPECT_EQ(controller->prevPageButton()->isHidden(), c.maxPage <= 1);
    // A page that is not full hides its spare slots: 5 entries leave one visible button on page 2.
    int visible = 0;
    for (int slot = 0; slot < 4; ++slot)
        visible += controller->contentsButton(slot)->isHidden() ? 0 : 1;
    EXPECT_EQ(visible, c.shownOnLastPage);
}

// The counts sit at the limits: none, one full page, one entry more, ten full pages, and one entry
// more again. The lambda names a case after its count, such as Items41, so a count may appear only
// once.
INSTANTIATE_TEST_SUITE_P(Pages, PageTest,
                         ::testing::Values(PageCase{0, 0, "", "", 0}, PageCase{4, 1, "1 / 1", "1 / 1", 4},
                                           PageCase{5, 2, "1 / 2", "2 / 2", 1}, PageCase{40, 10, "1 / 10", "10 / 10", 4},
                                           PageCase{41, 10, "1 / 10", "10 / 10", 4}),
                         [](const auto &info) { return "Items" + std::to_string(info.param.items); });

TEST_F(NewsWindowTest, OpeningConnectsWhenDueAndShowsTheNews)
{
    ModalAnswerer answerer;
    // Set beforehand, so that finding it false later proves that opening the window cleared it.
    KXUpdateRSSInfo::setValue(true, KXUpdateIconDispPrefKey);
    // No recent run is seeded here, so a connection is due and the connecting dialog comes up
    // once.
    ASSERT_TRUE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true));
    EXPECT_EQ(answerer.connecting, 1);
    EXPECT_TRUE(answerer.alerts.isEmpty());
    EXPECT_TRUE(KXRSSWinCtrl::isShowWindow());
    EXPECT_FALSE(KXUpdateRSSInfo::valueForPrefKey(KXUpdateIconDispPrefKey).toBool()) << "the mark is cleared";
    // The date of the newest entry in FXP feed 0 is stored during the download.
    EXPECT_EQ(KXUpdateRSSInfo::pubDateWithProviderType("FXP", "0"), QDateTime(QDate(2025, 6, 12), QTime(0, 0), Qt::UTC));

    KXRSSWinCtrl *controller = KXRSSWinCtrl::existingController();
    EXPECT_EQ(controller->contentsButton(0)->item()->title(), "premium");
    // Slot 0 belongs to the FXP feed and slot 1 to the ETC feed; with two feeds the third title
    // button has no use and is hidden.
    EXPECT_TRUE(controller->titleButton(0)->isFXP());
    EXPECT_EQ(controller->titleButton(0)->text(), "Paper craft");
    EXPECT_FALSE(controller->titleButton(1)->isFXP());
    EXPECT_TRUE(controller->titleButton(2)->isHidden());
    EXPECT_FALSE(controller->window()->renderContent().isNull());

    // Open again: only brought to the front, no connecting.
    const int requests = m_server.requests().size();
    EXPECT_TRUE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true));
    EXPECT_EQ(m_server.requests().size(), requests);

    // The schedule waits while the window is open.
    KXRSSManager *manager = KXRSSManager::sharedManager();
    manager->setNextAutoUpdateTimer(now());
    // Fired by hand to spare the wait. The manager is asked for its timer again afterwards, since
    // the run is put off with a new interval instead of started.
    manager->autoUpdateTimer()->fire();
    EXPECT_FALSE(manager->isRunning());
    ASSERT_TRUE(manager->autoUpdateTimer());
    EXPECT_DOUBLE_EQ(manager->autoUpdateTimer()->timeInterval(), 604800);

    // Closing saves the frame and lets the controller go.
    KXRSSWinCtrl::closeWindow();
    // The controller is released through the event loop, so it is looked for only after a short
    // spin.
    spinFor(20);
    EXPECT_FALSE(KXRSSWinCtrl::existingController());
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().stringForKey(KXRSSWindowFramePrefKey).isEmpty());
}

TEST_F(NewsWindowTest, ARecentRunOpensFromTheCacheWithoutConnecting)
{
    recentRun(3);
    ModalAnswerer answerer;
    ASSERT_TRUE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(false));
    // No dialog and no request together show that the news came from the cache.
    EXPECT_EQ(answerer.connecting, 0);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// Opened around the mouse near a corner of the screen, the news window and the description
// window beside it lie wholly on the screen.
TEST_F(NewsWindowTest, OpenedAroundTheMouseNearACornerTheWindowsStayOnScreen)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    // Five pixels inside two opposite corners, where a window placed around the pointer would
    // cross two screen edges unless it is moved back.
    const QList<QPoint> corners{area.bottomRight() - QPoint(5, 5), area.topLeft() + QPoint(5, 5)};
    for (const QPoint &corner : corners) {
        // Seeded on each pass, so that opening does not connect.
        recentRun(3);
        QCursor::setPos(corner);
        // Some platforms ignore setPos(). The placement checks mean nothing unless the pointer
        // really is at the corner.
        ASSERT_EQ(QCursor::pos(), corner);
        ModalAnswerer answerer;
        ASSERT_TRUE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(false));
        KXRSSWinCtrl *controller = KXRSSWinCtrl::existingController();
        const QRectF visible = platform::Screens::visibleFrame(screen);
        const QRectF frame = controller->window()->frame();
        EXPECT_TRUE(visible.contains(frame)) << corner.x() << "," << corner.y() << ": " << frame.x() << "," << frame.y();

        controller->contentsButton(0)->sendAction();
        KXRSSDescriptionWinCtrl *description = KXRSSDescriptionWinCtrl::sharedContoroller();
        ASSERT_TRUE(description->isVisible());
        const QRectF beside = description->window()->frame();
        EXPECT_TRUE(visible.contains(beside)) << corner.x() << "," << corner.y() << ": " << beside.x() << "," << beside.y();

        // Unsaved, so that the next ones open around the mouse and beside the news again.
        description->closeWindow();
        KXRSSWinCtrl::closeWindow();
        // Closing stores the positions, so the keys are removed after it; removed earlier, they
        // would be written again.
        spinFor(20);
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        defaults.removeObjectForKey(KXRSSWindowFramePrefKey);
        defaults.removeObjectForKey(KXRSSDescriptionPointPrefKey);
    }
}

TEST_F(NewsWindowTest, CancellingTheConnectionOpensNothingAndDeletesTheCache)
{
    // Seeded so that its absence at the end shows that the cancel deleted it.
    writeCache("ETC", 0, feed({{"cached", "Wed, 11 Jun 2025 00:00:00 GMT"}}));
    // The list must still be pending when the answerer's tick comes, or there would be no dialog
    // left to cancel.
    m_server.setReply(listPath("rss_fxp.xml"), FeedServer::Reply{200, {}, -1, true});
    ModalAnswerer answerer(true);
    EXPECT_FALSE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true));
    EXPECT_EQ(answerer.connecting, 1);
    EXPECT_TRUE(answerer.alerts.isEmpty()) << "no alert after a cancel";
    EXPECT_FALSE(QFileInfo::exists(cacheFile("ETC", 0)));
    EXPECT_FALSE(KXRSSManager::sharedManager()->isRunning());
    spinFor(20);
    EXPECT_FALSE(KXRSSWinCtrl::existingController());
}

TEST_F(NewsWindowTest, AnAutomaticRunInProgressOrAFailedConnectionShowAnAlert)
{
    ModalAnswerer answerer;
    m_server.setReply(listPath("rss_fxp.xml"), FeedServer::Reply{200, {}, -1, true});
    m_server.setReply(listPath("rss_etc.xml"), FeedServer::Reply{404, "no", -1, false});
    // An automatic run in its site phase.
    serve(listPath("rss_fxp.xml"), feedList("FXP", {{"0", "/feeds/slow.xml"}}));
    m_server.clearReplies();
    m_server.setReply("/feeds/slow.xml", FeedServer::Reply{200, {}, -1, true});
    // Started without a delegate. The wait that follows ends when the manager reports
    // isAutoDownload(), the state in which opening the window is refused with LOCAL0561.
    KXRSSManager::sharedManager()->manualDownload(nullptr);
    ASSERT_TRUE(spinUntil([] { return KXRSSManager::sharedManager()->isAutoDownload(); }));
    EXPECT_FALSE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true));
    EXPECT_EQ(answerer.alerts, QStringList({platform::Bundle::mainBundle().localizedString("LOCAL0561")}));
    // The run has to be over before the second half, or the next call would meet the same refusal.
    KXRSSManager::sharedManager()->cancelDownload();

    // An unreachable server stores nothing, so the settings still differ: no news to show.
    qputenv("VANTO_REDIRECT_ORIGIN", "http://127.0.0.1:1");
    // This call gets as far as connecting and fails there. It adds one alert, so the list then
    // holds two texts with LOCAL0411 last.
    EXPECT_FALSE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true));
    EXPECT_EQ(answerer.alerts.size(), 2);
    EXPECT_EQ(answerer.alerts.last(), platform::Bundle::mainBundle().localizedString("LOCAL0411"));
}

TEST_F(NewsWindowTest, DescriptionsShowWithoutLoadingAnythingAndOnlyWebLinksLeave)
{
    // The file really exists, so an invalid resource further down means that loading was refused,
    // not that the file was missing.
    const QString secretFile = m_root.write("~/secret.png", "not an image");
    // Marks the connection as recent without writing a feed; the feed is written by hand next.
    recentRun(0);
    // The first entry's description is escaped HTML with a web link, a local image and a script.
    // The second entry has no description and an empty link, and being a day older it lands in
    // slot 1.
    writeCache("ETC", 0,
               "<rss xmlns:oblx=\"x\"><channel><title>C</title><link>https://example.org/</link><description>Channel</description>"
               "<item><title>t</title><pubDate>Wed, 11 Jun 2025 00:00:00 GMT</pubDate><link>https://example.org/t</link>"
               "<description>&lt;p&gt;Hello &lt;a href='https://example.org/x'&gt;web&lt;/a&gt;&lt;img src='file://"
                   + secretFile.toUtf8() + "'&gt;&lt;script&gt;document.write('x')&lt;/script&gt;&lt;/p&gt;</description></item>"
               "<item><title>plain</title><pubDate>Tue, 10 Jun 2025 00:00:00 GMT</pubDate><link></link></item>"
               "</channel></rss>");
    ModalAnswerer answerer;
    ASSERT_TRUE(KXRSSWinCtrl::shareController()->showRSSAtScreenCenter(true));
    KXRSSWinCtrl *controller = KXRSSWinCtrl::existingController();
    KXRSSDescriptionWinCtrl *description = KXRSSDescriptionWinCtrl::sharedContoroller();

    // An entry without description does nothing.
    controller->contentsButton(1)->sendAction();
    EXPECT_FALSE(description->isVisible());

    controller->contentsButton(0)->sendAction();
    ASSERT_TRUE(description->isVisible());
    EXPECT_EQ(description->descriptonMode(), KXRSSDescriptionWinCtrl::Item);
    // The link's text is kept and the script's source does not show up as text.
    EXPECT_TRUE(description->webView()->toPlainText().contains("Hello web"));
    EXPECT_FALSE(description->webView()->toPlainText().contains("document.write"));
    // Asks for the image directly, as the text document would when it lays out the img tag.
    EXPECT_FALSE(description->webView()->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(secretFile)).isValid());
    EXPECT_TRUE(description->goToSiteButton()->isEnabled());

    // Emitting the signal stands in for a click and allows schemes that the text does not contain.
    // Of the four, only the https address reaches the opener.
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.org/", "https://example.org/ok"})
        Q_EMIT description->webView()->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(opened, QStringList({"https://example.org/ok"}));
    EXPECT_TRUE(description->webView()->toPlainText().contains("Hello web")) << "the description stays";

    // The button opens the entry's own link, not one from its description.
    description->goToSiteButton()->click();
    EXPECT_EQ(opened.last(), "https://example.org/t");

    // The channel's description; closing keeps the window's place.
    controller->titleButton(0)->sendAction();
    // The same window is reused and switches from the entry to its channel.
    EXPECT_EQ(description->descriptonMode(), KXRSSDescriptionWinCtrl::Channel);
    EXPECT_EQ(description->webView()->toPlainText(), "Channel");
    KXRSSWinCtrl::closeWindow();
    spinFor(20);
    // Closing the news window takes the description window with it.
    EXPECT_FALSE(description->isVisible());
    // Only the opening brace is checked, because the position depends on the screen.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().stringForKey(KXRSSDescriptionPointPrefKey).startsWith("{"));
}

TEST_F(NewsWindowTest, ThePremiumAddressCarriesTheUsersContextAndTheRawParam)
{
    // A made-up bundle supplies the redirect address and the language, and a version file under
    // the test root supplies the system version, so the result does not depend on the machine.
    const QString bundle = m_root.home() + "/Test.app";
    platform::PropertyList::writeFile(bundle + "/Contents/Info.plist", QVariantMap{{"CFBundleIdentifier", "test.news"}});
    platform::PropertyList::writeFile(bundle + "/Contents/Resources/en.lproj/Redirect.strings",
                                      QVariantMap{{"REDIRECT_URL", "https://rd.example.test/r.cgi"}});
    platform::PropertyList::writeFile(bundle + "/Contents/Resources/en.lproj/Localizable.strings",
                                      QVariantMap{{"LANGUAGE_STRING", "EN"}});
    m_root.write("/System/Library/CoreServices/SystemVersion.plist",
                 platform::PropertyList::toXml(QVariantMap{{"ProductVersion", "10.8.2"}}));
    platform::Bundle::setMainBundlePath(bundle);
    // Any origin set through the environment has to be out of the way, so that the address comes
    // from Redirect.strings.
    qunsetenv("VANTO_REDIRECT_ORIGIN");
    const QUrl url = KXRSSDescriptionWinCtrl::redirectURLWithParam("A=1&b");
    // The bundle path is global, so it is put back as soon as the address is built.
    platform::Bundle::setMainBundlePath(QString());
    // LNG comes from LANGUAGE_STRING and OSV is "M" followed by 10.8.2. The parameter is appended
    // untouched at the end: "b" stays without a value or an equals sign.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(),
              "https://rd.example.test/r.cgi?FNC=VM_RSS_FXP&LNG=EN&RES=US&ARA=EN&OSV=M10.8.2&CAT=&DEV=P-1&MVK_SEP=0&A=1&b");
    platform::UserDefaults::standardUserDefaults().setObject(KXPrinterDeviceIDPrefKey, QString());
    EXPECT_FALSE(KXRSSDescriptionWinCtrl::redirectURLWithParam("A=1").isValid()) << "no printer, no address";
}

} // namespace
