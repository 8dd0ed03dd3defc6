/*
 * Tests the news download from start to end against a local feed server. A run fetches the feed
 * lists, then the feeds they name, stores these in a cache and records when and with which
 * settings it ran. Passing a delegate to manualDownload() makes a run manual, and passing null
 * makes it automatic; the two differ in who is told and in how some errors end. The tests spin the
 * event loop until a run is over and then look at the cache files, the stored state, the timer and
 * the server's requests. Time comes from the fixture's clock, so dates can be compared exactly.
 */
#include "Tests/News/NewsFixture.h"

#include "Define/KXDefine.h"
#include "Rss/KXRSSDefine.h"
#include "Rss/KXRSSListManager.h"
#include "Rss/KXRSSManager.h"
#include "Rss/KXRSSManagerDelegate.h"
#include "Rss/KXUpdateRSSInfo.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/TemporaryDirectory.h"
#include "Platform/Timer.h"
#include "Platform/URLError.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

namespace {

// Counts the calls and does not just note one, so that a run which reports its end twice is
// noticed.
struct RecordingDelegate : KXRSSManagerDelegate
{
    void rssDownloadDidFinish() override { ++finished; }
    int finished = 0;
};

// Replaces the notification with a counter, so a test can tell a stored news mark from one that
// was also announced.
class NotifyingManager : public KXRSSManager
{
public:
    int notified = 0;

protected:
    void notifyRSS() override { ++notified; }
};

class NewsDownloadTest : public NewsFixture
{
protected:
    void SetUp() override
    {
        // The base has to come first, as it prepares the server that the replies below are given
        // to.
        NewsFixture::SetUp();
        serve(listPath("rss_fxp.xml"), feedList("FXP", {{"0", "/feeds/fxp0.xml"}}));
        // Sites 3 and 4 have addresses that are not web addresses; a run has to pass over them and
        // still fetch the others.
        serve(listPath("rss_etc.xml"), feedList("ETC", {{"0", "/feeds/etc0.xml"}, {"2", "/feeds/etc2.xml"},
                                                        {"3", "file:///etc/passwd"}, {"4", "javascript:alert(1)"}}));
        // The three dates differ so that the order of the items is fixed: etc-two of 13 June,
        // premium of 12 June, then etc-zero of 11 June.
        serve("/feeds/fxp0.xml", feed({{"premium", "Thu, 12 Jun 2025 00:00:00 GMT"}}, "Paper craft"));
        serve("/feeds/etc0.xml", feed({{"etc-zero", "Wed, 11 Jun 2025 00:00:00 GMT"}}));
        serve("/feeds/etc2.xml", feed({{"etc-two", "Fri, 13 Jun 2025 00:00:00 GMT"}}));
    }

    // Runs to the end; false when the run did not end in time.
    bool runManually(KXRSSManager &manager, RecordingDelegate &delegate)
    {
        manager.manualDownload(&delegate);
        return spinUntil([&] { return delegate.finished > 0; });
    }
    bool runAutomatically(KXRSSManager &manager)
    {
        // Without a delegate nobody reports the end, so the wait watches isRunning() instead.
        manager.manualDownload(nullptr);
        return spinUntil([&] { return !manager.isRunning(); });
    }

    QVariant stored(const QString &key) const { return KXUpdateRSSInfo::valueForPrefKey(key); }
};

TEST_F(NewsDownloadTest, ARunCachesTheListedFeedsAndStampsTheState)
{
    NotifyingManager manager;
    RecordingDelegate delegate;
    ASSERT_TRUE(runManually(manager, delegate));
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_TRUE(manager.error().isNull());

    // A list is requested twice in one run, so 2 means one run and 4 would mean two.
    EXPECT_EQ(m_server.count(listPath("rss_fxp.xml")), 2) << "length pass and download pass";
    EXPECT_GT(m_server.count(listPath("rss_etc.xml")), 0);
    // Shows that nothing outside the two served directories was asked for, the addresses of sites
    // 3 and 4 included.
    for (const QString &path : m_server.requests())
        EXPECT_TRUE(path.startsWith("/rmds/") || path.startsWith("/feeds/")) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(cacheFile("FXP", 0)));
    EXPECT_TRUE(QFileInfo::exists(cacheFile("ETC", 0)));
    EXPECT_TRUE(QFileInfo::exists(cacheFile("ETC", 2)));
    EXPECT_FALSE(QFileInfo::exists(cacheFile("ETC", 3)));
    // The lists and feeds must not be left in the temporary directory after the run.
    const QDir temporary(platform::TemporaryDirectory::path());
    EXPECT_FALSE(temporary.exists("rss_fxp.xml"));
    EXPECT_FALSE(temporary.exists("rss_etc.xml"));
    EXPECT_FALSE(temporary.exists("vm_rss_ETC_0.xml"));

