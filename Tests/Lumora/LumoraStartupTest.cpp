/*
 * Takes the app delegate through start, reopen, exit and quit, and checks which viewer calls and
 * organiser launches follow. The launch option travels in an Apple event that is made current
 * while the delegate's method runs, as it would be in a real start. Closures installed in SetUp()
 * count terminations and record launches, so the test process survives a quit; they have to be in
 * place before the first start. The last test runs the built program itself, as two real
 * processes.
 */
#include "Tests/Lumora/LumoraFixture.h"

#include "ListViewer/KXListViewerCtrl.h"
#include "Others/KXAppDelegator.h"
#include "Others/KXExhiboDefine.h"
#include "Others/KXExhiboSurveyHost.h"
#include "Others/KXMainAppConnectionManager.h"
#include "Others/KXWorkerThreads.h"
#include "Viewer/KXViewerCtrl.h"

#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/AppleEvent.h"
#include "Platform/EventManager.h"
#include "Platform/EventSocket.h"
#include "Platform/ModalSession.h"
#include "Platform/NamedConnection.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXShareDefine.h"
#include "Tests/Process/ProcessFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <signal.h>

using namespace exhibo;

namespace {

// Logs the calls the delegate makes on the viewer, in order. Opening sets visible, so a later
// reopen finds a window and brings it to the front instead of opening again.
struct Viewer : KXViewerCtrl
{
    void setStartup(bool startup) override
    {
        // Passed on to the base class so that the real start-up state stays correct for code that
        // reads it.
        KXViewerCtrl::setStartup(startup);
        calls.append(startup ? "startup" : "not startup");
    }
    void loadCache() override { calls.append("loadCache"); }
    void openWindowFromVantoMenu() override
    {
        calls.append("open");
        visible = true;
    }
    bool isWindowVisible() const override { return visible; }
    void orderFrontWindowRegardless() override { calls.append("front"); }
    QStringList calls;
    bool visible = false;
};

// Builds the event a start or reopen would receive. A null option leaves the parameter out
// entirely, while an empty one is still attached, so the two cases can be tested apart.
platform::AppleEvent eventWithOption(const QString &option, quint32 id = platform::kAEOpenApplication)
{
    platform::AppleEvent event(platform::kCoreEventClass, id);
    if (!option.isNull())
        event.setParamDescriptor(platform::keyAEPropData, platform::EventDescriptor::fromText(option));
    return event;
}

// Holds one delegate per test and ends it in TearDown(), whether or not the test started it.
class LumoraStartup : public LumoraFixture
{
protected:
    void SetUp() override
    {
        LumoraFixture::SetUp();
        m_viewer = std::make_shared<Viewer>();
        KXViewerCtrl::setShareController(m_viewer);
        // Quitting becomes a counter; a real quit would take the test process with it.
        m_delegator.setTerminateFunction([this] { ++m_terminated; });
        KXMainAppConnectionManager::shareManager()->setLaunchFunction(
            [this](const QString &, const QString &option) { m_launches.append(option); });
    }
    void TearDown() override
    {
        m_delegator.applicationWillTerminate();
        // The worker threads are shared by the whole process, so they are set going again after
        // the delegate's shutdown for whichever test comes next.
        exhibo::KXWorkerThreads::resume();
        LumoraFixture::TearDown();
    }
    // Writes the three things a start looks up: the organiser's bundle, its entry in the installed
    // list, and the launch option in its preferences. Without this call a start quits.
    void installOrganiser(const QString &launchOption = R"(-f="PR" -m="create")")
    {
        m_root.write("/Applications/Morva/Fernly.app/Contents/Info.plist", "<plist/>");
        m_root.write(KXAppInfoFilePath, platform::PropertyList::toXml(QVariantMap{
            {"Applications", QVariantMap{{KXFernlyKey, QVariantMap{{"AppName", "Fernly"},
                                                                  {"AppPath", "/Applications/Morva/Fernly.app"}}}}}}));
        m_root.write(KXMainAppPreferenePath, platform::PropertyList::toXml(QVariantMap{
            {KXMainAppLaunchOptionsKey, QVariantMap{{KXMainAppPresentationOptionKey, launchOption}}}}));
    }
    void start(const QString &option)
    {
        const platform::AppleEvent event = eventWithOption(option);
        // The event is current only while this scope lives, so the delegate has to read the option
        // before start() returns.
        platform::EventManager::CurrentEventScope scope(event);
        m_delegator.applicationDidFinishLaunching();
    }

