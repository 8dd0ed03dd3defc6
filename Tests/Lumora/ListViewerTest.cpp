/*
 * Drives the list viewer as a user would and checks what it shows, what it asks of the organiser
 * and which usage marks it records. A test writes work list files below the fixture's root, has
 * the data manager read them and then opens the viewer, in that order, since the viewer shows the
 * list last put on show. Launch requests and usage marks go to functions that note them in the
 * fixture, so most deletion tests need no second process; the last test starts a real one.
 * Thumbnails, scrolling, zooming and deletion run on the event loop, so tests spin it before they
 * look at results.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "ListViewer/KXListViewerAlert.h"
#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXDeleteListManager.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXSystemUtility.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXViewerDataManager.h"

#include "Classes/Survey/fromWin/SurveyStoreDataDefine.h"
#include "Platform/PropertyList.h"
#include "Platform/Window.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppStatus.h"
#include "Share/Classes/KXShareDefine.h"
#include "Tests/Process/ProcessFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>

#include <map>

#include <time.h>

using namespace exhibo;

namespace {

using Mark = std::pair<quint32, int>;

// Counts a failed load like a finished one, so a wait on done ends either way.
struct WorkWaiter : KXWorkListManagerDelegate
{
    void didFinishWorkLoading(KXWorkListManager *) override { ++done; }
    void didFailWorkLoading(KXWorkListManager *) override { ++done; }
    int done = 0;
};

// What an alert showed when the test pressed its button.
struct SeenAlert
{
    QString message;
    // Tells the two failure alerts apart: 160 when a deletion failed or was refused, 200 when
    // deletion is not supported.
    int height = 0;
};

// Holds the environment and the records shared by the tests. A test that runs several cases in one
// body must clear the records itself, as SetUp runs once per test.
class ListViewer : public LumoraFixture
{
protected:
    void SetUp() override
    {
        LumoraFixture::SetUp();
        writePresentation("~/Pictures", "~/Works");
        writeOrganiser(true);
        // The AppPath given here has to be the bundle whose Info.plist is written next.
        m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{
            {"Applications", QVariantMap{{KXFernlyKey, QVariantMap{{"AppName", "Fernly"},
                                                                  {"AppPath", "/Applications/Morva/Fernly.app"}}}}}}));
        m_root.write("/Applications/Morva/Fernly.app/Contents/Info.plist",
                     platform::PropertyList::toXml(QVariantMap{{"CFBundleShortVersionString", "1.1"}}));
        setPreference(KXAcceptUseUserImagePrefKey, true);
        // Takes the place of starting the organiser: a request is only noted, with the
        // milliseconds since m_clock was started, or 0 in tests that never start it.
        link()->setLaunchFunction([this](const QString &, const QString &option) {
            requests.append(m_clock.isValid() ? m_clock.elapsed() : 0);
            options.append(option);
        });
        link()->setRunningFunction([] { return true; });
        KXListViewerCtrl::setSurveyMarkFunction([this](quint32 category, int index) { marks.push_back({category, index}); });
    }
    void TearDown() override
    {
        // Tests may end with the viewer still open. existingController is asked because it can
        // return null, whereas shareController would supply a controller. The pointer lives only
        // inside the if, so it no longer holds the controller when the events are processed.
        if (std::shared_ptr<KXListViewerCtrl> controller = KXListViewerCtrl::existingController())
            controller->window()->close();
        QCoreApplication::processEvents();
        // This function captures the fixture but is held statically, so it has to go before the
        // fixture does. The interval below is static too and would carry a test's 200 ms into the
        // next test.
        KXListViewerCtrl::setSurveyMarkFunction({});
        KXListViewerCtrl::setDeleteResendInterval(0);
        LumoraFixture::TearDown();
    }

    static KXMainAppConnectionManager *link() { return KXMainAppConnectionManager::shareManager(); }

    // Can be called again while a viewer is open: the deletion tests rewrite the preferences this
    // way and expect the next click to follow them.
    void writeOrganiser(bool canDelete) const
    {
        m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{
            {KXMainAppPresentationKey, QVariantMap{{KXMainAppDeletePRInfoKey, canDelete}}},
            {KXMainAppSamplePresentationKey, QVariantMap{{KXMainAppFileNamePictureListKey, "SamplePicture"},
                                                         {KXMainAppFileNameWorkListKey, "SampleWor"}}},
            {KXMainAppLaunchOptionsKey, QVariantMap{
                {KXMainAppPresentationOptionKey, R"(-f="PR" -m="create")"},
                {KXMainAppDeletePROptionKey, R"(-f="PR" -m="delete" -c="%FilePathCommandList%")"}}}}));
    }

    // Work list files: for each year, that many works (months January onwards).
    void writeWorks(const std::map<int, int> &worksPerYear)
    {
        // Clears what an earlier case wrote, or its work lists would be read again along with the
        // new ones.
        QDir(m_root.path("~/Works")).removeRecursively();
        const QString thumbnail = writePng("~/Works/Files/t.png", 40, 30);
        int n = 0;
        // n runs on across the years, so file names never clash: {2005: 1, 2012: 2} gives w0 to w2
        // and WorkList100 to WorkList102. The map hands out the years in ascending order.
        for (const auto &[year, count] : worksPerYear) {
            for (int i = 0; i < count; ++i, ++n) {
                const QString work = m_root.write(QStringLiteral("~/Works/Files/w%1.dat").arg(n), "w");
                // The second work of a year is from February, which the zoom test relies on. A
                // thirteenth would start at January again.
                const QDateTime month(QDate(year, 1 + i % 12, 1), QTime(0, 0), QTimeZone::utc());
                // The launch info is put in front of the event name by text replacement. Its
                // placeholder makes a click on the work go through an option file, which the click
                // test reads back.
                m_root.write(QStringLiteral("~/Works/WorkList%1.xml").arg(n + 100, 3, 10, QLatin1Char('0')),
                             workListXml(work, thumbnail, {}, 0, QDateTime(), month)
                                 .replace("<eventName>", R"(<launchMainAppInfo>-o="%OptionFilePath%"</launchMainAppInfo><eventName>)")
                                 .toUtf8());
            }
        }
    }
    // Reads the work lists and puts them on show.
    void loadWorks()
    {
        auto waiter = std::make_shared<WorkWaiter>();
        KXViewerDataManager *data = KXViewerDataManager::shareManager();
        data->loadWorkListWithDelegate(waiter);
        // A failed ASSERT leaves only this helper, not the calling test. The list is put on show
        // after the load has reported its end, not before.
        ASSERT_TRUE(spinUntil([&] { return waiter->done == 1; }));
        data->updateWorkList();
    }
    // Opens the viewer and waits until every shown thumbnail is loaded.
    std::shared_ptr<KXListViewerCtrl> open()
    {
        // The caller gets a share in the controller and has to drop it before closeViewer, which
        // expects the controller to be gone.
        std::shared_ptr<KXListViewerCtrl> controller = KXListViewerCtrl::shareController();
        controller->openWindow();
        waitForThumbnails(*controller);
        return controller;
    }
    static void waitForThumbnails(const KXListViewerCtrl &controller)
    {
        // A button with waitingFileInfo set still has its picture loading. Hidden buttons are
        // skipped, as they have no part in what is shown.
        EXPECT_TRUE(spinUntil([&] {
            for (KXListViewerImageListCtrl *row : controller.rows())
                for (KXListViewerImageButton *button : row->buttons())
                    if (!button->isHidden() && button->waitingFileInfo())
                        return false;
            return true;
        }));
    }
    // Call it only with a viewer open and no other pointer to it held. The events are processed
    // first because the release may come only after close has returned.
    void closeViewer()
    {
        KXListViewerCtrl::existingController()->window()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(KXListViewerCtrl::existingController(), nullptr) << "released when its window closes";
    }
    static int shownWorks(const KXListViewerImageListCtrl *row)
    {
        int shown = 0;
        // The conditional binds more loosely than ||, so a button counts as 0 if it is hidden or
        // has no work, else as 1.
        for (const KXListViewerImageButton *button : row->buttons())
            shown += button->isHidden() || button->workFileIndex() == KXListViewerImageButton::NoWork ? 0 : 1;
        return shown;
    }
    // Presses the button of every list viewer alert that comes up, noting what it showed.
    void answerAlerts()
    {
        // Polling is needed because pushThumbnail returns only when the deletion has ended, so the
        // test itself cannot press anything meanwhile. The timer fires in the event loop that runs
        // during that call.
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *alert = dynamic_cast<KXListViewerAlert *>(widget);
                // The wait panel is the modal alert without a button. Its text is kept but nothing
                // is pressed, and it does not count in alerts.
                if (alert && alert->isVisible() && !alert->button() && alert->isModal())
                    waitPanel = alert->message();
                if (alert && alert->isVisible() && alert->button()) {
                    // Message and height are read before the click, which may close the alert.
                    alerts.push_back({alert->message(), alert->height()});
                    alert->button()->click();
                }
            }
        });
        poll->start(10);
        // Owning the timer here ends the polling with the fixture, although the application is its
        // parent. A second call replaces the first timer.
        m_alertPoll.reset(poll);
    }
    // The organiser's answer to a deletion after ms milliseconds.
    static void answerAfter(int ms, qint32 status)
    {
        // Must be called before pushThumbnail, so that the timer is already running when that call
        // starts to wait. The status goes straight into the link, as if it had come over the
        // connection.
        QTimer::singleShot(ms, qApp, [status] {
            link()->endWrite(KXMainAppStatus::dataWithStatus(status));
        });
    }

    PrivateRuntime m_runtime;
    // One entry for each launch request, in milliseconds on m_clock. The option text of the same
    // request is at the same index in options as long as neither list is cleared alone.
    QList<qint64> requests;
    QStringList options;
    std::vector<Mark> marks;
    std::vector<SeenAlert> alerts;
    QString waitPanel; // the text of the "please wait" panel, once seen
    QElapsedTimer m_clock;
    // Declared last and so destroyed first, before the records its timer writes to.
    std::unique_ptr<QTimer> m_alertPoll;
};

// The top year is the later of the first year with works and the last year minus five. For 2005
// and 2012 that is 2007, which leaves 2005 above the window and so shows the button for earlier
// years. For 2012 alone it is 2012, with a single row in use.
TEST_F(ListViewer, OpeningShowsTheLatestSixYears)
{
    struct Case
    {
        const char *name;
        std::map<int, int> works;
        int topYear;
        bool allRows;
        bool prevShown;
        bool nextShown;
        int rowsWithYear;
    };
    const Case cases[] = {
        {"2005 and 2012", {{2005, 1}, {2012, 2}}, 2007, true, true, false, 6},
        {"2012 only", {{2012, 3}}, 2012, false, false, false, 1},
        {"exactly six years", {{2001, 1}, {2003, 1}, {2006, 1}}, 2001, true, false, false, 6},
        {"ten years", {{2000, 1}, {2004, 1}, {2009, 1}}, 2004, true, true, false, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeWorks(c.works);
        loadWorks();
        std::shared_ptr<KXListViewerCtrl> viewer = open();
        EXPECT_TRUE(KXListViewerCtrl::isOpenWindow());
        EXPECT_EQ(viewer->topYear(), c.topYear);
        EXPECT_EQ(viewer->displayAllRow(), c.allRows);
        EXPECT_EQ(!viewer->prevYearButton()->isHidden(), c.prevShown);
        EXPECT_EQ(!viewer->nextYearButton()->isHidden(), c.nextShown);
        int withYear = 0;
        // Rows in use follow one another year by year from the top. A year without works between
        // two others, such as 2008 in the first case, still takes a row, with no work in it. Year
        // 0 marks an unused row.
        for (int i = 0; i < KXListViewerCtrl::RowCount; ++i) {
            const KXListViewerImageListCtrl *row = viewer->rows().at(i);
            if (row->year() == 0)
                continue;
            ++withYear;
            EXPECT_EQ(row->year(), c.topYear + i);
            EXPECT_EQ(shownWorks(row), c.works.count(row->year()) ? c.works.at(row->year()) : 0) << row->year();
        }
        EXPECT_EQ(withYear, c.rowsWithYear);
        // The controller has to lose this owner first, or closeViewer would still find it.
        viewer.reset();
        closeViewer();
        EXPECT_FALSE(KXListViewerCtrl::isOpenWindow());
    }
}

TEST_F(ListViewer, NoWorksOpensEmpty)
{
    writeWorks({});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    EXPECT_TRUE(viewer->years().isEmpty());
    EXPECT_TRUE(viewer->prevYearButton()->isHidden());
    EXPECT_TRUE(viewer->nextYearButton()->isHidden());
    for (const KXListViewerImageListCtrl *row : viewer->rows())
        EXPECT_EQ(row->year(), 0);
    // With no years there is nowhere to go, so neither call may start a scroll.
    viewer->prevButton();
    viewer->nextButton();
    EXPECT_FALSE(viewer->isYearScrolling());
}

// The year must not depend on local time: midnight UTC on 1 January 1970 is still 19:00 on 31
// December 1969 in New York.
TEST_F(ListViewer, AWorkWithoutMonthIsListedIn1970InEveryTimeZone)
{
    const QByteArray oldZone = qgetenv("TZ");
    for (const char *zone : {"UTC", "America/New_York", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // Makes the C library take over the changed TZ within the running process.
        tzset();
        QDir(m_root.path("~/Works")).removeRecursively();
        const QString work = m_root.write("~/Works/Files/w.dat", "w");
        m_root.write("~/Works/WorkList100.xml",
                     workListXml(work, writePng("~/Works/Files/t.png", 40, 30), {}).toUtf8());
        loadWorks();
        std::shared_ptr<KXListViewerCtrl> viewer = open();
        EXPECT_EQ(viewer->years(), QList<int>{1970});
        EXPECT_EQ(shownWorks(viewer->rows().first()), 1);
        viewer.reset();
        closeViewer();
    }
    qputenv("TZ", oldZone);
    tzset();
}

TEST_F(ListViewer, YearScrollRunsThroughYearsWithoutWorks)
{
    writeWorks({{2005, 1}, {2012, 1}});
    loadWorks();
    // Opens on 2007 to 2012, the last six years, so 2005 lies two steps above the top row.
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    viewer->prevButton();
    EXPECT_TRUE(viewer->isYearScrolling());
    viewer->prevButton(); // ignored while one runs
    // The scroll runs on the event loop, so the top year is read only after it has ended.
    ASSERT_TRUE(spinUntil([&] { return !viewer->isYearScrolling(); }));
    waitForThumbnails(*viewer);
    EXPECT_EQ(viewer->topYear(), 2005) << "2006 has no works: the scroll carries on to 2005";
    EXPECT_EQ(viewer->rows().first()->year(), 2005);
    EXPECT_EQ(shownWorks(viewer->rows().first()), 1);
    EXPECT_TRUE(viewer->prevYearButton()->isHidden());
    EXPECT_FALSE(viewer->nextYearButton()->isHidden());

    // From 2005 the rows reach to 2010. A step to 2006 would bring in only 2011, which has no
    // works, so the scroll ends at 2007, with 2012 in the last row.
    viewer->nextButton();
    ASSERT_TRUE(spinUntil([&] { return !viewer->isYearScrolling(); }));
    EXPECT_EQ(viewer->topYear(), 2007) << "down until 2012 comes into view";
    EXPECT_TRUE(viewer->nextYearButton()->isHidden());
}

// A row has eight buttons, so the highest start index is the number of works minus eight, but at
// least 0: 1 for the nine works of 2012 and 0 for the eight of 2011.
TEST_F(ListViewer, RowScrollKeepsEachYearsStart)
{
    writeWorks({{2011, 8}, {2012, 9}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    KXListViewerImageListCtrl *eight = viewer->rows().at(0);
    KXListViewerImageListCtrl *nine = viewer->rows().at(1);
    ASSERT_EQ(eight->year(), 2011);
    ASSERT_EQ(nine->year(), 2012);
    EXPECT_TRUE(eight->leftButton()->isHidden());
    EXPECT_TRUE(eight->rightButton()->isHidden());
    EXPECT_TRUE(nine->leftButton()->isHidden());
    EXPECT_FALSE(nine->rightButton()->isHidden());

    // Taken before the push, to show that the works move by one place: the second work is then on
    // the first button.
    const KXWorkFileInfoPtr second = nine->buttons().at(1)->work();
    nine->pushRight();
    waitForThumbnails(*viewer);
    EXPECT_EQ(nine->startIndex(), 1);
    EXPECT_FALSE(nine->leftButton()->isHidden());
    EXPECT_TRUE(nine->rightButton()->isHidden());
    EXPECT_EQ(nine->buttons().at(0)->work(), second);
    nine->pushRight();
    EXPECT_EQ(nine->startIndex(), 1) << "no further than the last eight";
    eight->pushRight();
    EXPECT_EQ(eight->startIndex(), 0);

    // The start index is kept for the year across an update of all rows.
    viewer->updateUIWithYears(true);
    EXPECT_EQ(nine->startIndex(), 1);
    nine->pushLeft();
    EXPECT_EQ(nine->startIndex(), 0);
    EXPECT_TRUE(nine->leftButton()->isHidden());
}

TEST_F(ListViewer, ZoomWindowPlacementAndContent)
{
    struct Case
    {
        int row;
        int column;
        QPointF margin;
    };
    // The side changes between rows 2 and 3 and between columns 3 and 4. Upper rows get a vertical
    // margin of -240 and lower ones 30; left columns get a horizontal margin of 30 and right ones
    // -245.
    for (const Case &c : {Case{0, 0, {30, -240}}, Case{2, 3, {30, -240}}, Case{1, 5, {-245, -240}},
                          Case{3, 4, {-245, 30}}, Case{5, 0, {30, 30}}, Case{5, 7, {-245, 30}}}) {
        EXPECT_EQ(KXListViewerCtrl::zoomWindowMarginAtRow(c.row, c.column), c.margin) << c.row << "," << c.column;
    }

    writeWorks({{2012, 2}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    KXListViewerImageButton *button = viewer->rows().at(0)->buttons().at(1);
    viewer->mouseEnterdListButton(button);
    EXPECT_EQ(viewer->focusButton(), button);
    // The zoom does not come up on entering but after a hover delay, so the test waits for up to
    // two seconds.
    ASSERT_TRUE(spinUntil([&] { return viewer->zoomWindow()->isVisible(); }, 2000));
    EXPECT_EQ(viewer->zoomWork(), button->work());
    EXPECT_EQ(viewer->zoomEventName(), "Event");
    EXPECT_EQ(viewer->zoomPersonName(), "Ann");
    EXPECT_EQ(viewer->zoomMonth(), "2012/02");
    const QRectF screen = viewer->window()->screenVisibleFrame();
    EXPECT_TRUE(screen.contains(viewer->zoomWindow()->frame())) << "kept on screen";

    viewer->mouseExitedListButton(button);
    EXPECT_FALSE(viewer->zoomWindow()->isVisible());
    EXPECT_EQ(viewer->zoomWorkIndex(), KXListViewerCtrl::NoZoom);

    // An empty button (its picture failed) shows no zoom.
    viewer->mouseEnterdListButton(button);
    // The pointer leaves at once, before the zoom is up. The wait that follows gives a timer that
    // was still running the time to show it.
    viewer->mouseExitedListButton(button);
    spinFor(700);
    EXPECT_FALSE(viewer->zoomWindow()->isVisible()) << "the hover timer stops when the pointer leaves";
}

// A limit belongs to the younger age: a work from exactly 12 months ago has age 0, one a second
// older has age 1. In the same way 60 months still give 3 and one second more gives 4. A work
// without a month counts as oldest.
TEST_F(ListViewer, UsageMarksByAge)
{
    // A fixed time is passed in, so the results do not change with the day of the test run.
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), QTimeZone::utc());
    struct Case
    {
        QDateTime month;
        int age;
    };
    const Case cases[] = {
        {now, 0},
        {now.addMonths(-12), 0},
        {now.addMonths(-12).addSecs(-1), 1},
        {now.addMonths(-24), 1},
        {now.addMonths(-36), 2},
        {now.addMonths(-60), 3},
        {now.addMonths(-60).addSecs(-1), 4},
        {KXWorkFileInfo::noMonth(), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        const auto opened = KXListViewerCtrl::surveyMarkForDate(c.month, KXListViewerCtrl::OpenLog, now);
        // Opening has counters for ages 0 to 3 only, while deleting has one for age 4 as well.
        if (c.age < 4)
            EXPECT_EQ(opened, Mark(SURVEY_CATEGORY_EXHIBO_LISTCLICK, c.age));
        else
            EXPECT_FALSE(opened.has_value()) << "the counter file has no such counter";
        EXPECT_EQ(KXListViewerCtrl::surveyMarkForDate(c.month, KXListViewerCtrl::DeleteLog, now),
                  Mark(SURVEY_CATEGORY_EXHIBO_DELETECLICK, c.age));
        // A log kind other than opening and deleting gives no mark, whatever the age.
        EXPECT_FALSE(KXListViewerCtrl::surveyMarkForDate(c.month, 2, now).has_value());
    }
}

// The button must hold on to its work and not look it up again by position: the new list has one
// work for 2026, so the second place in that row is gone.
TEST_F(ListViewer, AClickAfterAListSwapOpensTheWorkShown)
{
    writeWorks({{2026, 2}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    KXListViewerImageButton *button = viewer->rows().at(0)->buttons().at(1);
    const QString shownWork = button->work()->originalPath();

    // The organiser rebuilt its lists: a list with other works goes on show.
    writeWorks({{2025, 1}, {2026, 1}});
    loadWorks();
    // Asking for the next path also moves the counter on. It is reset again afterwards so that the
    // click writes to the very path learnt here.
    KXSystemUtility::resetOptionFileCounter();
    const QString optionFile = KXSystemUtility::nextOptionFilePath();
    KXSystemUtility::resetOptionFileCounter();
    viewer->pushThumbnail(button, viewer->rows().at(0));
    QFile written(optionFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).trimmed(), shownWork);
    EXPECT_EQ(marks, (std::vector<Mark>{{SURVEY_CATEGORY_EXHIBO_LISTCLICK, 0}}));
}

TEST_F(ListViewer, DeleteModeSwitchAndBackgroundClicks)
{
    writeWorks({{2012, 2}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    EXPECT_FALSE(viewer->deleteModeButton()->disable());
    EXPECT_FALSE(viewer->deleteModeButton()->toolTip().isEmpty());

    viewer->changeDeleteMode();
    EXPECT_TRUE(viewer->isDeleteMode());
    EXPECT_TRUE(viewer->backButton()->disable());
    EXPECT_TRUE(viewer->contentMoveView()->deleteMode());
    EXPECT_TRUE(viewer->rows().at(0)->buttons().at(0)->deleteMode());
    EXPECT_TRUE(viewer->deleteModeButton()->toolTip().isEmpty());

    // The position is in window coordinates and decides whether a click counts as beside the rows.
    platform::MouseEvent event;
    event.locationInWindow = QPointF(300, 200); // between the rows
    viewer->clickStopDeleteModeView(event);
    EXPECT_TRUE(viewer->isDeleteMode()) << "a click inside the rows keeps delete mode";
    event.locationInWindow = QPointF(20, 60); // beside the rows
    viewer->clickStopDeleteModeView(event);
    EXPECT_FALSE(viewer->isDeleteMode());
    EXPECT_FALSE(viewer->backButton()->disable());
    EXPECT_FALSE(viewer->rows().at(0)->buttons().at(0)->deleteMode());
    viewer->clickStopDeleteModeView(event);
    EXPECT_FALSE(viewer->isDeleteMode()) << "outside delete mode the ground does nothing";
    // The four calls leave two marks, as many as there were changes of mode.
    EXPECT_EQ(marks, (std::vector<Mark>{{SURVEY_CATEGORY_EXHIBO_LIST, 1}, {SURVEY_CATEGORY_EXHIBO_LIST, 1}}));
}

// pushThumbnail sends the request, waits and sends it again after each interval without an answer.
// Without any answer, requests go out at about 0, 200, 400 and 600 ms, and it gives up at 800 ms.
TEST_F(ListViewer, DeletionWaitsForTheOrganiser)
{
    struct Case
    {
        const char *name;
        int answerAtMs;      // < 0: never
        qint32 status;
        int requests;
        bool removed;
        bool alert;
    };
    // The re-send wait is 5 s in the program; 200 ms here.
    KXListViewerCtrl::setDeleteResendInterval(0.2);
    // Times are scaled with the interval: 3 s of 5 s become 120 ms of 200 ms. That answer comes
    // before the first re-send is due, hence a single request.
    const Case cases[] = {
        {"answer after 3 s", 120, KXMainAppStatus::DeleteDone, 1, true, false},
        {"no answer", -1, 0, 4, false, true},
        {"deletion failed", 120, KXMainAppStatus::DeleteFailed, 1, false, true},
    };
    answerAlerts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as the fixture lives through the whole loop.
        requests.clear();
        alerts.clear();
        waitPanel.clear();
        writeWorks({{2012, 3}});
        loadWorks();
        std::shared_ptr<KXListViewerCtrl> viewer = open();
        viewer->changeDeleteMode();
        KXListViewerImageListCtrl *row = viewer->rows().at(0);
        KXListViewerImageButton *button = row->buttons().at(0);
        const KXWorkFileInfoPtr work = button->work();
        ASSERT_TRUE(work);
        if (c.answerAtMs >= 0)
            answerAfter(c.answerAtMs, c.status);
        // Started right before the click, so that the noted request times count from it.
        m_clock.start();
        viewer->pushThumbnail(button, row);
        const qint64 ended = m_clock.elapsed();

        EXPECT_EQ(requests.size(), c.requests);
        EXPECT_EQ(waitPanel, "Deleting the work. Please wait a moment.") << "the panel is up while waiting";
        for (int i = 1; i < requests.size(); ++i)
            EXPECT_NEAR(requests.at(i), i * 200, 150) << "re-sent every wait";
        if (c.answerAtMs < 0)
            EXPECT_GE(ended, 4 * 200) << "given up after the fourth wait";
        ASSERT_FALSE(options.isEmpty());
        // The placeholder in the delete option has been replaced by the path of the command file.
        EXPECT_TRUE(options.last().contains(KXDeleteListManager::deleteFileSavePath()));
        EXPECT_FALSE(QFile::exists(KXDeleteListManager::deleteFileSavePath())) << "the command file is removed";
        // Only a confirmed deletion takes the work out of the year's list. After a failure or no
        // answer it stays there, unmarked and still shown.
        EXPECT_EQ(viewer->viewerWorkListWithYear(2012)->contains(work), !c.removed);
        EXPECT_EQ(work->isDelete(), c.removed);
        EXPECT_EQ(shownWorks(row), c.removed ? 2 : 3);
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(alerts.front().message, "The work could not be deleted.");
            EXPECT_EQ(alerts.front().height, 160);
        }
        // The link must let go of the viewer after each outcome, including the one where no answer
        // came, as the viewer is closed next.
        EXPECT_EQ(link()->deleteDelegate(), nullptr);
        EXPECT_FALSE(viewer->isDeleting());
        viewer.reset();
        closeViewer();
    }
}

TEST_F(ListViewer, DeletionRefusedOrNotSupported)
{
    answerAlerts();
    writeWorks({{2012, 2}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    viewer->changeDeleteMode();
    KXListViewerImageListCtrl *row = viewer->rows().at(0);

    // The organiser's delete option is gone: the link refuses.
    m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{
        {KXMainAppPresentationKey, QVariantMap{{KXMainAppDeletePRInfoKey, true}}}}));
    // Deletion is still allowed here, so the click passes that check and fails only at the link.
    // That gives the same 160 high alert as a failed deletion.
    viewer->pushThumbnail(row->buttons().at(0), row);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(QFile::exists(KXDeleteListManager::deleteFileSavePath())) << "a refused request leaves no command";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front().height, 160);
    EXPECT_EQ(shownWorks(row), 2);

    // Deletion not supported at all: the other alert, nothing written or counted.
    writeOrganiser(false);
    alerts.clear();
    marks.clear();
    viewer->pushThumbnail(row->buttons().at(1), row);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front().height, 200);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(QFile::exists(KXDeleteListManager::deleteFileSavePath()));
    // Leaves delete mode, after which the button shows as disabled because the preferences no
    // longer allow deletion.
    viewer->changeDeleteMode();
    EXPECT_TRUE(viewer->deleteModeButton()->disable());

    // An empty button has nothing to delete.
    writeOrganiser(true);
    alerts.clear();
    viewer->changeDeleteMode();
    // The year has two works, so the button at index 5 has none. Neither a request nor an alert
    // may follow.
    viewer->pushThumbnail(row->buttons().at(5), row);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(alerts.empty());
}

// With nine works and start index 1 the last button shows the ninth. Once it is deleted eight
// remain, the highest start index is 0, and the row has to move back to fill all its buttons.
TEST_F(ListViewer, RowRefillsAfterDeletingTheLastWork)
{
    KXListViewerCtrl::setDeleteResendInterval(0.2);
    writeWorks({{2012, 9}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    KXListViewerImageListCtrl *row = viewer->rows().at(0);
    row->pushRight();
    ASSERT_EQ(row->startIndex(), 1);
    waitForThumbnails(*viewer);
    viewer->changeDeleteMode();
    KXListViewerImageButton *last = row->buttons().at(7);
    const KXWorkFileInfoPtr work = last->work();
    // Comes well before the first re-send at 200 ms.
    answerAfter(50, KXMainAppStatus::DeleteDone);
    viewer->pushThumbnail(last, row);
    ASSERT_TRUE(work->isDelete());
    waitForThumbnails(*viewer);
    EXPECT_EQ(row->startIndex(), 0);
    EXPECT_EQ(shownWorks(row), 8);
    EXPECT_TRUE(row->leftButton()->isHidden());
    EXPECT_TRUE(row->rightButton()->isHidden());
    for (const KXListViewerImageButton *button : row->buttons())
        EXPECT_NE(button->work(), work);
    // Only the last mark is compared, since switching to delete mode has added one before it. A
    // work from 2012 is more than 60 months old, hence age 4.
    EXPECT_EQ(marks.back(), Mark(SURVEY_CATEGORY_EXHIBO_DELETECLICK, 4));
}

TEST_F(ListViewer, TheOrganiserDeletesAWork)
{
    // The stand-in organiser is started for real and answers over the link's connection.
    // It is built beside the tests, in the build tree's Outside/Fernly.
    const QString built = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../../Outside/Fernly/Fernly.app");
    ASSERT_TRUE(QFileInfo(built + "/Contents/Info.plist").isFile()) << qPrintable(built);
    const QString organiser = m_root.path("/Applications/Morva/Fernly.app");
    // SetUp has put a folder with just an Info.plist at this place, and QFile::link does not
    // replace an existing entry.
    QDir(organiser).removeRecursively();
    ASSERT_TRUE(QFile::link(QDir::cleanPath(built), organiser));
    // Takes out the functions set in SetUp, which would only note the request and claim that the
    // organiser is running.
    link()->setLaunchFunction({});
    link()->setRunningFunction({});
    writeWorks({{2026, 2}});
    loadWorks();
    std::shared_ptr<KXListViewerCtrl> viewer = open();
    viewer->changeDeleteMode();
    KXListViewerImageListCtrl *row = viewer->rows().at(0);
    const KXWorkFileInfoPtr work = row->buttons().at(0)->work();
    ASSERT_TRUE(work);
    // Checked beforehand, so that the missing file after the click shows a removal.
    ASSERT_TRUE(QFile::exists(work->listFilePath()));
    // Presses the button if a failure alert does come up, so that the test can go on and report
    // it.
    answerAlerts();

    viewer->pushThumbnail(row->buttons().at(0), row);
    EXPECT_TRUE(alerts.empty()) << "no failure";
    EXPECT_FALSE(QFile::exists(work->listFilePath())) << "the organiser removed the work's list file";
    EXPECT_TRUE(work->isDelete());
    waitForThumbnails(*viewer);
    EXPECT_EQ(shownWorks(row), 1);
}

} // namespace
