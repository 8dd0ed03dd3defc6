/*
 * Polls a program's event socket and runs a callback once, when the socket has been seen served
 * and then no longer is.
 */
#include "Others/KXApplicationWatcher.h"

#include "Platform/EventSocket.h"
#include "Platform/Timer.h"

namespace exhibo {

KXApplicationWatcher::KXApplicationWatcher(const QString &bundleIdentifier, const QString &applicationName,
                                           std::function<void(const QString &)> ended, QObject *parent)
    : QObject(parent)
    , m_bundleIdentifier(bundleIdentifier)
    , m_applicationName(applicationName)
    , m_ended(std::move(ended))
{
    // This first check cannot report, as m_seenRunning is still false; a program that starts later
    // is waited for.
    check();
    platform::Timer::scheduledTimer(PollIntervalSeconds, true, [this](platform::Timer *) { check(); }, this,
                                    platform::Timer::Mode::AllModes);
}

void KXApplicationWatcher::check()
{
    if (m_reported)
        return;
    const bool running = platform::EventSocket::isRunning(m_bundleIdentifier);
    if (running) {
        m_seenRunning = true;
        return;
    }
    if (m_seenRunning) {
        // Set before the callback runs, so a check made from within it returns early instead of
        // reporting twice.
        m_reported = true;
        m_ended(m_applicationName);
    }
}

} // namespace exhibo