    PrivateRuntime m_runtime;
    std::shared_ptr<Viewer> m_viewer;
    KXAppDelegator m_delegator;
    int m_terminated = 0;
    QStringList m_launches;
};

// Crosses the three accepted options with list creation being due or not, and compares the
// complete call sequence for each.
TEST_F(LumoraStartup, LaunchOptionsDecideTheStart)
{
    struct Case
    {
        QString option;
        bool listCreationDue;
        QStringList calls;
        bool asksOrganiser;
    };
    // When creation is due, the two start-up options ask the organiser and skip loadCache, since
    // the lists are about to be replaced; the install option also opens the window. The plain
    // option loads and opens either way and never asks.
    const QList<Case> cases{
        {KXLaunchExhiboOptionAtStartup, true, {"startup"}, true},
        {KXLaunchExhiboOptionAtStartup, false, {"startup", "loadCache"}, false},
        {KXLaunchExhiboOptionAtInstallFRN, true, {"startup", "open"}, true},
        {KXLaunchExhiboOptionAtInstallFRN, false, {"startup", "loadCache"}, false},
        {KXLaunchExhiboOption, true, {"not startup", "loadCache", "open"}, false},
        {KXLaunchExhiboOption, false, {"not startup", "loadCache", "open"}, false},
    };
    installOrganiser();
    for (const Case &c : cases) {
        m_viewer->calls.clear();
        m_launches.clear();
        KXMainAppConnectionManager::shareManager()->reset();
        // No creation date is stored in this test, so accepting the user's pictures is what makes
        // creation due.
        setPreference(KXAcceptUseUserImagePrefKey, c.listCreationDue);
        // A new delegate per case acts as a newly started program. The termination count is not
        // reset, so one quit in an early case fails the later ones as well.
        KXAppDelegator delegator;
        delegator.setTerminateFunction([this] { ++m_terminated; });
        {
            const platform::AppleEvent event = eventWithOption(c.option);
            platform::EventManager::CurrentEventScope scope(event);
            delegator.applicationDidFinishLaunching();
        }
        const QString name = c.option + (c.listCreationDue ? " due" : " not due");
        EXPECT_EQ(m_terminated, 0) << qPrintable(name);
        EXPECT_EQ(m_viewer->calls, c.calls) << qPrintable(name);
        EXPECT_EQ(m_launches.size(), c.asksOrganiser ? 1 : 0) << qPrintable(name);
        EXPECT_TRUE(delegator.isExhiboConnectionVended()) << qPrintable(name);
        // Without the user's pictures accepted no daily timer is armed.
        EXPECT_EQ(KXMainAppConnectionManager::shareManager()->createListTimer() != nullptr, false) << qPrintable(name);
        // Shuts this case's delegate down before the next one starts and vends the same connection
        // name.
        delegator.applicationWillTerminate();
        exhibo::KXWorkerThreads::resume();
    }
}

// A creation one hour ago is not due, so the cache is loaded and the timer gets the rest of the
// day: 86400 - 3600 = 82800 seconds.
TEST_F(LumoraStartup, NotDueWithTheUsersPicturesArmsTheDailyTimer)
{
    installOrganiser();
    setPreference(KXAcceptUseUserImagePrefKey, true);
    setPreference(KXCreateWorkListDatePrefKey, now().addSecs(-3600));
    start(KXLaunchExhiboOptionAtStartup);
    EXPECT_EQ(m_viewer->calls, (QStringList{"startup", "loadCache"}));
    ASSERT_TRUE(KXMainAppConnectionManager::shareManager()->createListTimer());
    EXPECT_DOUBLE_EQ(KXMainAppConnectionManager::shareManager()->createListTimer()->timeInterval(), 86400 - 3600);
}

// An option must match exactly. Other letter case, a trailing space or an extra character at the
// end each lead to one quit, as does an event without any option.
TEST_F(LumoraStartup, OtherStartsQuitWithoutVendingTheConnection)
{
    installOrganiser();
    for (const QString &option : {QString(), QStringLiteral("launchfromvantomenu"), QStringLiteral("LaunchFromVantoMenu "),
                                  QStringLiteral("LaunchFromVantoMenuAtStartupX"), QStringLiteral("")}) {
        m_terminated = 0;
        start(option);
        EXPECT_EQ(m_terminated, 1) << qPrintable(option);
    }
    EXPECT_FALSE(m_delegator.isExhiboConnectionVended());
    // Looks the name up the way a client would, beyond the delegate's own flag.
    EXPECT_FALSE(platform::NamedConnection::resolves(KXCompanionConnection::exhiboConnectionName));
    EXPECT_TRUE(m_viewer->calls.isEmpty());
}

// The option is a valid one here, so the missing organiser alone causes the quit.
TEST_F(LumoraStartup, QuitsWithoutTheOrganiser)
{
    start(KXLaunchExhiboOption);
    EXPECT_EQ(m_terminated, 1);
    EXPECT_FALSE(m_delegator.isExhiboConnectionVended());
}

// The calls are made through onThread(), so they reach the delegate as a client's would, by way of
// the connection.
TEST_F(LumoraStartup, ExitAndCanExitOverTheConnection)
{
    installOrganiser();
    start(KXLaunchExhiboOption);
    ASSERT_TRUE(m_delegator.isExhiboConnectionVended());
    EXPECT_TRUE(onThread([] { return KXCompanionConnection::canExit(KXCompanionConnection::exhiboConnectionName); }));
    {
        // A modal window makes the answer "cannot exit" for as long as this scope lasts.
        platform::ModalSession modal;
        EXPECT_FALSE(onThread([] { return KXCompanionConnection::canExit(KXCompanionConnection::exhiboConnectionName); }));
    }
    // exit twice: Lumora keeps running and answers both.
    for (int i = 0; i < 2; ++i) {
        const auto reply = onThread([] {
            auto connection = platform::NamedConnection::connectionWithRegisteredName(KXCompanionConnection::exhiboConnectionName);
            return connection ? connection->call(KXCompanionConnection::exitMethod) : std::nullopt;
        });
        EXPECT_TRUE(reply.has_value()) << i;
    }
    EXPECT_EQ(m_terminated, 0);
}

// The counter file is first written in VantoMenu's role, so that exit() has an existing file to
// add to.
TEST_F(LumoraStartup, ExitAddsLumorasMarksToTheCounterFileOnce)
{
    installOrganiser();
    // The survey program's plug-in, and the counter file VantoMenu keeps.
    const QString plugin = m_root.path("/Library/Application Support/Morva/Ostrel/Plugins/VADOVUZO.bundle");
    // QFile::link() does not create parent directories, so the plug-in folder has to exist first.
    QDir().mkpath(QFileInfo(plugin).absolutePath());
    ASSERT_TRUE(QFile::link(QFileInfo(QStringLiteral(SURVEY_PLUGIN_BUNDLE)).canonicalFilePath(), plugin));
    // Reuses Lumora's own hooks and changes only the role, which makes the following init, write
    // and term act for VantoMenu.
    SurveyHostHooks vantoMenu = KXExhiboSurveyHost::hostHooks();
    vantoMenu.role = SurveyRole::VantoMenu;
    ALMSetHostHooks(vantoMenu);
    QDir().mkpath(QFileInfo(QString::fromStdString(ALMGetObLxInfoFilePath())).absolutePath());
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    // Returns empty bytes when the file cannot be opened. The check on before therefore matters:
    // without it, a file that was never written could pass the final comparison as unchanged.
    const auto counterFile = [] {
        QFile file(QString::fromStdString(ALMGetObLxInfoFilePath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = counterFile();
    ASSERT_FALSE(before.isEmpty());

    start(KXLaunchExhiboOptionAtStartup);
    m_delegator.exit();
    const QByteArray after = counterFile();
    EXPECT_NE(after, before) << "Lumora's settings marks were written";
    m_delegator.exit();
    EXPECT_EQ(counterFile(), after) << "a second exit writes nothing";
    // The hooks are global and would otherwise stay in place for later tests.
    ALMSetHostHooks({});
}

// Reopening a running Lumora: the install option is refused and touches nothing, while the other
// two show whichever window fits.
TEST_F(LumoraStartup, SecondStart)
{
    installOrganiser();
    start(KXLaunchExhiboOptionAtStartup);
    m_viewer->calls.clear();
    const auto reopen = [this](const QString &option) {
        const platform::AppleEvent event = eventWithOption(option, platform::kAEReopenApplication);
        platform::EventManager::CurrentEventScope scope(event);
        return m_delegator.applicationShouldHandleReopen(false);
    };
    EXPECT_FALSE(reopen(KXLaunchExhiboOptionAtInstallFRN));
    EXPECT_TRUE(m_viewer->calls.isEmpty());

    bool listOpen = true;
    int listFront = 0;
    // The closures read local variables, so the test can close the list viewer midway just by
    // changing listOpen.
    KXListViewerCtrl::setOpenWindowHooks([&] { return listOpen; }, [&] { ++listFront; });
    EXPECT_TRUE(reopen(KXLaunchExhiboOption));
    EXPECT_EQ(listFront, 1) << "the open list viewer comes to the front";
    EXPECT_TRUE(m_viewer->calls.isEmpty()) << "and no second window opens";

    listOpen = false;
    // With no list viewer open, the first reopen opens the viewer window; that makes it visible,
    // so the second only brings it to the front.
    EXPECT_TRUE(reopen(KXLaunchExhiboOptionAtStartup));
    EXPECT_EQ(m_viewer->calls, QStringList{"open"});
    EXPECT_TRUE(reopen(KXLaunchExhiboOption));
    EXPECT_EQ(m_viewer->calls, (QStringList{"open", "front"}));
}

// The name of the ended program decides; any other program ending leaves Lumora running.
TEST_F(LumoraStartup, QuitsWhenVantoMenuEnds)
{
    m_delegator.didTerminateApplication("Another Program");
    EXPECT_EQ(m_terminated, 0);
    m_delegator.didTerminateApplication(KXVantoMenuAppName);
    EXPECT_EQ(m_terminated, 1);
}

// The program itself: two starts at once keep one Lumora, which quits when VantoMenu (played here
// by this test's event socket) ends.
TEST_F(LumoraStartup, TheProgramRunsOnceAndEndsWithVantoMenu)
{
    installOrganiser();
    // Has to listen before the programs start, because its disappearance is the signal they quit
    // on. The pointer lets the test end it midway with reset().
    auto vantoMenu = std::make_unique<platform::EventSocket>();
    ASSERT_TRUE(vantoMenu->listen(KXAppDelegator::VantoMenuBundleIdentifier, [](const platform::EventDelivery &) {}));
    const QString program = QStringLiteral(VANTO_BUILD_DIR "/VantoMenu.app/Contents/Resources/Lumora.app/Contents/MacOS/Lumora");
    platform::EventDelivery delivery;
    // A separate process cannot see this process's current event, so the event is handed over as a
    // command line argument.
    delivery.event = eventWithOption(KXLaunchExhiboOption);
    QList<QProcess *> processes;
    for (int i = 0; i < 2; ++i) {
        auto *process = new QProcess;
        process->setProgram(program);
        process->setArguments({platform::EventSocket::launchArgument(delivery)});
        process->start();
        processes.append(process);
    }
    // A resolving name shows that one of the two has finished starting and vended its connection.
    ASSERT_TRUE(spinUntil([] { return platform::NamedConnection::resolves(KXCompanionConnection::exhiboConnectionName); }));
    const auto running = [&] {
        int count = 0;
        for (QProcess *process : processes)
            count += process->state() != QProcess::NotRunning ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(spinUntil([&] { return running() == 1; }, 15000)) << "the second start handed its event over";
    // Waits a little longer to make sure the remaining process stays, since a count of one could
    // also be a moment on the way to none.
    spinFor(500);
    EXPECT_EQ(running(), 1);

    vantoMenu.reset();
    EXPECT_TRUE(spinUntil([&] { return running() == 0; }, 15000)) << "Lumora ends with VantoMenu";
    // Kills whatever is still running, so a failed expectation above leaves no program behind, and
    // waits for each process to end before deleting its object.
    for (QProcess *process : processes) {
        if (process->state() != QProcess::NotRunning)
            ::kill(pid_t(process->processId()), SIGKILL);
        process->waitForFinished(5000);
        delete process;
    }
}

} // namespace
