/*
 * Checks that postNotification calls matching observers before it returns, and that an observer
 * destroyed or removed gets no more calls.
 */
#include "Platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

using platform::NotificationCenter;

TEST(NotificationCenter, DeliversSynchronouslyToLiveObserversOfTheName)
{
    NotificationCenter center;
    auto owner = std::make_unique<QObject>();
    QObject other;
    int hits = 0;
    int otherHits = 0;
    center.addObserver(owner.get(), "A", [&](const platform::Notification &n) {
        EXPECT_EQ(n.name, "A");
        ++hits;
    });
    center.addObserver(&other, "B", [&](const platform::Notification &) { ++otherHits; });
    center.postNotification("A");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(otherHits, 0);
    // Destroying the QObject is enough to end its registration; removeObserver is not called.
    owner.reset();
    center.postNotification("A");
    EXPECT_EQ(hits, 1);
}

TEST(NotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalled)
{
    NotificationCenter center;
    QObject first;
    QObject second;
    int secondHits = 0;
    // The first observer removes the second while "N" is being delivered, so delivery must check
    // again before each call.
    center.addObserver(&first, "N", [&](const platform::Notification &) { center.removeObserver(&second); });
    center.addObserver(&second, "N", [&](const platform::Notification &) { ++secondHits; });
    center.postNotification("N");
    EXPECT_EQ(secondHits, 0);
}
