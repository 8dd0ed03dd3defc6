#include "Tests/SettingWin/SettingWinFixture.h"

#include "Tests/TestSupport/EventLoopWait.h"

#include "Classes/Survey/fromWin/CSurveyLog.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "LaunchManager/KXLaunchManager.h"
#include "MenuBar/KXDockManager.h"
#include "MenuBar/KXDockMenuCtrl.h"
#include "MenuBar/KXMacMenuCtrl.h"
#include "MenuBar/KXUpdateInfoWinCtrl.h"
#include "SettingWin/KXSettingManager.h"
#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXShareDefine.h"

#include "Platform/ModalSession.h"
#include "Platform/NamedConnection.h"
#include "Platform/NamedConnectionServer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace {

// The tags of a menu's items in order; 0 for a separator, the first tag inside a submenu.
QList<int> tags(const QMenu *menu)
{
    QList<int> list;
    for (const QAction *item : menu->actions())
        list << (item->menu() ? -item->menu()->actions().first()->data().toInt() : item->data().toInt());
    return list;
}

const QList<int> kMenuBarTags{KXMacMenuCtrl::VersionInfoTag, KXMacMenuCtrl::SettingTag, KXMacMenuCtrl::ExhiboTag,
                              -KXMacMenuCtrl::MainWindowTag, -KXMacMenuCtrl::HelpTag, 0, KXMacMenuCtrl::TerminateTag};

// A companion stand-in that answers canExit with a value, or listens and never answers.
class Companion
{
public:
    Companion(const QString &name, std::optional<bool> answer)
    {
        if (answer) {
            m_server.setHandler(KXCompanionConnection::canExitMethod,
                                [value = *answer](const QByteArray &) { return KXCompanionConnection::replyWithBool(value); });
            EXPECT_TRUE(m_server.registerName(name));
            return;
        }
        const QByteArray path = platform::NamedConnection::socketPath(name).toUtf8();
        ::unlink(path.constData());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_hung = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(m_hung, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_hung, 4), 0);
        m_path = path;
    }
    ~Companion()
    {
        if (m_hung >= 0) {
            ::close(m_hung);
            ::unlink(m_path.constData());
        }
    }

private:
    platform::NamedConnectionServer m_server;
    int m_hung = -1;
    QByteArray m_path;
};

class RecordingLaunchManager : public KXLaunchManager
{
public:
    void launchHelp() override { ++helps; }
    int helps = 0;
};

class RecordingSettings : public KXSettingManager
{
public:
    void openSettingWindow() override { ++opened; }
    int opened = 0;
};

} // namespace

class MenuBar : public SettingWinFixture
{
protected:
    void installOrganiser() const
    {
        QDir().mkpath(m_root.path("/Applications/Fernly.app"));
        installApps({{KXFernlyKey, QVariantMap{{"AppPath", "/Applications/Fernly.app"}}}});
    }
    void TearDown() override
    {
        if (KXUpdateInfoWinCtrl *announcement = KXUpdateInfoWinCtrl::existingController())
            announcement->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettingWinFixture::TearDown();
    }
};

// The status-area menu: the Dock items (the organiser's only when it is installed), then the
// menu bar's; while a modal window is up it keeps the items of the last rebuild.
TEST_F(MenuBar, StatusAreaMenuTable)
{
    KXMacMenuCtrl menuBar;
    KXDockMenuCtrl dock;
    dock.setMenuBar(&menuBar);
    QMenu *menu = dock.dockMenu();
    const QList<int> withoutOrganiser = QList<int>{KXDockMenuCtrl::LaunchExhiboTag, KXDockMenuCtrl::OpenSettingWindowTag,
                                                   KXDockMenuCtrl::VersionInfoTag, 0} + kMenuBarTags;
    const QList<int> withOrganiser = QList<int>{KXDockMenuCtrl::LaunchMainApplicationTag} + withoutOrganiser;

    emit menu->aboutToShow();
    EXPECT_EQ(tags(menu), withoutOrganiser);

    installOrganiser();
    QList<int> duringModal;
    QDialog modal;
    WhenModal whenUp([&](QWidget *) {
        emit menu->aboutToShow();
        duringModal = tags(menu);
        platform::ModalSession::stopModal(0);
    });
    platform::ModalSession::runModalForWindow(&modal);
    modal.hide();
    EXPECT_EQ(duringModal, withoutOrganiser);

    emit menu->aboutToShow();
    EXPECT_EQ(tags(menu), withOrganiser);
    EXPECT_EQ(menu->actions().first()->text(), "Photo Organiser");
}

