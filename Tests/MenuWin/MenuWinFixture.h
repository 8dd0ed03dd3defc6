#pragma once

#include "Tests/Data/DataFixture.h"

#include "SettingWin/KXSettingManager.h"
#include "LaunchManager/KXLaunchManager.h"
#include "MenuWin/KXMenuButtonMdl.h"
#include "Rss/KXRSSManager.h"

#include <QList>
#include <QString>
#include <QStringList>

class KXMenuButton;
class KXMenuListViewCtrl;
class KXMenuWinCtrl;

// The data fixture's catalogue with a menu view of the test's own, the pending owners the menu
// window calls replaced by recording ones, and the windows closed after each test.
class MenuWinFixture : public DataFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Categories of the category master's view 0, each a caption and function IDs of application
    // APP ("RSS/81" is the news function). The default category file lists every function in view
    // 0 and APP's file has them, except IDs beginning "unlisted" (not in the category file) and
    // "nofunc" (not in the application file). Then the catalogue is rebuilt.
    void rebuildWithMenu(const QList<std::pair<QString, QStringList>> &categories);

    // "appID/funcID" of the row's shown buttons, left to right.
    static QStringList shown(const KXMenuListViewCtrl *row);
    // Models "APP/m0" .. "APP/m<n-1>", with the news function at index news (none for -1).
    static QList<KXMenuButtonMdl> models(int n, int news = -1);
    // The menu window opened from the launcher.
    static KXMenuWinCtrl *openMenu();

    class RecordingLaunchManager : public KXLaunchManager
    {
    public:
        void launchAppWithAppID(const QString &appID, const QString &funcID, const QString &senderType) override
        {
            launches.append(appID + QLatin1Char('/') + funcID + QLatin1Char(' ') + senderType);
        }
        void launchHelp() override { ++helps; }
        QStringList launches;
        int helps = 0;
    };
    class RecordingSettings : public KXSettingManager
    {
    public:
        void openSettingWindow() override { ++opened; }
        int opened = 0;
    };
    class News : public KXRSSManager
    {
    public:
        bool needNotify() const override { return unread; }
        bool unread = false;
    };

    RecordingLaunchManager m_launches;
    RecordingSettings m_settings;
    News m_rss;
};
