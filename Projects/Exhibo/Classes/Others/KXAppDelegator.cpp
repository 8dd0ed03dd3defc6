/*
 * Decides at launch whether the program goes on, and ties its start to its end.
 * applicationDidFinishLaunching() matches the launch option against three constants and quits on
 * no match; otherwise it opens the survey log, vends the connection, starts the viewer and creates
 * the watcher, in that order. Calls on the connection lead to exit() and canExit(), while the
 * watcher's callback leads to terminate(). m_surveyOpen links the two ends: it is set once the log
 * is open and cleared when exit() has closed it.
 */
#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXAppDelegator.h"

#include "Others/KXApplicationWatcher.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXExhiboSurveyHost.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXSystemUtility.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXViewerCtrl.h"
#include "Viewer/KXViewerDataManager.h"

#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/Application.h"
#include "Platform/ModalSession.h"
#include "Platform/NamedConnectionServer.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXMainAppDataManager.h"

namespace exhibo {

namespace {
constexpr quint32 SurveyLumoraSettingsCategory = 0x200;
constexpr quint32 SurveyWorkAgeCategory = 0x1000;
} // namespace

KXAppDelegator::KXAppDelegator() = default;

KXAppDelegator::~KXAppDelegator() = default;

void KXAppDelegator::initialize()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The qlonglong casts make the three numeric defaults 64-bit integer variants instead of int
    // ones.
    defaults.registerDefaults({
        {KXLaunchExhiboAtStartupPrefKey, true},
        {KXCreateWorkListPrefKey, true},
        {KXTransitionTypePrefKey, qlonglong(0)},
        {KXImageGravityTypePrefKey, qlonglong(0)},
        {KXSlideSpeedPrefKey, qlonglong(1)},
    });
    defaults.synchronize();
}

bool KXAppDelegator::checkLaunchOption(const QString &option)
{
    const QString text = KXSystemUtility::currentLaunchOption();
    // An empty current option is refused before the comparison, so a start without an option
    // matches nothing, even if the option asked for were empty too.
    return !text.isEmpty() && text == option;
}

bool KXAppDelegator::launchFromVantoMenuAtStartup()
{
    return checkLaunchOption(KXLaunchExhiboOptionAtStartup);
}

bool KXAppDelegator::launchFromVantoMenu()
{
    return checkLaunchOption(KXLaunchExhiboOption);
}

bool KXAppDelegator::launchFromVantoMenuAtInstallFRN()
{
    return checkLaunchOption(KXLaunchExhiboOptionAtInstallFRN);
}

void KXAppDelegator::terminate()
{
    if (m_terminate)
        m_terminate();
    else
        platform::Application::sharedApplication()->terminate();
}

void KXAppDelegator::applicationDidFinishLaunching()
{
    const bool atStartup = launchFromVantoMenuAtStartup();
    const bool atInstall = launchFromVantoMenuAtInstallFRN();
    const bool plain = launchFromVantoMenu();
    // Nothing has been set up at this point, so a refused start leaves no log, connection or
    // watcher behind.
    if (!atStartup && !atInstall && !plain) {
        terminate();
        return;
    }
    if (!KXMainAppDataManager::installed()) {
        terminate();
        return;
    }
    // The hooks are installed before the log is initialised, so they are already in place when it
    // starts.
    KXExhiboSurveyHost::install();
    SURVEYDATALOG_INIT();
    m_surveyOpen = true;
    // Vended after m_surveyOpen is set, so an exit call that arrives over the connection finds the
    // log open and writes its marks.
    beginExhiboConnection();

    const std::shared_ptr<KXViewerCtrl> viewer = KXViewerCtrl::shareController();
    if (atStartup || atInstall) {
        // When lists are to be created, the cache is not loaded here: the organiser is asked for
        // new lists, and the window is opened at once just for the install start. Otherwise the
        // cached lists are loaded and the timer for the next creation is set.
        if (KXSystemUtility::createWorkList()) {
            KXMainAppConnectionManager::shareManager()->launchMainAppWithCreateListAtStartup();
            if (atInstall)
                viewer->openWindowFromVantoMenu();
        } else {
            viewer->setStartup(true);
            viewer->loadCache();
            KXMainAppConnectionManager::shareManager()->restartCreateListTimer();
        }
    } else {
        viewer->setStartup(false);
        viewer->loadCache();
        viewer->openWindowFromVantoMenu();
    }
    // The callback passes the name through didTerminateApplication(), which compares it with the
    // same constant given here before it quits.
    m_vantoMenuWatcher = new KXApplicationWatcher(VantoMenuBundleIdentifier, KXVantoMenuAppName,
                                                  [this](const QString &name) { didTerminateApplication(name); });
}

