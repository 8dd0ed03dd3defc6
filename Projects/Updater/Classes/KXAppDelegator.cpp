/*
 * Decides at launch whether the Updater has work to do, starts the install flow if so, and then
 * answers VantoMenu over a named connection. Launch passes a chain of early exits: another
 * starter, the organiser already installed, the flow already over. Only past them is the
 * connection opened, and termination closes it. Quitting from here goes through one function,
 * which a host can redirect with a handler.
 */
#include "KXAppDelegator.h"

#include "KXInstalledAppInfoManager.h"
#include "KXUpdateManager.h"
#include "KXUpdaterDefine.h"

#include "Others/KXSystemUtility.h"
#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXShareDefine.h"

#include "Platform/Application.h"
#include "Platform/ModalSession.h"
#include "Platform/NamedConnectionServer.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace updater {

KXAppDelegator::KXAppDelegator(KXUpdateManager *updateManager)
    : m_updateManager(updateManager ? updateManager : KXUpdateManager::shareManager())
{
}

// Defined here, where NamedConnectionServer is a complete type, because the unique_ptr member
// needs that to delete it.
KXAppDelegator::~KXAppDelegator() = default;

bool KXAppDelegator::launchFromVantoMenu()
{
    const QString option = exhibo::KXSystemUtility::currentLaunchOption();
    return option == KXLaunchFromVantoMenuAtStartupOption || option == KXLaunchFromVantoMenuOption;
}

void KXAppDelegator::applicationDidFinishLaunching()
{
    if (!launchFromVantoMenu()) {
        quit();
        return;
    }
    KXUpdateManager::writeMountFRN(false);
    const QString organiser = KXInstalledAppInfoManager::appPathForKey(KXFernlyKey);
    if (!organiser.isEmpty() && QFileInfo::exists(organiser)) {
        quit();
        return;
    }
    m_updateManager->updateFRN();
    // updateFRN() can end the flow within the call, as when a mounted image is opened again or no
    // address is found; no name is registered then.
    if (m_updateManager->isFinished())
        return;
    beginUpdaterConnection();
}

void KXAppDelegator::applicationWillTerminate()
{
    if (m_updaterConnection)
        m_updaterConnection->invalidate();
    m_updaterConnection.reset();
}

void KXAppDelegator::beginUpdaterConnection()
{
    m_updaterConnection = std::make_unique<platform::NamedConnectionServer>();
    m_updaterConnection->setHandler(KXCompanionConnection::exitMethod, [this](const QByteArray &) {
        exit();
        return QByteArray();
    });
    m_updaterConnection->setHandler(KXCompanionConnection::canExitMethod, [this](const QByteArray &) {
        return KXCompanionConnection::replyWithBool(canExit());
    });
    // A server without its name is of no use to VantoMenu, so it is dropped and
    // isConnectionVended() stays false.
    if (!m_updaterConnection->registerName(KXCompanionConnection::updaterConnectionName))
        m_updaterConnection.reset();
}

bool KXAppDelegator::isConnectionVended() const
{
    return m_updaterConnection && m_updaterConnection->isValid();
}

void KXAppDelegator::exit()
{
    // From the next turn of the loop, so that VantoMenu hears back before the Updater ends.
    QTimer::singleShot(0, qApp, [this] { quit(); });
}

bool KXAppDelegator::canExit() const
{
    // While a modal dialog such as the failure alert is up, VantoMenu is told that the Updater
    // can't exit.
    return !platform::ModalSession::isActive() && !platform::ModalSession::modalWindow();
}

void KXAppDelegator::quit()
{
    if (m_quitHandler)
        m_quitHandler();
    else
        platform::Application::sharedApplication()->terminate();
}

} // namespace updater
