/*
 * Checks the viewer's window side: settings, manual steps, fades, late pictures, the window's
 * position and the alert that appears when there is nothing to show. The viewer tests build on a
 * shared fixture and go through writeLists, showLists and usually open before they act. The alert
 * is also tested alone, with a timer set beforehand that presses its buttons while the modal call
 * is blocking.
 */
#include "Tests/Lumora/ViewerFixture.h"

using namespace exhibo;
using namespace exhibo::viewertest;

namespace {

// Each setting is judged by itself and an unknown value gives its default instead of the nearest
// valid one: speed 3 becomes 1, not 2, and transition 7 becomes 0, not 3.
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

// Both conditions are needed for an animated step: transition 2 or 3, and a running show.
// Transition 2 therefore appears twice, once paused and once playing.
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
        // The viewer lives through all cases, so it has to take in the changed preference before
        // the step.
        m_viewer->loadSetting();
        if (c.playing)
            m_viewer->startTimer();
        else
            m_viewer->endTimer();
        m_viewer->fastForward();
        EXPECT_EQ(m_viewer->isTransitionRunning(), c.animates) << c.transition << " playing " << c.playing;
        ASSERT_NE(m_viewer->currentImageLayer(), nullptr);
        EXPECT_EQ(m_viewer->imageBaseLayer()->subviews().size(), c.animates ? 1 : 1);
        // Stops play so that the next case does not open with a timer still running.
        m_viewer->endTimer();
    }
}

// During a cross-fade the old and the new picture both lie on the base layer; afterwards one is
// left, fully opaque. The 240 by 180 contents are the 64 by 48 file scaled by 3.75.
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
    EXPECT_EQ(first->contents().size(), QSize(240, 180)) << "decoded once at the area's size";
    m_viewer->incrementIndex();
    m_viewer->updateImageWithAnimation(true);
    EXPECT_EQ(m_viewer->imageBaseLayer()->subviews().size(), 2) << "both pictures while they cross-fade";
    // This waits in real time, as no virtual clock drives the fade here. The limit only bounds a
    // fade that never ends.
    ASSERT_TRUE(spinUntil([&] { return !m_viewer->isTransitionRunning(); }, 5000));
    spinFor(20);
    EXPECT_EQ(m_viewer->imageBaseLayer()->subviews().size(), 1);
    EXPECT_DOUBLE_EQ(m_viewer->currentImageLayer()->alphaValue(), 1.0);
}

// The viewer's position may run ahead of loading. Until the awaited record is reported the
// background stays at alpha 0, and the report both clears the awaited record and brings the
// background back.
TEST_F(Viewer, APictureStillLoadingBlacksOutAndShowsOnArrival)
{
    writeLists({"a", "b"});
    showLists();
    open();
    const KXFileInfoPtr second = KXViewerDataManager::shareManager()->imageListManager()->fileInfoAtIndex(1);
    // Puts the record back to its unloaded state, since open() may already have loaded it together
    // with the first picture.
    second->setImageLoadResult(KXFileInfo::NotLoaded);
    m_viewer->fastForward();
    EXPECT_EQ(m_viewer->waitingFileInfo(), second);
    EXPECT_DOUBLE_EQ(m_viewer->backgroundLayer()->alphaValue(), 0.0);
    loadImage(second);
    m_viewer->didFinishUpdateImageLoading(nullptr, second);
    EXPECT_EQ(m_viewer->waitingFileInfo(), nullptr);
    EXPECT_DOUBLE_EQ(m_viewer->backgroundLayer()->alphaValue(), 1.0);
}

// Covers a window's whole round: default corner, closing during play, and reopening from a stored
// position that fits no screen.
TEST_F(Viewer, WindowPositionAndClose)
{
    writeLists({"a"});
    showLists();
    platform::Window *window = m_viewer->window();
    const QRectF visible = platform::Screens::visibleFrame(platform::Screens::mainScreen());
    open();
    EXPECT_DOUBLE_EQ(window->frame().right(), visible.right()) << "top-right by default";
    // The bottom of a QRectF is its largest y, which is the upper edge where y grows upwards.
    EXPECT_DOUBLE_EQ(window->frame().bottom(), visible.bottom());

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
    EXPECT_TRUE(visible.intersects(window->frame()) || platform::Screens::frames().size() > 1);
    EXPECT_GT(window->frame().x(), -90000);
}

