#pragma once

#include "Platform/ApplicationDelegate.h"

#include <functional>
#include <memory>

namespace platform {
class NamedConnectionServer;
}

namespace updater {

class KXUpdateManager;

// The Updater's application delegate. It runs only when VantoMenu started it, quits at once when
// the photo organiser is installed, starts the install flow and then serves VantoMenu on
// "VantoMenuUpdaterConnection" (protocol KXUpdatorConnection: "exit" and "canExit").
class KXAppDelegator : public platform::ApplicationDelegate
{
public:
    // The install flow of the shared update manager unless another is given (not owned).
    explicit KXAppDelegator(KXUpdateManager *updateManager = nullptr);
    ~KXAppDelegator() override;

    void applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;

    // The current event carries "LaunchFromVantoMenuAtStartup" or "LaunchFromVantoMenu".
    static bool launchFromVantoMenu();

    // KXUpdatorConnection.
    void exit();
    bool canExit() const;

    bool isConnectionVended() const;

    // Seam for hosts other than the program: how to quit (the application ends by default).
    void setQuitHandler(std::function<void()> handler) { m_quitHandler = std::move(handler); }

private:
    void beginUpdaterConnection();
    void quit();

    KXUpdateManager *m_updateManager;
    std::unique_ptr<platform::NamedConnectionServer> m_updaterConnection;
    std::function<void()> m_quitHandler;
};

} // namespace updater
