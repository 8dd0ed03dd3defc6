/*
 * Checks how platform::Timer lives and fires, and how ModalSession holds its firings back. The
 * timer tests watch each timer through a QPointer, which turns null when the object is deleted,
 * and let the event loop run on to catch firings that should not happen. The modal tests count
 * firings inside and after a run, ending runs from timers because runModalForWindow() blocks its
 * caller.
 */
#include "Tests/TestSupport/EventLoopWait.h"
#include "Platform/ModalSession.h"
#include "Platform/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

using platform::ModalSession;
using platform::Timer;

TEST(Timer, OneShotFiresOnceAndDeletesItself)
{
    int fired = 0;
    QPointer<Timer> timer = Timer::scheduledTimer(0.02, false, [&](Timer *) { ++fired; });
    EXPECT_TRUE(timer->isValid());
    // Waits for the deletion rather than the firing, so both have happened before the count is
    // checked.
    ASSERT_TRUE(spinUntil([&] { return timer.isNull(); }));
    // Runs on for longer than the timer's interval, so a second firing would show in the count.
    spinFor(60);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, RepeatingTimerFiresUntilInvalidatedInItsHandler)
{
    int fired = 0;
    QPointer<Timer> timer = Timer::scheduledTimer(0.005, true, [&](Timer *t) {
        // Invalidating from inside the handler must be allowed: the third call stops the schedule
        // and the timer then deletes itself.
        if (++fired == 3)
            t->invalidate();
    });
    ASSERT_TRUE(spinUntil([&] { return timer.isNull(); }));
    spinFor(30);
    EXPECT_EQ(fired, 3);
}

TEST(Timer, GoesAwayWithItsContextWithoutFiring)
{
    int fired = 0;
    auto *context = new QObject;
    QPointer<Timer> timer = Timer::scheduledTimer(0.01, false, [&](Timer *) { ++fired; }, context);
    delete context;
    // No event loop has run since the delete, so the timer must go together with its context at
    // once, not later.
    EXPECT_TRUE(timer.isNull());
    spinFor(40);
    EXPECT_EQ(fired, 0);
}

TEST(Timer, InvalidatedTimerNeitherFiresNorFiresByHand)
{
    int fired = 0;
    QPointer<Timer> timer = Timer::scheduledTimer(0.01, false, [&](Timer *) { ++fired; });
    timer->invalidate();
    // The object is still there right after invalidate(); its deletion shows only once the loop
    // has run, which is why the null check comes last.
    EXPECT_FALSE(timer->isValid());
    timer->fire();
    spinFor(40);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.isNull());
}

// The launcher's and the scanner wait's timers must not fire under a dialog: a default-mode timer
// stands still for the whole modal run and fires once, right after it, even when it fell due
// several times (repeating) meanwhile; an all-modes timer keeps firing inside.
TEST(ModalSession, DefaultModeTimersStandStillDuringAModalRunAndFireAfterIt)
{
    int oneShot = 0;
    int repeating = 0;
    int allModes = 0;
    // Starting at -1 makes the later checks fail if the closing timer never took its snapshot.
    int oneShotInside = -1;
    int repeatingInside = -1;
    int allModesInside = -1;
    // Declared after the counters and so destroyed before them, which ends the repeating timers
    // while the references in their handlers are still valid.
    QObject context;
    Timer::scheduledTimer(0.02, false, [&](Timer *) { ++oneShot; }, &context);
    Timer::scheduledTimer(0.01, true, [&](Timer *) { ++repeating; }, &context);
    Timer::scheduledTimer(0.01, true, [&](Timer *) { ++allModes; }, &context, Timer::Mode::AllModes);

    QWidget dialog;
    dialog.resize(50, 50);
    // Ends the run from inside it after all three have fallen due several times.
    QTimer::singleShot(150, &dialog, [&] {
        oneShotInside = oneShot;
        repeatingInside = repeating;
        allModesInside = allModes;
        EXPECT_TRUE(ModalSession::isActive());
        EXPECT_EQ(ModalSession::modalWindow(), &dialog);
        // The number given here comes back as the result of runModalForWindow(); 7 merely has to
        // be recognisable.
        ModalSession::stopModal(7);
    });
    EXPECT_EQ(ModalSession::runModalForWindow(&dialog), 7);
    EXPECT_FALSE(ModalSession::isActive());
    EXPECT_EQ(oneShotInside, 0);
    EXPECT_EQ(repeatingInside, 0);
    // A 0.01 second timer could fire about 15 times in 150 ms; asking for 5 leaves room for a slow
    // machine.
    EXPECT_GE(allModesInside, 5);
    EXPECT_EQ(oneShot, 0) << "held firings are delivered from the outer loop, not the teardown";

    ASSERT_TRUE(spinUntil([&] { return oneShot == 1 && repeating >= 1; }));
    spinFor(50);
    EXPECT_EQ(oneShot, 1);
    EXPECT_GE(repeating, 2) << "the repeating timer goes on with its schedule";
}

TEST(ModalSession, GuardAroundAnyNestedRunHoldsTimersUntilTheOutermostEnds)
{
    int fired = 0;
    QObject context;
    Timer::scheduledTimer(0.01, false, [&](Timer *) { ++fired; }, &context);
    {
        ModalSession outer;
        {
            ModalSession inner;
            // The timer falls due here. Leaving the inner guard must not release it, because the
            // outer one still holds.
            spinFor(40);
        }
        EXPECT_TRUE(ModalSession::isActive());
        spinFor(40);
        EXPECT_EQ(fired, 0);
    }
    ASSERT_TRUE(spinUntil([&] { return fired == 1; }));
}

TEST(ModalSession, ARunEndsWithAbortWhenItsWindowGoesAwayAndStopOutsideARunIsIgnored)
{
    ModalSession::stopModal(3); // no run: nothing happens
    EXPECT_FALSE(ModalSession::isActive());

    // On the heap because the second run below deletes it while it is the modal window. Hiding it
    // in the first run leaves it usable for that second run.
    auto *window = new QWidget;
    QTimer::singleShot(30, window, [window] { window->hide(); });
    EXPECT_EQ(ModalSession::runModalForWindow(window), ModalSession::AbortResponse);
    QTimer::singleShot(30, [window] { delete window; });
    EXPECT_EQ(ModalSession::runModalForWindow(window), ModalSession::AbortResponse);
    EXPECT_EQ(ModalSession::runModalForWindow(nullptr), ModalSession::AbortResponse);
}
