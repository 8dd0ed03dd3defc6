/*
 * Exercises the viewer itself: its timing tables, its stepping and its behaviour while playing and
 * when paused. The first two tests check plain values and need no viewer. The others prepare lists
 * with the fixture, set the speed or transition preferences where they matter, and show a
 * position. The timed tests then start play() and move a Timeline forward to the moments where the
 * viewer should change. Calling play() again while it runs pauses it, and several tests rely on
 * this.
 */
#include "Tests/Lumora/ViewerFixture.h"

using namespace exhibo;
using namespace exhibo::viewertest;

namespace {

TEST(ViewerTiming, TablesAndClamps)
{
    struct Case
    {
        int speed;
        int row;
        float transition;
        float slide;
    };
    // Speed comes first and the transition's row second, followed by the two expected durations in
    // seconds. Values outside the tables take the nearest end: speed -1 with row 9 reads as speed
    // 0 with row 4, hence 1.0 and 25.0.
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

TEST(ViewerIndexModel, EqualIndexes)
{
    struct Case
    {
        KXViewerIndexMdl a;
        std::optional<KXViewerIndexMdl> b;
        bool equal;
    };
    // Only the indexes that identify the item in its mode are compared, so two picture models with
    // slide index 3 are equal although their other numbers differ. Mode 0 does not equal even
    // itself.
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

TEST_F(Viewer, SteppingSkipsWhatCannotBeShown)
{
    writeLists({"a", "missing", "b", "failed"});
    showLists();
    // This file exists, so the failure is set on its record by hand. That gives two kinds of
    // unshowable picture, one without a file and one without an image, and leaves only indexes 0
    // and 2 to step between.
    KXViewerDataManager::shareManager()->imageListManager()->fileInfoAtIndex(3)->setImageLoadResult(KXFileInfo::LoadFailed);
    open();
    ASSERT_TRUE(m_viewer->incrementIndex());
    EXPECT_EQ(m_viewer->position().slideIndex, 2) << "the missing file is skipped";
    ASSERT_TRUE(m_viewer->incrementIndex());
    EXPECT_EQ(m_viewer->position().slideIndex, 0) << "the failed image is skipped and the order wraps";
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

TEST_F(Viewer, SteppingReachesAWorkAfterManyUnshowablePictures)
{
    // More missing pictures than the play order's count bound would allow before the work.
    QStringList pictures(12, QStringLiteral("missing"));
    writeLists(pictures, 1, 1);
    showLists(true);
    m_viewer->openWindow();
    m_viewer->setPosition(P::PictureMode, P{});
    ASSERT_TRUE(m_viewer->incrementIndex());
    // Either the work's source or the work itself will do; what counts is that a single step gets
    // past the missing pictures.
    EXPECT_NE(m_viewer->playMode(), P::PictureMode);
}

TEST_F(Viewer, TimedAdvancesFollowTheTimingTable)
{
    writeLists({"a", "b", "c"});
    showLists();
    // Transition 1 at speed 1 gives 19.5 seconds for the slide and 1.5 for its transition. Both
    // preferences are set before the window opens.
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
    // The next advance is timed from the last one, 19.5 plus 19.5, and not from the end of the
    // transition.
    EXPECT_DOUBLE_EQ(clock.slideDue(), 39.0);
    clock.advance(2.0); // past the transition: a pause keeps the new picture
    m_viewer->play();
    EXPECT_EQ(m_viewer->slideTimer(), nullptr);
    // Long enough for three advances if a timer were still running.
    clock.advance(60);
    EXPECT_EQ(m_viewer->position().slideIndex, 1) << "paused: no advance";
}

TEST_F(Viewer, AWorkStaysItsTimeThenTheAreaBlacksOutForASecond)
{
    // The work has no sources, so it is shown by itself, with a single picture to follow.
    writeLists({"a"}, 1, 0);
    showLists(true);
    setPreference(KXSlideSpeedPrefKey, 0);
    // The records around the work are loaded instead of those around the first picture, which is
    // why open() is not used here.
    loadAround(P{P::WorkMode, 0, 0, 0, 0});
    m_viewer->openWindow();
    m_viewer->setPosition(P::WorkMode, P{P::WorkMode, 0, 0, 0, 0});
    Timeline clock(m_viewer.get());
    m_viewer->play();
    EXPECT_DOUBLE_EQ(clock.slideDue(), 25.0);
    clock.advance(25.0);
    EXPECT_TRUE(m_viewer->isBlackOut());
    EXPECT_EQ(m_viewer->playMode(), P::WorkMode);
    // The black-out runs on the slide timer too: it starts at 25 and lasts one second. The mode
    // remains that of the work until it ends.
    EXPECT_DOUBLE_EQ(clock.slideDue(), 26.0);
    m_viewer->play();
    EXPECT_TRUE(m_viewer->isPlaying()) << "play does nothing while a timed black-out runs";
    clock.advance(1.0);
    EXPECT_FALSE(m_viewer->isBlackOut());
    EXPECT_EQ(m_viewer->playMode(), P::PictureMode);
}

TEST_F(Viewer, APauseDuringAFadeGoesBack)
{
    struct Case
    {
        int transition;
        double pauseAfter;
        int shownIndex;
    };
    // At speed 2 the fade of types 0 and 1 lasts 2.0 seconds. A pause at 0.5 or 1.0 falls inside
    // it and returns to picture 0, while one at 2.5 comes after it and keeps picture 1. Types 2
    // and 3 keep the new picture even when paused at 0.5.
    const QList<Case> cases{{0, 0.5, 0}, {0, 2.5, 1}, {1, 1.0, 0}, {2, 0.5, 1}, {3, 0.5, 1}};
    writeLists({"a", "b", "c"});
    showLists();
    setPreference(KXSlideSpeedPrefKey, 2);
    for (const Case &c : cases) {
        setPreference(KXTransitionTypePrefKey, c.transition);
        loadAround(P{});
        m_viewer->openWindow();
        // One viewer serves all the rounds, so it has to read the transition type again after the
        // preference changes.
        m_viewer->loadSetting();
        m_viewer->setPosition(P::PictureMode, P{});
        m_viewer->updateImageWithAnimation(false);
        Timeline clock(m_viewer.get());
        m_viewer->play();
        // The slide time depends on the type, 26 seconds for type 0 and 29 for type 1, so it is
        // looked up. Advancing by exactly that much gives one step.
        clock.advance(KXViewerCtrl::slideSpeedAtSpeedType(2, c.transition));
        ASSERT_EQ(m_viewer->position().slideIndex, 1);
        clock.advance(c.pauseAfter);
        m_viewer->play();
        EXPECT_EQ(m_viewer->position().slideIndex, c.shownIndex) << "transition " << c.transition << " after " << c.pauseAfter;
        // Whether the viewer went back or kept the new picture, no previous one may be left over
        // after the pause.
        EXPECT_EQ(m_viewer->prevIndexModel(), nullptr);
    }
}

} // namespace
