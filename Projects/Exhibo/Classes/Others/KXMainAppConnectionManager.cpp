/*
 * Launches the organiser with an option, then waits for its answer on a named connection. A
 * request records its delegate and what is pending before the launch; endWrite() later decodes the
 * status, tells the delegate and clears the record. A status asking for a retry starts a timer
 * that waits for the organiser to stop running and then sends the pending requests again. A
 * second, one-shot timer asks for new lists when the stored creation date is old enough; if a
 * window or play mode is in the way, m_isWaitingPostEvent keeps the request for
 * checkRequestCreateWorkList().
 */
#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXMainAppConnectionManager.h"

#include "Others/KXClock.h"
#include "Others/KXExhiboDefine.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXPlayOrder.h"
#include "Viewer/KXViewerDataManager.h"

#include "Platform/EventSocket.h"
#include "Platform/LaunchServices.h"
#include "Platform/NamedConnectionServer.h"
#include "Platform/Timer.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppStatus.h"

namespace exhibo {

namespace {

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

KXMainAppConnectionManager *KXMainAppConnectionManager::shareManager()
{
    // Allocated once and not deleted, so the this pointers captured by the timers and the
    // connection handler stay valid.
    static KXMainAppConnectionManager *manager = new KXMainAppConnectionManager;
    return manager;
}

void KXMainAppConnectionManager::launchMainAppWithCreateListAtStartup()
{
    // The startup flag is all that differs between the two launch methods; it is set before the
    // request goes out.
    KXViewerCtrl::shareController()->setStartup(true);
    createList();
}

void KXMainAppConnectionManager::launchMainAppWithCreateList()
{
    KXViewerCtrl::shareController()->setStartup(false);
    createList();
}

void KXMainAppConnectionManager::createList()
{
    // The connection is vended before the launch, so the organiser finds a listener when it
    // answers.
    beginWaitForConnection();
    const QString path = KXMainAppDataManager::appPath();
    const QString option = KXMainAppDataManager::presentationLaunchOption();
    // Without a path or an option nothing is marked pending and the viewer is not disabled, since
    // no answer would come to undo it.
    if (!path.isEmpty() && !option.isEmpty()) {
        const std::shared_ptr<KXViewerCtrl> viewer = KXViewerCtrl::shareController();
        m_createDelegate = viewer;
        viewer->setWorkImageViewerDisabled(true);
        KXMainAppDataManager::shareManager()->setCreateList(true);
        m_createPending = true;
        launchApplication(path, option); // the option goes as it is, without placeholders filled
    }
    // Cleared even when nothing was launched, so a postponed request is taken up once.
    m_isWaitingPostEvent = false;
}

void KXMainAppConnectionManager::requestCreateWorkList()
{
    // With the preference off, the existing work lists are kept and nothing is launched.
    if (!defaults().boolForKey(KXCreateWorkListPrefKey))
        return;
    KXViewerDataManager::shareManager()->deleteWorkList();
    launchMainAppWithCreateList();
}

void KXMainAppConnectionManager::requestCreateWorkListWithNoDeleteWorkList()
{
    launchMainAppWithCreateList();
}

void KXMainAppConnectionManager::checkRequestCreateWorkList()
{
    // Takes up the request that timerEvent() had to postpone, once neither the play mode nor the
    // list window stands in the way.
    if (m_isWaitingPostEvent && canRequestCreateWorkList())
        requestCreateWorkList();
}

bool KXMainAppConnectionManager::canRequestCreateWorkList() const
{
    const qint32 mode = KXViewerCtrl::shareController()->playMode();
    if (mode == KXPlayPosition::SourceMode || mode == KXPlayPosition::WorkMode)
        return false;
    return !KXListViewerCtrl::isOpenWindow();
}

double KXMainAppConnectionManager::createListTimerInterval()
{
    const QVariant stored = defaults().objectForKey(KXCreateWorkListDatePrefKey);
    // A missing value, or one that is not a valid date, counts as just created and gives the full
    // interval.
    if (stored.typeId() != QMetaType::QDateTime || !stored.toDateTime().isValid())
        return CreateListIntervalSeconds;
    // Lists made 600 seconds ago leave the interval less 600. A date older than the interval would
    // give a negative wait and is raised to 0; a date in the future is cut to the full interval.
    const double untilDue = KXClock::now().msecsTo(stored.toDateTime().addSecs(qint64(CreateListIntervalSeconds))) / 1000.0;
    return qBound(0.0, untilDue, CreateListIntervalSeconds);
}

void KXMainAppConnectionManager::restartCreateListTimer()
{
    // The old timer ends before the preferences are checked, so two never run together, and a
    // restart with either preference off leaves none.
    endCreateListTimer();
    if (!defaults().boolForKey(KXAcceptUseUserImagePrefKey) || !defaults().boolForKey(KXCreateWorkListPrefKey))
        return;
    m_createListTimer = platform::Timer::scheduledTimer(createListTimerInterval(), false,
                                                        [this](platform::Timer *) { timerEvent(); });
}

void KXMainAppConnectionManager::endCreateListTimer()
{
    if (m_createListTimer)
        m_createListTimer->invalidate();
    m_createListTimer = nullptr;
}

void KXMainAppConnectionManager::timerEvent()
{
    m_createListTimer = nullptr; // a fired one-shot timer goes by itself
    if (canRequestCreateWorkList())
        requestCreateWorkList();
    else
        m_isWaitingPostEvent = true;
}

bool KXMainAppConnectionManager::canRequestDeleteWorkList() const
{
    return !KXMainAppDataManager::appPath().isEmpty() && !KXMainAppDataManager::deletePROption().isEmpty();
}

bool KXMainAppConnectionManager::requestDeleteWorkList(const QString &commandFilePath,
                                                       std::weak_ptr<KXMainAppConnectionDelegate> delegate)
{
    // The connection is set up even when the request is then refused.
    beginWaitForConnection();
    if (!canRequestDeleteWorkList() || commandFilePath.isEmpty())
        return false; // refused: whoever waits keeps waiting
    QString option = KXMainAppDataManager::deletePROption();
    option.replace(KXMainAppCommandListFilePathRplTgtLbl, commandFilePath);
    // Delegate and option are stored before the launch: endWrite() needs the first to report the
    // result, and the retry needs the second, with its path already filled in.
    m_deleteDelegate = std::move(delegate);
    m_pendingDeleteOption = option;
    sendDelete(option);
    return true;
}

void KXMainAppConnectionManager::sendDelete(const QString &option)
{
    launchApplication(KXMainAppDataManager::appPath(), option);
}

void KXMainAppConnectionManager::unregisterDelegate()
{
    m_deleteDelegate.reset();
    // With the option cleared, a later retry does not send the deletion again.
    m_pendingDeleteOption.clear();
}

void KXMainAppConnectionManager::startRetryTimer()
{
    // A repeated retry answer replaces the running timer and starts the count from 0.
    deleteRetryTimer();
    m_retryCount = 0;
    m_retryTimer = platform::Timer::scheduledTimer(RetryIntervalSeconds, true,
                                                   [this](platform::Timer *) { tryLaunchMainAppWithCreateList(); });
}

void KXMainAppConnectionManager::deleteRetryTimer()
{
    if (m_retryTimer)
        m_retryTimer->invalidate();
    m_retryTimer = nullptr;
}

void KXMainAppConnectionManager::tryLaunchMainAppWithCreateList()
{
    if (!isLaunchFRNAtPsn()) {
        // Stopped before the requests go out again; if the organiser answers with another retry
        // status, startRetryTimer() begins afresh.
        deleteRetryTimer();
        // What was pending is asked again: the lists, a deletion, or both.
        if (m_createPending || m_pendingDeleteOption.isEmpty())
            launchMainAppWithCreateList();
        if (!m_pendingDeleteOption.isEmpty())
            sendDelete(m_pendingDeleteOption);
        return;
    }
    // Counts the ticks on which the organiser was still running. With a maximum of 3, the third
    // such tick would end the timer; the pending requests stay recorded.
    if (++m_retryCount >= MaximumRetryCount)
        deleteRetryTimer();
}

void KXMainAppConnectionManager::beginWaitForConnection()
{
    if (m_mainAppConnection)
        return;
    m_mainAppConnection = std::make_unique<platform::NamedConnectionServer>();
    // The handler is set before the name is registered, so no call can arrive without one.
    m_mainAppConnection->setHandler(KXMainAppEndWriteMethod, [this](const QByteArray &payload) {
        endWrite(payload);
        return QByteArray();
    });
    m_mainAppConnection->registerName(KXMainAppConnectionName); // a name already taken is ignored
}

void KXMainAppConnectionManager::eraseMainAppConnection()
{
    if (m_mainAppConnection)
        m_mainAppConnection->invalidate();
    m_mainAppConnection.reset();
}

bool KXMainAppConnectionManager::isConnectionVended() const
{
    return m_mainAppConnection && m_mainAppConnection->isValid();
}

void KXMainAppConnectionManager::launchApplication(const QString &path, const QString &option)
{
    // A replacement launch function skips the bundle lookup, so m_frnBundleIdentifier is not
    // updated on this path.
    if (m_launch) {
        m_launch(path, option);
        m_frnStarted = true;
        return;
    }
    QString executable;
    QString identifier;
    if (platform::LaunchServices::resolveApplication(path, &executable, &identifier))
        m_frnBundleIdentifier = identifier;
    m_frnStarted = true;
    platform::LaunchServices::Parameters parameters;
    parameters.flags = platform::LaunchServices::LaunchDefaults | platform::LaunchServices::LaunchAsync
        | platform::LaunchServices::LaunchDontSwitch;
    // The option travels as a text parameter of the open event, not as a command line argument.
    const platform::AppleEvent::Parameters keyed{{platform::keyAEPropData, platform::EventDescriptor::fromText(option)}};
    platform::LaunchServices::openApplication(path, keyed, parameters);
}

bool KXMainAppConnectionManager::isLaunchFRNAtPsn() const
{
    // Nothing counts as running before the first launch, nor while the bundle identifier is
    // unknown, unless a replacement function answers.
    if (!m_frnStarted)
        return false;
    if (m_running)
        return m_running();
    return !m_frnBundleIdentifier.isEmpty() && platform::EventSocket::isRunning(m_frnBundleIdentifier);
}

void KXMainAppConnectionManager::endWrite(const QByteArray &data)
{
    // Data that holds no status is ignored, and what is pending stays pending.
    const std::optional<qint32> status = KXMainAppStatus::statusWithData(data);
    if (!status)
        return;
    // Both weak delegates are locked up front: the receivers stay alive through the switch, and
    // the deleter can still be told after its member is reset. One that has already gone is null
    // and is skipped.
    const std::shared_ptr<KXMainAppConnectionDelegate> creator = m_createDelegate.lock();
    const std::shared_ptr<KXMainAppConnectionDelegate> deleter = m_deleteDelegate.lock();
    const auto listCreationEnded = [this] {
        // The date is stored before the timer restarts, as the new interval is worked out from it.
        defaults().setObject(KXCreateWorkListDatePrefKey, KXClock::now());
        defaults().synchronize();
        restartCreateListTimer();
    };
    const auto imageListCreated = [] {
        defaults().setBool(KXIsCreatedImageListPrefKey, true);
        defaults().synchronize();
    };
    switch (*status) {
    case KXMainAppStatus::ImageListWritten:
        if (creator)
            creator->successCreateImageList();
        imageListCreated(); // the delegate stays: the work lists follow
        break;
    case KXMainAppStatus::ImageListFailed:
        // No work lists follow a failed image list, so the creation ends here: the date is
        // stamped, the timer set and the delegate released.
        KXMainAppDataManager::shareManager()->setCreateList(false);
        if (creator)
            creator->failedCreateImageList();
        listCreationEnded();
        imageListCreated();
        m_createDelegate.reset();
        m_createPending = false;
        break;
    case KXMainAppStatus::WorkListWritten:
    case KXMainAppStatus::WorkListFailed:
        // Success and failure are handled alike, so after a failed creation the next timed one
        // also waits for the interval.
        if (creator)
            creator->endCreateWorkList();
        listCreationEnded();
        m_createDelegate.reset();
        m_createPending = false;
        break;
    case KXMainAppStatus::RetryLater:
    case KXMainAppStatus::RetryLater2:
        // Delegates and pending marks are left alone, as the retry sends those same requests
        // again.
        startRetryTimer();
        break;
    case KXMainAppStatus::DeleteDone:
    case KXMainAppStatus::DeleteFailed:
        // The record is cleared before the delegate is told, so a new deletion requested from
        // within endDelete() is not wiped.
        m_deleteDelegate.reset();
        m_pendingDeleteOption.clear();
        if (deleter)
            deleter->endDelete(*status == KXMainAppStatus::DeleteDone);
        break;
    default:
        break;
    }
}

void KXMainAppConnectionManager::setLaunchFunction(std::function<void(const QString &, const QString &)> launch)
{
    m_launch = std::move(launch);
}

void KXMainAppConnectionManager::setRunningFunction(std::function<bool()> running)
{
    m_running = std::move(running);
}

void KXMainAppConnectionManager::reset()
{
    // Drops the connection, timers, delegates and pending state; the replacement launch and
    // running functions stay set.
    eraseMainAppConnection();
    endCreateListTimer();
    deleteRetryTimer();
    m_isWaitingPostEvent = false;
    m_retryCount = 0;
    m_frnBundleIdentifier.clear();
    m_frnStarted = false;
    m_createPending = false;
    m_pendingDeleteOption.clear();
    m_createDelegate.reset();
    m_deleteDelegate.reset();
}

} // namespace exhibo