    EXPECT_EQ(stored(KXUpdateLastConnectedDatePrefKey).toDateTime(), now());
    EXPECT_EQ(stored(KXUpdateResidencePrefKey).toString(), "US");
    EXPECT_EQ(stored(KXUpdateAreaPrefKey).toString(), "EN");
    EXPECT_EQ(stored(KXUpdatePrinterDeviceIDPrefKey).toString(), "P-1");
    // Both are false because the run has just stored the present settings and the present time, so
    // nothing differs and no day has passed.
    EXPECT_FALSE(KXRSSManager::isChangeRSSSetting());
    EXPECT_FALSE(KXRSSManager::isNeedConnectRSS());
    ASSERT_TRUE(manager.autoUpdateTimer());
    // Seven days in seconds: 7 * 86400 = 604800.
    EXPECT_DOUBLE_EQ(manager.autoUpdateTimer()->timeInterval(), 604800);
    EXPECT_EQ(manager.notified, 0) << "a manual run never notifies";

    manager.read();
    // One item from each of the three feeds that could be fetched, newest first.
    ASSERT_EQ(manager.items().size(), 3);
    EXPECT_EQ(manager.items().first()->title(), "etc-two");
}

TEST_F(NewsDownloadTest, ARunWithoutAPrinterStoresItsAbsence)
{
    // An older run is made to look as if it had a printer. The new run has to write an empty value
    // over it; if P-1 stayed stored, it would go on differing from the missing printer and count
    // as a changed setting.
    KXUpdateRSSInfo::setValue(QStringLiteral("P-1"), KXUpdatePrinterDeviceIDPrefKey);
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(KXPrinterDeviceIDPrefKey);
    KXRSSManager manager;
    RecordingDelegate delegate;
    ASSERT_TRUE(runManually(manager, delegate));
    EXPECT_EQ(stored(KXUpdatePrinterDeviceIDPrefKey).toString(), "");
    EXPECT_FALSE(KXRSSManager::isChangeRSSSetting());
}