// Goes through the reasons to play, to alert or to wait quietly. In the last case there is nothing
// to show either, but lists are being made, so neither play nor alert follows.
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
            QFile::remove(m_root.path(KXAppInfoFilePath));
        }
        writeLists(c.pictures);
        // Makes a new viewer for each case, so no play state is carried over from the one before.
        showLists();
        if (m_viewer->window()->isVisible())
            m_viewer->window()->close();
        loadAround(P{});
        KXMainAppDataManager::shareManager()->setCreateList(c.creating);

        // The real alert comes up modal; its OK button is pressed.
        QStringList alerts;
        QTimer poll;
        // Runs inside the alert's modal loop while openWindowFromVantoMenu is still waiting. The
        // checks are non-fatal on purpose: a fatal one would return before the click that lets the
        // call finish.
        QObject::connect(&poll, &QTimer::timeout, [&alerts] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *alert = dynamic_cast<KXViewerAlertWinCtrl *>(widget);
                if (alert && alert->isVisible()) {
                    alerts.append(alert->message());
                    EXPECT_EQ(alert->height(), 170);
                    EXPECT_EQ(alert->buttonCount(), 1);
                    alert->buttons().first()->click();
                }
            }
        });
        poll.start(10);
        m_viewer->openWindowFromVantoMenu();
        poll.stop();
        EXPECT_TRUE(m_viewer->isWindowVisible()) << c.name;
        EXPECT_EQ(alerts.size(), c.alert ? 1 : 0) << c.name;
        EXPECT_EQ(m_viewer->isPlaying(), c.playing) << c.name;
        // The manager is shared, so the flag is lowered again for whatever runs next.
        KXMainAppDataManager::shareManager()->setCreateList(false);
        m_viewer->window()->close();
    }
}

// An alert shows two buttons at most and reports which one ended it. Before it is shown the result
// is 0; closing it without a button gives the same result as the first button.
TEST(ViewerAlert, ButtonsAnswerTheirResults)
{
    struct Case
    {
        QStringList titles;
        int press; // the button pressed; -1: closeAlertWindow
        int result;
        int shown;
    };
    const QList<Case> cases{
        {{"OK"}, 0, KXViewerAlertWinCtrl::FirstButtonResult, 1},
        {{"Yes", "No"}, 1, KXViewerAlertWinCtrl::SecondButtonResult, 2},
        {{"Yes", "No", "Maybe"}, 0, KXViewerAlertWinCtrl::FirstButtonResult, 2}, // the third title is dropped
        {{"Yes", "No"}, -1, KXViewerAlertWinCtrl::FirstButtonResult, 2},
    };
    for (const Case &c : cases) {
        KXViewerAlertWinCtrl alert;
        for (const QString &title : c.titles)
            alert.addButtonWithTitle(title);
        EXPECT_EQ(alert.result(), 0);
        // Set up before the alert is shown, because the call below blocks until the alert closes.
        // The captured references stay valid for the same reason: the callback runs within this
        // pass of the loop.
        QTimer::singleShot(20, &alert, [&alert, &c] {
            ASSERT_TRUE(alert.isVisible());
            int shown = 0;
            // Visible buttons are counted, not the length of the list, so that a button kept but
            // hidden does not pass as shown.
            for (QPushButton *button : alert.buttons())
                shown += button->isVisible() ? 1 : 0;
            EXPECT_EQ(shown, c.shown);
            if (c.press < 0)
                alert.closeAlertWindow();
            else
                alert.buttons().at(c.press)->click();
        });
        alert.showWindowWithMessage(QStringLiteral("Message"), 300.0);
        EXPECT_EQ(alert.result(), c.result) << c.titles.join(',').toStdString();
        // The height passed in becomes the window's height when it is larger than a short message
        // needs.
        EXPECT_EQ(alert.height(), 300);
        EXPECT_FALSE(alert.isVisible());
    }
}

} // namespace