// Quitting (121) is enabled only when both companions answer canExit YES; no answer within the
// time-out counts as YES. Everything is off while enableMenu is NO.
TEST_F(MenuBar, MenuValidationTable)
{
    KXMacMenuCtrl menuBar;
    const QAction *quit = menuBar.itemWithTag(KXMacMenuCtrl::TerminateTag);
    const QAction *settings = menuBar.itemWithTag(KXMacMenuCtrl::SettingTag);
    ASSERT_TRUE(quit && settings);
    const struct
    {
        const char *name;
        bool enable;
        std::optional<bool> exhibo; // nullopt: a companion that never answers
        std::optional<bool> updater;
        bool quitEnabled;
    } rows[] = {
        {"both YES", true, true, true, true},
        {"Lumora NO", true, false, true, false},
        {"Updater NO", true, true, false, false},
        {"Lumora hung, Updater YES", true, std::nullopt, true, true},
        {"menus off", false, true, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Companion exhibo(KXCompanionConnection::exhiboConnectionName, row.exhibo);
        Companion updater(KXCompanionConnection::updaterConnectionName, row.updater);
        menuBar.setEnableMenu(row.enable);
        EXPECT_EQ(onThread([&] { return menuBar.validateMenuItem(quit); }), row.quitEnabled);
        EXPECT_EQ(menuBar.validateMenuItem(settings), row.enable);
    }
    KXDockMenuCtrl dock;
    dock.setEnableMenu(false);
    emit dock.dockMenu()->aboutToShow();
    for (const QAction *item : dock.dockMenu()->actions())
        EXPECT_FALSE(item->isEnabled() && !item->isSeparator()) << item->text().toStdString();
}

// Usage counts of the menu bar and the Dock menu.
TEST_F(MenuBar, SurveyCountTable)
{
    RecordingLaunchManager launches;
    RecordingSettings settings;
    KXLaunchManager::setShared(&launches);
    KXSettingManager::setShared(&settings);
    KXMacMenuCtrl menuBar;
    KXDockMenuCtrl dock;
    const struct
    {
        const char *name;
        std::function<void()> use;
        int counter;
    } rows[] = {
        {"menu bar settings", [&] { menuBar.showSettingWindow(); }, 0},
        {"menu bar Lumora", [&] { menuBar.launchExhibo(); }, 3},
        {"menu bar help", [&] { menuBar.showHelp(); }, 4},
        {"Dock Lumora", [&] { dock.launchExhibo(); }, 6},
        {"Dock settings", [&] { dock.openSettingWindow(); }, 7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CSurveyLog log;
        g_pSurveyLog = &log;
        row.use();
        g_pSurveyLog = nullptr;
        const SURVEY_SELECTMENU counts = log.PendingData().GetSelectMenuInfo();
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(counts.counter[i], i == row.counter ? 1 : 0) << "counter " << i;
    }
    EXPECT_EQ(settings.opened, 2);
    EXPECT_EQ(launches.helps, 1);
    KXSettingManager::setShared(nullptr);
    KXLaunchManager::setShared(nullptr);
}

// Without the organiser, Lumora from either menu remembers the Lumora start and announces the Updater.
TEST_F(MenuBar, LumoraWithoutTheOrganiserAnnouncesTheUpdater)
{
    KXMacMenuCtrl::launchExhiboOrInstall();
    EXPECT_EQ(KXMainAppDataManager::shareManager()->option(), KXMainAppDataManager::LumoraOption);
    ASSERT_TRUE(KXUpdateInfoWinCtrl::existingController());
    EXPECT_TRUE(KXUpdateInfoWinCtrl::existingController()->window()->isVisible());
}

// New news bounces only while the program is not active. The offscreen platform never makes an
// active program inactive again, so the inactive half needs a process of its own where no window
// was active yet (as CTest runs each case).
TEST_F(MenuBar, BoundDockOnlyWhileInactive)
{
    KXDockManager *dock = KXDockManager::shareManager();
    dock->setIsBound(false);
    const bool wasInactive = QGuiApplication::applicationState() != Qt::ApplicationActive;
    if (wasInactive) {
        dock->boundDock();
        EXPECT_TRUE(dock->isBound());
        dock->setIsBound(false);
    }

    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(spinUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 3000));
    dock->boundDock();
    EXPECT_FALSE(dock->isBound());
    if (!wasInactive)
        GTEST_SKIP() << "the inactive half runs only in a process of its own";
}
