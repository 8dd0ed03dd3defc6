#pragma once

#include "Platform/ApplicationDelegate.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class NamedConnectionServer;
}

namespace exhibo {

class KXApplicationWatcher;

// Lumora's application delegate: accepts exactly its three launch options (and quits on any other
// start, or when the organiser is not installed), starts the survey log, vends "ExhiboConnection"
// (exit, canExit), starts the viewer or asks the organiser for new lists, handles a second start,
// and quits when VantoMenu ends.
class KXAppDelegator : public platform::ApplicationDelegate
{
public:
    static inline const QString VantoMenuBundleIdentifier = QStringLiteral("ork.morva.RZ.VantoMenu");

    KXAppDelegator();
    ~KXAppDelegator() override;

    // Registers the five defaults of Lumora's domain and synchronises.
    static void initialize();

    void applicationDidFinishLaunching() override;
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
    void applicationWillTerminate() override;

    void beginExhiboConnection();
    bool isExhiboConnectionVended() const;
    // Writes Lumora's usage marks and closes the survey log; a second call writes nothing.
    void exit();
    // YES while no modal window runs.
    bool canExit() const;
    // Quits when the application that ended is VantoMenu.
    void didTerminateApplication(const QString &applicationName);

    // Whether the current event's launch option is exactly the option.
    static bool checkLaunchOption(const QString &option);
    static bool launchFromVantoMenuAtStartup();
    static bool launchFromVantoMenu();
    static bool launchFromVantoMenuAtInstallFRN();

    // Replaces the application's terminate (tests).
    void setTerminateFunction(std::function<void()> terminate) { m_terminate = std::move(terminate); }

private:
    void terminate();

    std::unique_ptr<platform::NamedConnectionServer> m_exhiboConnection;
    QPointer<KXApplicationWatcher> m_vantoMenuWatcher;
    std::function<void()> m_terminate;
    bool m_surveyOpen = false;
};

} // namespace exhibo
