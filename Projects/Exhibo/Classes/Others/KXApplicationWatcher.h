#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace platform {
class Timer;
}

namespace exhibo {

// Tells when a program that was running has ended: the program's event socket (its bundle
// identifier) stops being served. Checked every second on an all-modes timer.
class KXApplicationWatcher : public QObject
{
public:
    static constexpr double PollIntervalSeconds = 1.0;

    // ended runs once, with the application's name, when the program is seen to have ended.
    KXApplicationWatcher(const QString &bundleIdentifier, const QString &applicationName,
                         std::function<void(const QString &applicationName)> ended, QObject *parent = nullptr);

    // One check now (the timer's work).
    void check();

private:
    QString m_bundleIdentifier;
    QString m_applicationName;
    std::function<void(const QString &)> m_ended;
    bool m_seenRunning = false;
    bool m_reported = false;
};

} // namespace exhibo
