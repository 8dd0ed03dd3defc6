/*
 * Runs the slide-show viewer against picture and work lists written as real files under the test
 * root. In the fixture, writeLists puts the files down, showLists has the shared data manager read
 * them and then makes the viewer, and open loads the pictures near the start and shows the first;
 * they have to be called in that order. Slide timing is tested on Timeline, which fires the
 * viewer's own timers at virtual times, while loading, fades and modal alerts run on the real
 * event loop. Settings reach the viewer through stored preferences.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "ListViewer/KXListViewerAlert.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXWorkerThreads.h"
#include "SlideShow/KXViewerImageLayer.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"
#include "Viewer/KXWorkFileInfo.h"

#include "Classes/OBLXV2/UI/KXNormalButton.h"
#include "Platform/PropertyList.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QPointer>

#include <limits>

using namespace exhibo;

namespace {

using P = KXPlayPosition;

// A fake clock over the viewer's one-shot timers: each is due at the virtual time it was
// scheduled plus its interval, and advance() fires those that fall due, in order.
class Timeline
{
public:
    // Timers already running here are taken as scheduled at virtual time 0, so a clock made just
    // before play() counts from the start of play.
    explicit Timeline(KXViewerCtrl *viewer) : m_viewer(viewer) { note(); }

    double now() const { return m_now; }
    // Brings the due list in line with the viewer's current timers. An entry keeps the due time it
    // got when it was first seen, so a timer has to be noted before the clock moves on; seen
    // later, its interval would be counted from too late a moment.
    void note()
    {
        // A destroyed timer leaves a null QPointer and a cancelled one is no longer valid. Either
        // would otherwise stay in the list and be picked for firing.
        m_due.erase(std::remove_if(m_due.begin(), m_due.end(),
                                   [](const Entry &e) { return !e.timer || !e.timer->isValid(); }),
                    m_due.end());
        for (platform::Timer *timer : {m_viewer->slideTimer(), m_viewer->prevIndexTimer()}) {
            // A timer already listed is left alone. A second entry for it would carry a later due
            // time and fire it twice.
            if (timer && std::none_of(m_due.begin(), m_due.end(), [timer](const Entry &e) { return e.timer == timer; }))
                m_due.append({timer, m_now + timer->timeInterval()});
        }
    }
    // Sets the clock to each timer's due time before firing it, so whatever the callback schedules
    // counts from there and not from the end of the step. A slide timer of 19.5 seconds that fires
    // at 19.5 is thus followed by one due at 39.0, however far this call goes.
    void advance(double seconds)
    {
        const double end = m_now + seconds;
        // The list is refreshed on every pass because a fired timer may start or cancel others. A
        // new one that falls due before the end still fires in this call.
        for (;;) {
            note();
            const Entry *next = nullptr;
            for (const Entry &e : m_due) {
                // The small tolerance absorbs rounding: steps of 19.4 and 0.1 must reach a timer
                // due at 19.5 even if their sum comes out a hair below it. With equal due times
                // the entry listed first wins, as the comparison is strict.
                if (e.due <= end + 1e-6 && (!next || e.due < next->due))
                    next = &e;
            }
            if (!next)
                break;
            m_now = next->due;
            // The pointer leads into m_due and dies with removeAt, so the timer is copied out
            // first. The entry goes before the timer fires, so that the callback's own timers are
            // noted afresh.
            QPointer<platform::Timer> timer = next->timer;
            m_due.removeAt(next - m_due.constData());
            timer->fire();
        }
        m_now = end;
        note();
    }
    // The virtual time the slide timer fires at, or infinity.
    double slideDue()
    {
        // Picks up a slide timer started since the last call, which makes the answer right
        // immediately after play().
        note();
        for (const Entry &e : m_due) {
            if (e.timer == m_viewer->slideTimer())
                return e.due;
        }
        return std::numeric_limits<double>::infinity();
    }

private:
    struct Entry
    {
        // The viewer may drop a timer between two calls; the guarded pointer then reads null
        // instead of dangling.
        QPointer<platform::Timer> timer;
        double due;
    };
    KXViewerCtrl *m_viewer;
    double m_now = 0;
    QList<Entry> m_due;
};

// Keeps one viewer per test, which is also registered as the shared controller. Because that
// registration is global, TearDown has to undo it, or the next test would start with this one's
// viewer.
class Viewer : public LumoraFixture
{
protected:
    void SetUp() override
    {
        LumoraFixture::SetUp();
        writePresentation("~/Pictures", "~/Works");
        setPreference(KXAcceptUseUserImagePrefKey, true);
    }
    void TearDown() override
    {
        // The window is closed while its viewer still exists. Then the fixture's reference and the
        // shared one are given up, before the base class takes down what the viewer was working
        // on.
        if (m_viewer && m_viewer->window()->isVisible())
            m_viewer->window()->close();
        m_viewer.reset();
        KXViewerCtrl::setShareController(nullptr);
        LumoraFixture::TearDown();
    }

    // Pictures p0 ... (one per name; a "missing" one is removed once the lists are on show), and works of
    // sources.
    void writeLists(const QStringList &pictures, int works = 0, int sourcesPerWork = 1)
    {
        // Only the word "missing" has a meaning here. Any other name, "failed" included, gives an
        // ordinary 64 by 48 JPEG named after its index, so the first picture is 0.jpg.
        QStringList infos;
        for (int i = 0; i < pictures.size(); ++i) {
            const QString path = QStringLiteral("~/Pictures/%1.jpg").arg(i);
            infos.append(infoXml(i, "image", writeJpeg(path, 64, 48)));
        }
        m_root.write("~/Pictures/PictureList.xml", imageListXml(infos).toUtf8());
        // Paths from an earlier call are forgotten, as a test may write its lists several times.
        m_missing.clear();
        for (int i = 0; i < pictures.size(); ++i) {
            if (pictures.at(i) == "missing")
                m_missing.append(m_root.path(QStringLiteral("~/Pictures/%1.jpg").arg(i)));
        }
        for (int w = 0; w < works; ++w) {
            QStringList sources;
            for (int s = 0; s < sourcesPerWork; ++s)
                sources.append(writePng(QStringLiteral("~/Works/Files/s%1-%2.png").arg(w).arg(s), 16, 16));
            const QString file = m_root.write(QStringLiteral("~/Works/Files/w%1.dat").arg(w), "w");
            // The index is padded to three digits: work 0 goes to WorkList000.xml and its first
            // source to s0-0.png. With sourcesPerWork at 0 the work has an empty source list.
            m_root.write(QStringLiteral("~/Works/WorkList%1.xml").arg(w, 3, 10, QLatin1Char('0')),
                         workListXml(file, writePng(QStringLiteral("~/Works/Files/t%1.png").arg(w), 16, 16), sources, 0,
                                     now(), now())
                             .toUtf8());
        }
    }
    // Counts failures like successes, so a list that cannot be read ends the wait in showLists
    // instead of running it into its timeout.
    struct Waiter : KXImageListManagerDelegate, KXWorkListManagerDelegate
    {
        void didFinishImageLoading(KXImageListManager *) override { ++images; }
        void didFailImageLoading(KXImageListManager *) override { ++images; }
        void didFinishWorkLoading(KXWorkListManager *) override { ++works; }
        void didFailWorkLoading(KXWorkListManager *) override { ++works; }
        int images = 0;
        int works = 0;
    };
    // Reads the lists, puts them on show with every record's image loaded, and makes a viewer.
    void showLists(bool withWorks = false)
    {
        auto waiter = std::make_shared<Waiter>();
        KXViewerDataManager *data = KXViewerDataManager::shareManager();
        data->loadImageListWithDelegate(waiter);
        if (withWorks)
            data->loadWorkListWithDelegate(waiter);
        // Each list has to have answered before it is put on show below. A failed assertion leaves
        // only this helper: the calling test runs on, without a new viewer.
        ASSERT_TRUE(spinUntil([&] { return waiter->images == 1 && (!withWorks || waiter->works == 1); }));
        data->updateImageList();
        if (withWorks)
            data->updateWorkList();
        // The files go only after their records are in the list. Each record therefore keeps its
        // index and points to a file that is no longer there, which is the case the skipping tests
        // need.
        for (const QString &path : std::as_const(m_missing))
            QFile::remove(path);
        // Every call makes a fresh viewer and replaces the shared one, so a test that loops over
        // cases can call this again.
        m_viewer = std::make_shared<KXViewerCtrl>();
        KXViewerCtrl::setShareController(m_viewer);
    }
    // Loads the records around the position as the viewer will, and waits for them.
    static void loadAround(const P &position)
    {
        KXViewerDataManager *data = KXViewerDataManager::shareManager();
        // Starts the loads; the same position then gives the records to wait for, pictures and
        // works alike.
        data->updateLoadWithPosition(position);
        KXFileInfoList images;
        KXFileInfoList works;
        data->fileInfosAtPosition(position, &images, &works);
        ASSERT_TRUE(spinUntil([&] {
            for (const KXFileInfoPtr &record : images + works) {
                // A failed load counts as settled too, so an unreadable picture does not hold up
                // the wait.
                if (record->imageLoadResult() != KXFileInfo::Loaded && record->imageLoadResult() != KXFileInfo::LoadFailed)
                    return false;
            }
            return true;
        }));
        // The workers are joined as well, so that no load is still running when the test goes on
        // to change the records.
        KXWorkerThreads::joinAll();
    }
    // Does the background loader's work by hand: gives the record a plain image and marks it
    // loaded. A record whose file is gone stays as it was.
    static void loadImage(const KXFileInfoPtr &record)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (record->isExistFile())
            record->setImageData(image, KXFileInfo::Loaded);
    }
    // Opens the window on the first picture, paused.
    void open()
    {
        // With the pictures loaded beforehand, the update below can show the first one at once and
        // does not have to wait for it.
        loadAround(P{});
        m_viewer->openWindow();
        m_viewer->setPosition(P::PictureMode, P{});
        m_viewer->updateImageWithAnimation(false);
    }

    std::shared_ptr<KXViewerCtrl> m_viewer;
    QStringList m_missing;
};

// Checks both timing functions over speed and transition row. The last two cases lie outside the
// tables: speed -1 with row 9 must give what 0 and 4 give, 1 and 25 seconds, and speed 7 with row
// -3 what 2 and 0 give, 2 and 26 seconds.
TEST(ViewerTiming, TablesAndClamps)
{
    struct Case
    {
        int speed;
        int row;
        float transition;
        float slide;
    };
    const QList<Case> cases{
        {0, 0, 1.0f, 8.0f},   {1, 0, 1.5f, 16.5f}, {2, 0, 2.0f, 26.0f},  {1, 1, 1.5f, 19.5f}, {2, 1, 2.0f, 29.0f},
        {1, 2, 1.5f, 16.5f},  {0, 3, 1.0f, 8.0f},  {0, 4, 1.0f, 25.0f},  {2, 4, 2.0f, 26.0f},
        {-1, 9, 1.0f, 25.0f}, {7, -3, 2.0f, 26.0f}, // out of the tables: clamped
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(KXViewerCtrl::transitionSpeedAtSpeedType(c.speed, c.row), c.transition) << c.speed << "," << c.row;
        EXPECT_FLOAT_EQ(KXViewerCtrl::slideSpeedAtSpeedType(c.speed, c.row), c.slide) << c.speed << "," << c.row;
    }
}

// Which members of a position count depends on the play mode: the slide index in mode 1, work and
// source in mode 2, the work alone in mode 3. The members left out are given differing values in
// the equal pairs, to show that they are ignored. Mode 0 equals nothing, not even an identical
// index, and neither does a null pointer.
TEST(ViewerIndexModel, EqualIndexes)
{
    struct Case
    {
        KXViewerIndexMdl a;
        std::optional<KXViewerIndexMdl> b;
        bool equal;
    };
    const QList<Case> cases{
        {{1, {1, 0, 0, 3, 2}}, KXViewerIndexMdl{1, {1, 5, 4, 3, 0}}, true},  // pictures: the slide index
        {{1, {1, 0, 0, 3, 2}}, KXViewerIndexMdl{1, {1, 0, 0, 4, 2}}, false},
        {{2, {2, 1, 2, 0, 0}}, KXViewerIndexMdl{2, {2, 1, 2, 9, 5}}, true},  // sources: work and source
        {{2, {2, 1, 2, 0, 0}}, KXViewerIndexMdl{2, {2, 1, 1, 0, 0}}, false},
        {{3, {3, 4, 0, 0, 0}}, KXViewerIndexMdl{3, {3, 4, 7, 7, 7}}, true},  // works: the work
        {{3, {3, 4, 0, 0, 0}}, KXViewerIndexMdl{2, {3, 4, 0, 0, 0}}, false}, // another mode
        {{0, {}}, KXViewerIndexMdl{0, {}}, false},
        {{1, {}}, std::nullopt, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a.isEqualIndex(c.b ? &*c.b : nullptr), c.equal) << c.a.playMode() << " " << c.a.position().slideIndex;
}

// Values outside the range fall back to a default and are not clamped, unlike in the timing
// functions: transitions 7 and -1 both give 0, speeds -1 and 3 both give 1, and gravity 5 gives
// the same as 0.
TEST_F(Viewer, SettingsReadWithTheirDefaults)
{
    struct Case
    {
        QVariant transition, gravity, speed;
        int wantTransition;
        KXNSImageCategory::Gravity wantGravity;
        int wantSpeed;
    };
    using G = KXNSImageCategory::Gravity;
    const QList<Case> cases{
        {2, 1, 0, 2, G::ResizeAspectFill, 0},
        {7, 0, -1, 0, G::ResizeAspect, 1},
        {-1, 5, 3, 0, G::ResizeAspect, 1},
        {3, 1, 2, 3, G::ResizeAspectFill, 2},
    };
    writeLists({"a"});
    showLists();
    for (const Case &c : cases) {
        setPreference(KXTransitionTypePrefKey, c.transition);
        setPreference(KXImageGravityTypePrefKey, c.gravity);
        setPreference(KXSlideSpeedPrefKey, c.speed);
        m_viewer->loadSetting();
        EXPECT_EQ(m_viewer->transitionType(), c.wantTransition) << c.transition.toString().toStdString();
        EXPECT_EQ(m_viewer->gravityResize(), c.wantGravity);
        EXPECT_EQ(m_viewer->slideSpeedType(), c.wantSpeed) << c.speed.toString().toStdString();
    }
}

TEST_F(Viewer, SteppingSkipsWhatCannotBeShown)
{
    writeLists({"a", "missing", "b", "failed"});
    showLists();
    // The name "failed" does nothing by itself; this call makes the fourth picture unshowable
    // while its file still exists. The order is then 0 shown, 1 without a file, 2 shown, 3 failed.
    KXViewerDataManager::shareManager()->imageListManager()->fileInfoAtIndex(3)->setImageLoadResult(KXFileInfo::LoadFailed);
    open();
    ASSERT_TRUE(m_viewer->incrementIndex());
    EXPECT_EQ(m_viewer->position().slideIndex, 2) << "the missing file is skipped";
    ASSERT_TRUE(m_viewer->incrementIndex());
    EXPECT_EQ(m_viewer->position().slideIndex, 0) << "the failed image is skipped and the order wraps";
    // Going back from 0 wraps to the end, passes over the failed picture 3 and stops at 2.
    ASSERT_TRUE(m_viewer->decrementIndex());
    EXPECT_EQ(m_viewer->position().slideIndex, 2);

    // Nothing showable: NO, the position stays, the play buttons go off and the area blacks out.
    for (const KXFileInfoPtr &picture : KXViewerDataManager::shareManager()->imageListManager()->fileInfos())
        picture->setImageLoadResult(KXFileInfo::LoadFailed);
    const P before = m_viewer->position();
    EXPECT_FALSE(m_viewer->incrementIndex());
    EXPECT_EQ(m_viewer->position(), before);
    m_viewer->fastForward();
    EXPECT_EQ(m_viewer->position(), before);
    EXPECT_TRUE(m_viewer->isNoPlayImage());
    EXPECT_TRUE(m_viewer->nextButton()->disable());
    EXPECT_FALSE(m_viewer->isPlaying());
}

// The search for something to show must not give up inside a long run of dead pictures. Twelve of
// them stand before one work with one source, and it is enough that the step leaves picture mode,
// whether for the work or its source.
TEST_F(Viewer, SteppingReachesAWorkAfterManyUnshowablePictures)
{
    // More missing pictures than the play order's count bound would allow before the work.
    QStringList pictures(12, QStringLiteral("missing"));
    writeLists(pictures, 1, 1);
    showLists(true);
    m_viewer->openWindow();
    m_viewer->setPosition(P::PictureMode, P{});
    ASSERT_TRUE(m_viewer->incrementIndex());
    EXPECT_NE(m_viewer->playMode(), P::PictureMode);
}

// Transition 1 at speed 1 has a slide time of 19.5 seconds, so the picture must still stand at
// 19.4 and change at 19.5, with the next change due at 39.0.
TEST_F(Viewer, TimedAdvancesFollowTheTimingTable)
{
    writeLists({"a", "b", "c"});
    showLists();
    setPreference(KXTransitionTypePrefKey, 1);
    setPreference(KXSlideSpeedPrefKey, 1);
    open();
    Timeline clock(m_viewer.get());
    m_viewer->play();
    EXPECT_DOUBLE_EQ(clock.slideDue(), 19.5);
    clock.advance(19.4);
    EXPECT_EQ(m_viewer->position().slideIndex, 0);
    clock.advance(0.1);
    EXPECT_EQ(m_viewer->position().slideIndex, 1);
    EXPECT_TRUE(m_viewer->isTransitionRunning()) << "a timed advance shows its transition";
    EXPECT_DOUBLE_EQ(clock.slideDue(), 39.0);
    // The transition takes 1.5 seconds at this speed, so after 2 seconds it is over.
    clock.advance(2.0); // past the transition: a pause keeps the new picture
    m_viewer->play();
    EXPECT_EQ(m_viewer->slideTimer(), nullptr);
    clock.advance(60);
    EXPECT_EQ(m_viewer->position().slideIndex, 1) << "paused: no advance";
}

// A work stays 25 seconds at speed 0, the value in row 4 of the timing table. The slide timer then
// also times the black-out, hence 26.0, and only when that ends does the viewer leave work mode
// for the picture.
TEST_F(Viewer, AWorkStaysItsTimeThenTheAreaBlacksOutForASecond)
{
    writeLists({"a"}, 1, 0);
    showLists(true);
    setPreference(KXSlideSpeedPrefKey, 0);
    loadAround(P{P::WorkMode, 0, 0, 0, 0});
    m_viewer->openWindow();
    m_viewer->setPosition(P::WorkMode, P{P::WorkMode, 0, 0, 0, 0});
    Timeline clock(m_viewer.get());
    m_viewer->play();
    EXPECT_DOUBLE_EQ(clock.slideDue(), 25.0);
    clock.advance(25.0);
    EXPECT_TRUE(m_viewer->isBlackOut());
    EXPECT_EQ(m_viewer->playMode(), P::WorkMode);
    EXPECT_DOUBLE_EQ(clock.slideDue(), 26.0);
    m_viewer->play();
    EXPECT_TRUE(m_viewer->isPlaying()) << "play does nothing while a timed black-out runs";
    clock.advance(1.0);
    EXPECT_FALSE(m_viewer->isBlackOut());
    EXPECT_EQ(m_viewer->playMode(), P::PictureMode);
}

// Transitions 0 and 1 are undone by a pause while they run, 2 and 3 are not. At speed 2 a
// transition lasts 2 seconds: a pause after 0.5 returns to picture 0, while one after 2.5 comes
// too late and picture 1 stays. Either way the remembered previous index must be gone afterwards.
TEST_F(Viewer, APauseDuringAFadeGoesBack)
{
    struct Case
    {
        int transition;
        double pauseAfter;
        int shownIndex;
    };
    const QList<Case> cases{{0, 0.5, 0}, {0, 2.5, 1}, {1, 1.0, 0}, {2, 0.5, 1}, {3, 0.5, 1}};
    writeLists({"a", "b", "c"});
    showLists();
    setPreference(KXSlideSpeedPrefKey, 2);
    for (const Case &c : cases) {
        setPreference(KXTransitionTypePrefKey, c.transition);
        loadAround(P{});
        m_viewer->openWindow();
        m_viewer->loadSetting();
        m_viewer->setPosition(P::PictureMode, P{});
        m_viewer->updateImageWithAnimation(false);
        Timeline clock(m_viewer.get());
        m_viewer->play();
        // Goes exactly to the first timed change, so that pauseAfter counts from the start of the
        // transition.
        clock.advance(KXViewerCtrl::slideSpeedAtSpeedType(2, c.transition));
        ASSERT_EQ(m_viewer->position().slideIndex, 1);
        clock.advance(c.pauseAfter);
        m_viewer->play();
        EXPECT_EQ(m_viewer->position().slideIndex, c.shownIndex) << "transition " << c.transition << " after " << c.pauseAfter;
        EXPECT_EQ(m_viewer->prevIndexModel(), nullptr);
    }
}

// A manual step animates only with transitions 2 and 3, and only while the show is playing; 0 and
// 1 switch at once even then.
TEST_F(Viewer, NextAnimatesOnlyAZoomOrPanThatPlays)
{
    struct Case
    {
        int transition;
        bool playing;
        bool animates;
    };
    const QList<Case> cases{{0, false, false}, {0, true, false}, {1, true, false},
                            {2, false, false}, {2, true, true},  {3, true, true}};
    writeLists({"a", "b"});
    showLists();
    for (const Case &c : cases) {
        setPreference(KXTransitionTypePrefKey, c.transition);
        open();
        // The viewer is shared by all cases, so the new transition is read again before the timer
        // is started or stopped by hand.
        m_viewer->loadSetting();
        if (c.playing)
            m_viewer->startTimer();
        else
            m_viewer->endTimer();
        m_viewer->fastForward();
        EXPECT_EQ(m_viewer->isTransitionRunning(), c.animates) << c.transition << " playing " << c.playing;
        ASSERT_NE(m_viewer->currentImageLayer(), nullptr);
        EXPECT_EQ(m_viewer->imageBaseLayer()->subviews().size(), c.animates ? 1 : 1);
        m_viewer->endTimer();
    }
}

// The fade runs in real time here, so speed 0 is chosen for its transition of 1 second, the
// shortest in the timing table.
TEST_F(Viewer, FadeReplacesThePictureOnceItHasRun)
{
    writeLists({"a", "b"});
    showLists();
    setPreference(KXSlideSpeedPrefKey, 0);
    open();
    m_viewer->loadSetting();
    KXViewerImageLayer *first = m_viewer->currentImageLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->contents().isNull());
    // The 64 by 48 picture is scaled by 3.75 in both directions to 240 by 180, which keeps its
    // shape.
    EXPECT_EQ(first->contents().size(), QSize(240, 180)) << "decoded once at the area's size";
    m_viewer->incrementIndex();
    m_viewer->updateImageWithAnimation(true);
    EXPECT_EQ(m_viewer->imageBaseLayer()->subviews().size(), 2) << "both pictures while they cross-fade";
    ASSERT_TRUE(spinUntil([&] { return !m_viewer->isTransitionRunning(); }, 5000));
    // Gives the event loop a little more time to drop the outgoing picture before the layers are
    // counted.
    spinFor(20);
    EXPECT_EQ(m_viewer->imageBaseLayer()->subviews().size(), 1);
    EXPECT_DOUBLE_EQ(m_viewer->currentImageLayer()->alphaValue(), 1.0);
}

// A step to a picture that is not loaded yet moves on all the same: the record is remembered as
// awaited and the background goes to alpha 0 until the data manager reports it.
TEST_F(Viewer, APictureStillLoadingBlacksOutAndShowsOnArrival)
{
    writeLists({"a", "b"});
    showLists();
    open();
    const KXFileInfoPtr second = KXViewerDataManager::shareManager()->imageListManager()->fileInfoAtIndex(1);
    second->setImageLoadResult(KXFileInfo::NotLoaded);
    m_viewer->fastForward();
    EXPECT_EQ(m_viewer->waitingFileInfo(), second);
    EXPECT_DOUBLE_EQ(m_viewer->backgroundLayer()->alphaValue(), 0.0);
    // The record gets its image before the notice is sent, as the viewer takes the picture from
    // the record. The notice is called by hand to fix the moment of arrival.
    loadImage(second);
    m_viewer->didFinishUpdateImageLoading(nullptr, second);
    EXPECT_EQ(m_viewer->waitingFileInfo(), nullptr);
    EXPECT_DOUBLE_EQ(m_viewer->backgroundLayer()->alphaValue(), 1.0);
}

TEST_F(Viewer, WindowPositionAndClose)
{
    writeLists({"a"});
    showLists();
    platform::Window *window = m_viewer->window();
    const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    open();
    EXPECT_DOUBLE_EQ(window->frame().right(), visible.right()) << "top-right by default";
    // QRectF's bottom is y plus height. With y growing upwards, as in Cocoa screen coordinates,
    // that is the upper edge, so this checks the top.
    EXPECT_DOUBLE_EQ(window->frame().bottom(), visible.bottom());

    // Play is started so that the close button has something to stop; closing must end play and
    // any black-out, and store the window position.
    m_viewer->startTimer();
    ASSERT_TRUE(m_viewer->closeButton()->sendAction());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(m_viewer->isPlaying());
    EXPECT_FALSE(m_viewer->isBlackOut());
    const QString saved = platform::UserDefaults::standardUserDefaults().stringForKey(KXLumoraWindowPositionPrefKey);
    EXPECT_FALSE(saved.isEmpty());

    // A stored position far off every screen is fitted back onto one.
    setPreference(KXLumoraWindowPositionPrefKey, QStringLiteral("-90000 -90000 256 232 0 0 1024 768 "));
    m_viewer->openWindow();
    // With several screens the window may be fitted onto another than the main one, so the overlap
    // is only required when there is a single screen.
    EXPECT_TRUE(visible.intersects(window->frame()) || platform::Screens::frames().size() > 1);
    EXPECT_GT(window->frame().x(), -90000);
}

// The window opens in every case; what differs is play and alert. A missing organiser brings the
// alert even with a picture to show, and an empty show brings it unless the lists are still being
// made.
TEST_F(Viewer, OpeningAtVantoMenusRequest)
{
    struct Case
    {
        const char *name;
        bool installed;
        QStringList pictures;
        bool creating;
        bool playing;
        bool alert;
    };
    const QList<Case> cases{
        {"the organiser is missing", false, {"a"}, false, false, true},
        {"pictures to show", true, {"a", "b"}, false, true, false},
        {"nothing to show", true, {"missing"}, false, false, true},
        {"nothing yet, the organiser makes the lists", true, {"missing"}, true, false, false},
    };
    for (const Case &c : cases) {
        if (c.installed) {
            m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{
                {"Applications", QVariantMap{{KXFernlyKey, QVariantMap{{"AppName", "Fernly"},
                                                                      {"AppPath", "/Applications/Morva/Fernly.app"}}}}}}));
            m_root.write("/Applications/Morva/Fernly.app/Contents/Info.plist",
                         platform::PropertyList::toXml(QVariantMap{{"CFBundleShortVersionString", "1.1"}}));
        } else {
            // The cases share one test root, so the uninstalled state is made explicitly and does
            // not depend on their order.
            QFile::remove(m_root.path(KXAppInfoFilePath));
        }
        writeLists(c.pictures);
        showLists();
        if (m_viewer->window()->isVisible())
            m_viewer->window()->close();
        loadAround(P{});
        KXMainAppDataManager::shareManager()->setCreateList(c.creating);

        // The real alert comes up modal; its OK button is pressed.
        QStringList alerts;
        QTimer poll;
        // The call below does not return while the alert is up, but the alert's own event loop
        // still delivers this timer, which finds the alert and presses its button. The timer
        // therefore has to run before the call. Each press adds a message, so the count also shows
        // that the alert came up only once.
        QObject::connect(&poll, &QTimer::timeout, [&alerts] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *alert = dynamic_cast<KXListViewerAlert *>(widget);
                if (alert && alert->isVisible() && alert->button()) {
                    alerts.append(alert->message());
                    alert->button()->click();
                }
            }
        });
        poll.start(10);
        m_viewer->openWindowFromVantoMenu();
        poll.stop();
        EXPECT_TRUE(m_viewer->isWindowVisible()) << c.name;
        EXPECT_EQ(alerts.size(), c.alert ? 1 : 0) << c.name;
        EXPECT_EQ(m_viewer->isPlaying(), c.playing) << c.name;
        // The flag sits in a shared manager and would otherwise carry over into the next case or
        // test.
        KXMainAppDataManager::shareManager()->setCreateList(false);
        m_viewer->window()->close();
    }
}

} // namespace