TEST_F(NewsDownloadTest, CachedFeedsAreReplacedKeptOnFailureAndPrunedWhenUnlisted)
{
    // Each cached site meets another fate: site 0 is downloaded again and replaced, site 1 is no
    // longer in the list and is removed, and site 2 is listed but answers 404, so its old file
    // stays.
    writeCache("ETC", 0, feed({{"old-zero", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    writeCache("ETC", 1, feed({{"unlisted", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    writeCache("ETC", 2, feed({{"old-two", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    m_server.setReply("/feeds/etc2.xml", FeedServer::Reply{404, "gone", -1, false});
    KXRSSManager manager;
    RecordingDelegate delegate;
    ASSERT_TRUE(runManually(manager, delegate));
    manager.read();
    QStringList titles;
    for (const auto &item : manager.items())
        titles << item->title();
    // Sorted by date, the kept item of 2 June comes after the two fresh ones.
    EXPECT_EQ(titles, QStringList({"premium", "etc-zero", "old-two"}));
    EXPECT_FALSE(QFileInfo::exists(cacheFile("ETC", 1)));
}

TEST_F(NewsDownloadTest, TruncatedAndMalformedFeedsLoseNothingStored)
{
    writeCache("FXP", 0, feed({{"kept", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    writeCache("ETC", 0, feed({{"kept-too", "Sun, 01 Jun 2025 00:00:00 GMT"}}));
    const QByteArray good = feed({{"premium", "Thu, 12 Jun 2025 00:00:00 GMT"}});
    // Three different failures, all with status 200, so the status alone cannot give them away: a
    // body cut off halfway, a complete page that is not a feed, and a complete reply holding half
    // a feed. Site 2 of ETC has nothing cached, so it adds no item below.
    m_server.setReply("/feeds/fxp0.xml", FeedServer::Reply{200, good, good.size() / 2, false});
    m_server.setReply("/feeds/etc0.xml", FeedServer::Reply{200, "<html><body>Service unavailable</body></html>", -1, false});
    m_server.setReply("/feeds/etc2.xml", FeedServer::Reply{200, good.left(good.size() / 2), -1, false});
    KXRSSManager manager;
    RecordingDelegate delegate;
    ASSERT_TRUE(runManually(manager, delegate));
    manager.read();
    QStringList titles;
    for (const auto &item : manager.items())
        titles << item->title();
    EXPECT_EQ(titles, QStringList({"kept", "kept-too"})) << "a cut body, an error page and broken XML replace nothing";

    // A broken feed list lists nothing, and the feeds of its kind stay.
    m_server.clearReplies();
    m_server.setReply(listPath("rss_etc.xml"), FeedServer::Reply{200, "<rss_inf><type>ETC</type><site_set>", -1, false});
    ASSERT_TRUE(runManually(manager, delegate));
    EXPECT_TRUE(QFileInfo::exists(cacheFile("ETC", 0)));
}

TEST_F(NewsDownloadTest, AnUnreachableServerKeepsTheCacheAndTheStoredDates)
{
    // Listening and closing again yields a port number on which nothing answers, so the connection
    // is refused at once and no timeout has to be waited for.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("VANTO_REDIRECT_ORIGIN", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    // Three days back, so that a wrongly stamped date would differ from the one stored here.
    const QDateTime earlier = now().addDays(-3);
    KXUpdateRSSInfo::setValue(earlier, KXUpdateLastConnectedDatePrefKey);
    writeCache("ETC", 0, feed({{"kept", "Mon, 02 Jun 2025 00:00:00 GMT"}}));

    KXRSSManager manager;
    RecordingDelegate delegate;
    // The delegate is told the end of a failed run too; the failure itself is found only in
    // error().
    ASSERT_TRUE(runManually(manager, delegate));
    EXPECT_EQ(manager.error().code(), platform::URLError::CannotConnectToHost);
    EXPECT_EQ(stored(KXUpdateLastConnectedDatePrefKey).toDateTime(), earlier);
    EXPECT_FALSE(stored(KXUpdateResidencePrefKey).isValid());
    EXPECT_TRUE(QFileInfo::exists(cacheFile("ETC", 0)));
}

// How a list phase that fails with an error ends a manual and an automatic run.
struct ListErrorCase
{
    const char *name;
    int code;
    bool manual;
    bool stamped;         // "LastConnectedDate" becomes now
    bool settingsStored;  // the run's settings are stored
    bool etcListFetched;  // the phase goes on with the next list
};

// Adds parameters to the existing fixture, so the served lists and feeds of NewsDownloadTest are
// there for each case.
class ListErrorTest : public NewsDownloadTest, public ::testing::WithParamInterface<ListErrorCase>
{
};

TEST_P(ListErrorTest, EndsTheRunAsThePolicySays)
{
    const ListErrorCase &c = GetParam();
    writeCache("ETC", 0, feed({{"kept", "Mon, 02 Jun 2025 00:00:00 GMT"}}));
    m_server.setReply(listPath("rss_fxp.xml"), FeedServer::Reply{200, {}, -1, true});
    NotifyingManager manager;
    RecordingDelegate delegate;
    manager.manualDownload(c.manual ? &delegate : nullptr);
    // The error must arrive while the run is waiting for its first list, so the request has to
    // have reached the server before it is injected.
    ASSERT_TRUE(spinUntil([&] { return m_server.count(listPath("rss_fxp.xml")) > 0; }));
    ASSERT_TRUE(manager.rssListManager());
    // Hands the error to the list manager directly, so each code can be tried without bringing
    // about the real network condition.
    manager.rssListManager()->downloads(nullptr, platform::URLError::error(platform::URLError::Code(c.code)));
    ASSERT_TRUE(spinUntil([&] { return !manager.isRunning(); }));

    EXPECT_EQ(delegate.finished, c.manual ? 1 : 0);
    EXPECT_EQ(stored(KXUpdateLastConnectedDatePrefKey).toDateTime() == now(), c.stamped);
    EXPECT_EQ(stored(KXUpdateResidencePrefKey).isValid(), c.settingsStored);
    EXPECT_EQ(m_server.count(listPath("rss_etc.xml")) > 0, c.etcListFetched);
    EXPECT_TRUE(QFileInfo::exists(cacheFile("ETC", 0))) << "the news are never emptied by a failed list";
    // The error remains only where the run stopped. A timeout on one list leads on to the next,
    // and the run then ends without an error.
    EXPECT_EQ(manager.error().isNull(), c.etcListFetched);
}

// A timeout counts as a run: in both modes the next list is fetched, and the date and settings are
// stored. Being offline or losing the connection stores nothing. Refused authentication stops both
// modes, but only the automatic run stamps the date, and neither stores the settings.
INSTANTIATE_TEST_SUITE_P(
    Errors, ListErrorTest,
    ::testing::Values(ListErrorCase{"OfflineManual", -1009, true, false, false, false},
                      ListErrorCase{"OfflineAutomatic", -1009, false, false, false, false},
                      ListErrorCase{"ConnectionLost", -1005, false, false, false, false},
                      ListErrorCase{"TimedOutManual", -1001, true, true, true, true},
                      ListErrorCase{"TimedOutAutomatic", -1001, false, true, true, true},
                      ListErrorCase{"AuthenticationRefusedManual", -1012, true, false, false, false},
                      ListErrorCase{"AuthenticationRefusedAutomatic", -1012, false, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NewsDownloadTest, AutomaticRunsMarkNewsNewerThanWhatWasSeen)
{
    NotifyingManager manager;
    // Nothing has been seen yet, so any news counts as new and the first run marks and notifies.
    ASSERT_TRUE(runAutomatically(manager));
    EXPECT_TRUE(stored(KXUpdateIconDispPrefKey).toBool());
    EXPECT_EQ(manager.notified, 1);
    EXPECT_TRUE(KXRSSManager::isNeedNotify());

    // Seen: the window marks the news it shows and clears the mark.
    manager.read();
    // Needs the read() before it, since the date recorded as seen is taken from the news that were
    // loaded.
    manager.updateRssInfoPubDate();
    manager.updateRssInfoIconDisp(false);
    // The same feeds are fetched again and hold nothing newer than what was seen, so the mark
    // stays off and the counter stays at 1.
    ASSERT_TRUE(runAutomatically(manager));
    EXPECT_FALSE(stored(KXUpdateIconDispPrefKey).toBool());
    EXPECT_EQ(manager.notified, 1);

    // New news only on a site that the window never shows.
    serve(listPath("rss_etc.xml"), feedList("ETC", {{"0", "/feeds/etc0.xml"}, {"2", "/feeds/etc2.xml"}, {"7", "/feeds/etc7.xml"}}));
    serve("/feeds/etc7.xml", feed({{"hidden", "Sat, 14 Jun 2025 00:00:00 GMT"}}));
    // Site 7 has an item of 14 June, newer than the 13 June already seen, and still must not set
    // the mark.
    ASSERT_TRUE(runAutomatically(manager));
    EXPECT_FALSE(stored(KXUpdateIconDispPrefKey).toBool());

    // A printer change during the run: marked, but neither Dock nor windows are told.
    serve("/feeds/etc2.xml", feed({{"newer", "Sun, 15 Jun 2025 00:00:00 GMT"}}));
    manager.manualDownload(nullptr);
    // Changed after the start and before the event loop turns, so the run began with P-1 and ends
    // with P-2 in the settings.
    platform::UserDefaults::standardUserDefaults().setObject(KXPrinterDeviceIDPrefKey, QStringLiteral("P-2"));
    ASSERT_TRUE(spinUntil([&] { return !manager.isRunning(); }));
    EXPECT_TRUE(stored(KXUpdateIconDispPrefKey).toBool());
    EXPECT_EQ(manager.notified, 1);
}

TEST_F(NewsDownloadTest, AManualStartJoinsARunningAutomaticRun)
{
    NotifyingManager manager;
    RecordingDelegate delegate;
    manager.manualDownload(nullptr);
    ASSERT_TRUE(manager.isRunning());
    // No event is handled between the two starts, so the automatic run is still going when the
    // delegate arrives. It is taken over by that run, and no second one begins.
    manager.manualDownload(&delegate);
    ASSERT_TRUE(spinUntil([&] { return delegate.finished > 0; }));
    // Gives a second report time to arrive, as the wait above ends with the first.
    spinFor(50);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(m_server.count(listPath("rss_fxp.xml")), 2) << "one list phase";
    EXPECT_EQ(manager.notified, 0) << "the run ended as a manual one";
}

TEST_F(NewsDownloadTest, CancelTellsTheDelegateAndDisabledNewsEndsAtOnce)
{
    KXRSSManager manager;
    RecordingDelegate delegate;
    manager.manualDownload(&delegate);
    manager.cancelDownload();
    // The delegate is told inside cancelDownload() itself, with no turn of the event loop, and the
    // cancelled run leaves no timer behind.
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(manager.isRunning());
    EXPECT_FALSE(manager.autoUpdateTimer());

    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(KXRSSEnableFXPPrefKey, false);
    defaults.setBool(KXRSSEnableETCPrefKey, false);
    // With both kinds of news switched off, the end is reported before this call returns. The
    // count goes to 2 because the cancelled run gave the first.
    manager.manualDownload(&delegate);
    EXPECT_EQ(delegate.finished, 2);
    EXPECT_FALSE(manager.isRunning());
}

// Arming at start-up with a stored "LastConnectedDate" relative to now.
struct ScheduleCase
{
    const char *name;
    // A negative number puts the stored date in the future.
    std::optional<qint64> storedSecondsAgo; // nullopt: none stored
    bool enabled;
    bool runsNow;
    double interval; // of the armed timer; 0 for none
};

class ScheduleTest : public NewsDownloadTest, public ::testing::WithParamInterface<ScheduleCase>
{
};

TEST_P(ScheduleTest, ArmsTheSevenDayTimer)
{
    const ScheduleCase &c = GetParam();
    platform::UserDefaults::standardUserDefaults().setBool(KXRSSEnableFXPPrefKey, c.enabled);
    platform::UserDefaults::standardUserDefaults().setBool(KXRSSEnableETCPrefKey, c.enabled);
    if (c.storedSecondsAgo)
        KXUpdateRSSInfo::setValue(now().addSecs(-*c.storedSecondsAgo), KXUpdateLastConnectedDatePrefKey);
    KXRSSManager manager;
    manager.autoDownloadAtStartup();
    EXPECT_EQ(manager.isRunning(), c.runsNow);
    // The timer of a case that runs at once is looked at only after the run has ended.
    if (c.runsNow) {
        ASSERT_TRUE(spinUntil([&] { return !manager.isRunning(); }));
    }
    if (c.interval == 0) {
        EXPECT_FALSE(manager.autoUpdateTimer());
    } else {
        ASSERT_TRUE(manager.autoUpdateTimer());
        // The interval can be the result of a subtraction of dates, so a thousandth of a second is
        // tolerated.
        EXPECT_NEAR(manager.autoUpdateTimer()->timeInterval(), c.interval, 0.001);
    }
    if (!c.storedSecondsAgo && c.enabled) {
        EXPECT_EQ(stored(KXUpdateLastConnectedDatePrefKey).toDateTime(), now()) << "the first start stamps now";
    }
    // Arming a timer must not contact the server.
    if (!c.runsNow) {
        EXPECT_TRUE(m_server.requests().isEmpty());
    }
}

// The timer gets what is left of seven days: 604790 seconds ago leaves 10. At exactly 604800 the
// run is due, and a full interval follows it. A date one hour ahead gives a full interval too, not
// seven days and an hour. With news disabled, even a date two weeks old starts nothing and arms
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Startup, ScheduleTest,
    ::testing::Values(ScheduleCase{"NoDate", std::nullopt, true, false, 604800},
                      ScheduleCase{"JustUnderSevenDays", 604800 - 10, true, false, 10},
                      ScheduleCase{"SevenDays", 604800, true, true, 604800},
                      ScheduleCase{"FutureDate", -3600, true, false, 604800},
                      ScheduleCase{"Disabled", 604800 * 2, false, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NewsDownloadTest, ATimerFiringWithNewsDisabledArmsNothing)
{
    KXRSSManager manager;
    manager.setNextAutoUpdateTimer(now());
    // Switched off only after the timer was armed, so the timer's handler has to look at the
    // settings again when it fires.
    platform::UserDefaults::standardUserDefaults().setBool(KXRSSEnableFXPPrefKey, false);
    platform::UserDefaults::standardUserDefaults().setBool(KXRSSEnableETCPrefKey, false);
    // Fires by hand, so the test need not wait for the event loop.
    manager.autoUpdateTimer()->fire();
    EXPECT_FALSE(manager.autoUpdateTimer());
    EXPECT_FALSE(manager.isRunning());
}

struct SettingCase
{
    const char *name;
    // An empty string here means that the value is not stored at all.
    const char *storedPrinter;
    const char *currentPrinter;
    const char *storedResidence;
    bool changed;
    // Kept apart from changed because it counts only when the system reports an interface
    // language.
    bool regionDiffers = false;
};

// Builds on NewsFixture directly, since no download takes place and no feeds have to be served.
class SettingChangeTest : public NewsFixture, public ::testing::WithParamInterface<SettingCase>
{
};

TEST_P(SettingChangeTest, ComparesWithTheLastCompletedRun)
{
    const SettingCase &c = GetParam();
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXPrinterDeviceIDPrefKey, QString::fromUtf8(c.currentPrinter));
    if (*c.storedPrinter)
        KXUpdateRSSInfo::setValue(QString::fromUtf8(c.storedPrinter), KXUpdatePrinterDeviceIDPrefKey);
    if (*c.storedResidence)
        KXUpdateRSSInfo::setValue(QString::fromUtf8(c.storedResidence), KXUpdateResidencePrefKey);
    // Area and language are stored as matching values, so only the printer or the residence of the
    // case can make a difference.
    KXUpdateRSSInfo::setValue(QStringLiteral("EN"), KXUpdateAreaPrefKey);
    const QString language = KXSystemUtility::languageCode();
    if (!language.isEmpty())
        KXUpdateRSSInfo::setValue(language, KXUpdateLanguageCodePrefKey);
    // Without an interface language the region side never differs.
    const bool changed = c.changed || (c.regionDiffers && !language.isEmpty());
    EXPECT_EQ(KXRSSManager::isChangeRSSSetting(), changed);
    // An hour ago is too recent to call for a run by itself, so at this point only a changed
    // setting can.
    KXUpdateRSSInfo::setValue(now().addSecs(-3600), KXUpdateLastConnectedDatePrefKey);
    EXPECT_EQ(KXRSSManager::isNeedConnectRSS(), changed);
    // Moves the clock on by 23 hours. With the hour from above that is exactly 86400 seconds, so a
    // full day already counts, whether or not a setting changed.
    setNow(now().addSecs(86400 - 3600));
    EXPECT_TRUE(KXRSSManager::isNeedConnectRSS()) << "a day after the last run";
}

// A printer that appears or disappears is as much a change as a different one, but none stored and
// none chosen count as equal.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingChangeTest,
    ::testing::Values(SettingCase{"Same", "P-1", "P-1", "US", false},
                      SettingCase{"OtherPrinter", "P-1", "P-2", "US", true},
                      SettingCase{"PrinterGone", "P-1", "", "US", true},
                      SettingCase{"PrinterNew", "", "P-1", "US", true},
                      SettingCase{"NoneEither", "", "", "US", false},
                      SettingCase{"OtherResidence", "P-1", "P-1", "JP", false, true},
                      SettingCase{"NoStoredResidence", "P-1", "P-1", "", false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