void KXAppDelegator::beginExhiboConnection()
{
    // A second call keeps the server that is already there, with its handlers.
    if (m_exhiboConnection)
        return;
    m_exhiboConnection = std::make_unique<platform::NamedConnectionServer>();
    // Served in modal sessions as well, so canExit answers NO while a modal window runs.
    m_exhiboConnection->setHandler(KXCompanionConnection::exitMethod, [this](const QByteArray &) {
        exit();
        return QByteArray();
    });
    m_exhiboConnection->setHandler(KXCompanionConnection::canExitMethod, [this](const QByteArray &) {
        return KXCompanionConnection::replyWithBool(canExit());
    });
    m_exhiboConnection->registerName(KXCompanionConnection::exhiboConnectionName); // a taken name is ignored
}

bool KXAppDelegator::isExhiboConnectionVended() const
{
    return m_exhiboConnection && m_exhiboConnection->isValid();
}

// Ends the survey log but not the process. The flag is also false when launch was refused before
// the log was opened, so nothing is marked then either.
void KXAppDelegator::exit()
{
    if (!m_surveyOpen)
        return; // the log was closed by the first exit: marks and writes would be dropped anyway
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    SURVEYDATALOG_MARK_STATE(SurveyLumoraSettingsCategory, 0, defaults.boolForKey(KXLaunchExhiboAtStartupPrefKey) ? 1 : 0);
    SURVEYDATALOG_MARK_STATE(SurveyLumoraSettingsCategory, 1, defaults.boolForKey(KXCreateWorkListPrefKey) ? 1 : 0);
    const std::shared_ptr<KXWorkListManager> works = KXViewerDataManager::shareManager()->workListManager();
    // Real work lists write their own survey marks. With no list manager, or with the sample
    // lists, the age marks 0 to 5 are set to 0 instead.
    if (works && !works->isSample()) {
        works->saveWorkListSurvey();
    } else {
        for (int index = 0; index < 6; ++index)
            SURVEYDATALOG_MARK_STATE(SurveyWorkAgeCategory, index, 0);
    }
    // The marks have to be set before the write, and the write has to come before the log is
    // closed. Clearing the flag last turns later calls into no-ops.
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    m_surveyOpen = false;
}

bool KXAppDelegator::canExit() const
{
    return !platform::ModalSession::isActive();
}

void KXAppDelegator::didTerminateApplication(const QString &applicationName)
{
    if (applicationName == KXVantoMenuAppName)
        terminate();
}

bool KXAppDelegator::applicationShouldHandleReopen(bool)
{
    // The install option is not accepted here, so a reopen that carries it returns false and
    // leaves the windows as they are.
    if (!launchFromVantoMenu() && !launchFromVantoMenuAtStartup())
        return false;
    const std::shared_ptr<KXViewerCtrl> viewer = KXViewerCtrl::shareController();
    if (!viewer->isWindowVisible() && !KXListViewerCtrl::isOpenWindow()) {
        viewer->openWindowFromVantoMenu();
        return true;
    }
    // At least one window is visible here. If both are, the viewer's is the one brought forward.
    if (viewer->isWindowVisible())
        viewer->orderFrontWindowRegardless();
    else
        KXListViewerCtrl::orderFrontWindowRegardless();
    return true;
}

void KXAppDelegator::applicationWillTerminate()
{
    KXMainAppConnectionManager::shareManager()->eraseMainAppConnection();
    // The server is invalidated and then destroyed together with its handlers, which capture this
    // object, before the workers are stopped.
    if (m_exhiboConnection)
        m_exhiboConnection->invalidate();
    m_exhiboConnection.reset();
    // Every worker is stopped and joined before the objects it uses go.
    KXWorkerThreads::stopAll();
}

} // namespace exhibo
