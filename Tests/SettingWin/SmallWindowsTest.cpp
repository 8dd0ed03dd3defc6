/*
 * Drives three small windows by pressing their buttons: the modal reminder, the modal Dock icon
 * hint and the Updater announcement. For a modal run the WhenModal is set up first, because
 * runModalWindow() returns only after the window has been answered, and the callback does the
 * answering. The announcement test uses a fixture that plants a small shell script as the Updater.
 * A press there may lead to a consent dialog, and a marker file shows afterwards whether the
 * script ran.
 */
#include "Tests/SettingWin/SettingWinFixture.h"

#include "Tests/TestSupport/EventLoopWait.h"

#include "Define/KXDefine.h"
#include "MenuBar/KXDockIconWinCtrl.h"
#include "MenuBar/KXRemindWinCtrl.h"
#include "MenuBar/KXUpdateInfoWinCtrl.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Updater/KXUpdaterManager.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

using SmallWindows = SettingWinFixture;

// The reminder's answers: OK registers whatever the box says; the cancel button never reminds
// again only with the box ticked.
TEST_F(SmallWindows, ReminderCodes)
{
    const struct
    {
        const char *button;
        bool checked;
        int code;
    } rows[] = {
        {"okButton", false, KXRemindWinCtrl::Register},
        {"okButton", true, KXRemindWinCtrl::Register},
        {"cancelButton", false, KXRemindWinCtrl::Later},
        {"cancelButton", true, KXRemindWinCtrl::Never},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.button) + (row.checked ? " checked" : ""));
        WhenModal whenUp(
            [&](QWidget *window) {
                // The box is set before the click, since the click ends the modal run and settles
                // the code.
                window->findChild<QCheckBox *>("checkBox")->setChecked(row.checked);
                buttonNamed(window, row.button)->click();
            },
            "RemindWin");
        EXPECT_EQ(KXRemindWinCtrl::runModalWindow(), row.code);
        EXPECT_TRUE(whenUp.shown());
    }
}

// The hint opens the folder holding the program's bundle, and its button ends the modal run.
TEST_F(SmallWindows, DockIconHintOpensTheProgramsFolder)
{
    QStringList opened;
    KXDockIconWinCtrl::setFolderOpener([&](const QString &folder) {
        opened << folder;
        return true;
    });
    WhenModal whenUp(
        [](QWidget *window) {
            buttonNamed(window, "openButton")->click();
            buttonNamed(window, "closeButton")->click();
        },
        "DockIconWin");
    KXDockIconWinCtrl::runModalWindow();
    // Cleared before opened goes out of scope, because the installed lambda holds a reference to
    // it.
    KXDockIconWinCtrl::setFolderOpener({});
    EXPECT_TRUE(whenUp.shown());
    EXPECT_EQ(opened, QStringList{QFileInfo(platform::Bundle::mainBundle().bundlePath()).absolutePath()});
}

// The Updater announcement: OK starts the Updater (after consent when none was given); a declined
// consent or Cancel starts nothing and forgets the remembered organiser action. The controller
// goes once its window has closed.
class UpdaterAnnouncement : public SettingWinFixture
{
protected:
    // A fatal failure in here keeps the test body from running, so no row is tried without the
    // script.
    void SetUp() override
    {
        SettingWinFixture::SetUp();
        // An Updater in the bundle's resources that notes its start.
        m_started = m_root.path("/updater-started");
        const QString bundle = KXUpdaterManager::path();
        QDir().mkpath(bundle + "/Contents/MacOS");
        // CFBundleExecutable has to match the script's file name under Contents/MacOS, or the
        // bundle names nothing that can be started.
        platform::PropertyList::writeFile(bundle + "/Contents/Info.plist",
                                          QVariantMap{{"CFBundleExecutable", "Updater"},
                                                      {"CFBundleIdentifier", "orj.morva.test.updater"}});
        QFile script(bundle + "/Contents/MacOS/Updater");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + m_started.toUtf8() + "'\n");
        script.close();
        // Starting the script needs the execute permission, which a newly created file does not
        // have.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Opens the announcement with a remembered Lumora start and presses the button.
    QPointer<QObject> announceAndPress(const char *button)
    {
        KXMainAppDataManager::shareManager()->registerExhiboOption();
        KXUpdateInfoWinCtrl *announcement = KXUpdateInfoWinCtrl::shareController();
        announcement->openWindow();
        EXPECT_TRUE(announcement->window()->isVisible());
        EXPECT_EQ(KXUpdateInfoWinCtrl::shareController(), announcement);
        // The QPointer turns null when the controller is destroyed, so the caller can watch for
        // the deletion without holding a dangling pointer.
        QPointer<QObject> alive(announcement);
        buttonNamed(announcement->window(), button)->click();
        return alive;
    }

    // Ends as soon as the marker exists and gives false only when the wait of 3000 has run out, so
    // rows that expect no start take the full wait.
    bool updaterStarted() const { return spinUntil([this] { return QFileInfo::exists(m_started); }, 3000); }

    QString m_started;
};

TEST_F(UpdaterAnnouncement, DecisionTable)
{
    // NoDialog means that the consent dialog must not appear at all; the other two name the answer
    // given to it.
    enum Consent { NoDialog, Agree, Decline };
    const struct
    {
        const char *name;
        bool agreedBefore;
        const char *button;
        Consent consent;
        bool started;
    } rows[] = {
        {"OK with consent given before", true, "okButton", NoDialog, true},
        {"OK, consent agreed", false, "okButton", Agree, true},
        {"OK, consent declined", false, "okButton", Decline, false},
        {"Cancel", false, "cancelButton", NoDialog, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A marker from an earlier row would pass for a start: the second row leaves one, and the
        // third expects none.
        QFile::remove(m_started);
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setBool(KXWebServiceSendInfoAgree, row.agreedBefore);
        defaults.synchronize();
        // Set up in every row. If the dialog appears where NoDialog is expected, leftButton
        // answers it and the shown() check fails, rather than the dialog waiting for an answer.
        WhenModal consent(
            [&](QWidget *window) { buttonNamed(window, row.consent == Agree ? "rightButton" : "leftButton")->click(); },
            "SendInfoWin");
        const QPointer<QObject> announcement = announceAndPress(row.button);
        EXPECT_EQ(consent.shown(), row.consent != NoDialog);
        EXPECT_EQ(updaterStarted(), row.started);
        // The remembered option outlives the press only when the Updater starts; after Cancel,
        // started is false and option() must be null.
        EXPECT_EQ(KXMainAppDataManager::shareManager()->option().isNull(), !row.started);
        EXPECT_FALSE(KXUpdateInfoWinCtrl::existingController());
        EXPECT_TRUE(spinUntil([&] { return announcement.isNull(); }, 1000)) << "deleted later";
        // Rows that start the Updater leave the option registered, so it is cleared before the
        // next row.
        KXMainAppDataManager::shareManager()->clearRegisteredOption();
    }
}
