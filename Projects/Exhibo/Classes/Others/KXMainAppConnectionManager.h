#pragma once

#include "Others/KXMainAppConnectionDelegate.h"

#include "Platform/Timer.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class NamedConnectionServer;
}

namespace exhibo {

// Lumora's link to the photo organiser: starts it in the background with its "Presentation"
// (build the lists) or "DeletePR" (carry out the delete command file) option, vends
// "ork.morva.Fernly0001" for its "endWrite" answer (a 4-byte status), tells the waiting window
// controller, keeps the date of the last list creation, and runs the daily create-list timer and
// the 10-second retry timer (both default-mode timers: they stand still while a modal window
// runs). Create and delete requests are kept apart: each has its own waiting delegate and is
// re-sent by the retry on its own. Main thread only.
class KXMainAppConnectionManager
{
public:
    static constexpr double CreateListIntervalSeconds = 86400;
    static constexpr double RetryIntervalSeconds = 10;
    static constexpr int MaximumRetryCount = 6;

    static KXMainAppConnectionManager *shareManager();

    void launchMainAppWithCreateListAtStartup();
    void launchMainAppWithCreateList();
    void createList();
    // With "CreateWorkList" YES: drops the work list on show and asks for new lists.
    void requestCreateWorkList();
    void requestCreateWorkListWithNoDeleteWorkList();
    // Makes a request the daily timer left waiting, once the viewer is idle.
    void checkRequestCreateWorkList();
    // NO while a work or its sources are on screen or the list viewer is open.
    bool canRequestCreateWorkList() const;

    void restartCreateListTimer();
    void endCreateListTimer();
    void timerEvent();
    // The daily timer's interval from now: a day without a stored date, else the time until a day
    // after it, within 0 ... one day.
    static double createListTimerInterval();

    // Asks the organiser to carry out the command file; NO (the waiting delegates untouched) when
    // it cannot be asked.
    bool requestDeleteWorkList(const QString &commandFilePath, std::weak_ptr<KXMainAppConnectionDelegate> delegate);
    bool canRequestDeleteWorkList() const;
    // The deleting controller gives up waiting.
    void unregisterDelegate();

    void startRetryTimer();
    void deleteRetryTimer();
    void tryLaunchMainAppWithCreateList();

    void beginWaitForConnection();
    void eraseMainAppConnection();
    bool isConnectionVended() const;

    // Starts the organiser in the background with the option and records it.
    void launchApplication(const QString &path, const QString &option);
    // The organiser last started here still runs.
    bool isLaunchFRNAtPsn() const;

    // The organiser's answer.
    void endWrite(const QByteArray &data);

    // ---- State, for the viewer and for tests ----
    bool isWaitingPostEvent() const { return m_isWaitingPostEvent; }
    platform::Timer *createListTimer() const { return m_createListTimer; }
    platform::Timer *retryTimer() const { return m_retryTimer; }
    int retryCount() const { return m_retryCount; }
    bool isCreatePending() const { return m_createPending; }
    QString pendingDeleteOption() const { return m_pendingDeleteOption; }
    std::shared_ptr<KXMainAppConnectionDelegate> createDelegate() const { return m_createDelegate.lock(); }
    std::shared_ptr<KXMainAppConnectionDelegate> deleteDelegate() const { return m_deleteDelegate.lock(); }

    // Replaces the organiser start and the running test (tests); empty functions restore them.
    void setLaunchFunction(std::function<void(const QString &path, const QString &option)> launch);
    void setRunningFunction(std::function<bool()> running);
    // Back to the start state (tests).
    void reset();

private:
    KXMainAppConnectionManager() = default;
    void sendDelete(const QString &option);

    std::unique_ptr<platform::NamedConnectionServer> m_mainAppConnection;
    QPointer<platform::Timer> m_createListTimer;
    QPointer<platform::Timer> m_retryTimer;
    bool m_isWaitingPostEvent = false;
    int m_retryCount = 0;
    QString m_frnBundleIdentifier; // the organiser last started; empty until then
    bool m_frnStarted = false;
    bool m_createPending = false;
    QString m_pendingDeleteOption;
    std::weak_ptr<KXMainAppConnectionDelegate> m_createDelegate;
    std::weak_ptr<KXMainAppConnectionDelegate> m_deleteDelegate;
    std::function<void(const QString &, const QString &)> m_launch;
    std::function<bool()> m_running;
};

} // namespace exhibo
