// The login against the stand-in login library: the service's codes, when the password dialog is
// needed, the library's failures, consent, and what is remembered.

#include "Tests/KuB/KuBFixture.h"

#include "Define/KXDefine.h"
#include "KuB/KXKuBManager.h"

#include "Platform/Bundle.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

namespace {

// Builds the entry ModalScript records for an alert. The text comes from whatever main bundle is
// set at the time of the call, so call it before a test switches bundles.
QString alert(const char *key)
{
    return "KuBAlert:" + platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

// Blocks until the login has ended, including the windows it shows, so a test must set up its
// ModalScript first. The model name given here comes back as DEV in the top page's address.
bool login()
{
    return KXKuBManager::defaultManager()->login("PX-105", "MFP");
}

} // namespace

TEST_F(KuBFixture, ResultCodeTable)
{
    const QString ok = "LOCAL200_Com_OK";
    const struct
    {
        const char *name;
        // Answers to successive openPage calls. With {0, 1} the first call gets 0, which brings
        // the alert and the password dialog; pressing ok there leads to a second call, which gets
        // 1 and succeeds.
        QVariantList codes;
        std::deque<ModalScript::Step> steps;
        bool loggedIn;
        QStringList seen;
        // For openPage the log line ends in the answered code in hexadecimal, so 0xFFFE is
        // expected as "fffe".
        QString lastCall;   // the library's last call
        bool topPage;
    } cases[] = {
        {"wrong, then right", {0, 1}, {clickButton(ok), clickButton("ok")}, true,
         {alert("LOCAL0102"), "PasswordWin"}, "openPage NBE-API0001 1", false},
        {"unusable register type, then Cancel", {0x100}, {clickButton(ok), clickButton("cancel")}, false,
         {alert("LOCAL200911"), "PasswordWin"}, "openPage NBE-API0001 100", false},
        {"maintenance", {0x4100}, {}, false, {}, "openMaintenancePage", false},
        {"new terms, shown", {0x4200}, {clickButton("LOCAL0104")}, false, {alert("LOCAL0103")}, "openTAndCPage", false},
        {"new terms, later", {0x4200}, {clickButton("LOCAL0105")}, false, {alert("LOCAL0103")},
         "openPage NBE-API0001 4200", false},
        {"service unavailable", {0x8300}, {}, false, {}, "openPage NBE-API0001 8300", true},
        {"service error", {0xFFFE}, {}, false, {}, "openPage NBE-API0001 fffe", true},
        {"unknown code", {0x1234}, {clickButton(ok)}, false, {alert("LOCAL0126")}, "openPage NBE-API0001 1234", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A complete login is remembered for every row, so a PasswordWin in the expected windows
        // is caused by the answered code and not by a missing password.
        remember("alice", "s3cret");
        script({{"OpenPageCodes", c.codes}, {"Unused", c.name}});
        // The fixture collects addresses over the whole test. Without this, the top page opened by
        // the 0x8300 row would still be the last address when the "unknown code" row checks that
        // none was opened.
        m_opened.clear();
        // Removing the log limits calls() to this row, so the last call cannot be one left by the
        // row before.
        QFile::remove(m_root.path("/Library/Application Support/Morva/WXL/Calls.log"));
        // Must exist before login() is called, because the windows it answers come up inside that
        // call.
        ModalScript modals(c.steps);
        EXPECT_EQ(login(), c.loggedIn);
        EXPECT_EQ(modals.seen(), c.seen);
        // Stops the test here if the library was not called, since last() may not be used on an
        // empty list.
        ASSERT_FALSE(calls().isEmpty());
        EXPECT_EQ(calls().last(), c.lastCall);
        // Only the last opened address counts, and an empty list means no top page. The FNC value
        // tells the top page from other pages.
        const bool top = !m_opened.isEmpty() && QUrlQuery(m_opened.last()).queryItemValue("FNC") == "VM_MLOGIN";
        EXPECT_EQ(top, c.topPage);
        if (c.topPage) {
            EXPECT_EQ(m_opened.last().scheme(), "https");
            EXPECT_EQ(QUrlQuery(m_opened.last()).queryItemValue("DEV"), "PX-105");
        }
    }
}

// Shows that a user ID alone is not enough to skip the dialog, and that the dialog then offers
// that user ID.
TEST_F(KuBFixture, PasswordDialogOnlyWhenTheRememberedLoginIsIncomplete)
{
    const struct
    {
        const char *name;
        QString user, password;
        bool dialog;
        QString prefilledUser;
    } cases[] = {
        {"nothing remembered", "", "", true, ""},
        {"user ID without password", "bob", "", true, "bob"},
        {"complete", "bob", "pw", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        remember(c.user, c.password);
        script({{"OpenPageCodes", QVariantList{1}}, {"Unused", c.name}});
        // Declared inside the loop so that it is empty again for each row; in the "complete" row
        // no step runs and it must stay empty.
        QString shownUser;
        std::deque<ModalScript::Step> steps;
        // Where no dialog is expected the script has no steps, and seen() must be empty as well.
        if (c.dialog) {
            steps.push_back([&](QWidget *window) {
                // Read before fillPassword runs, because that step fills in its own user ID.
                shownUser = window->findChild<QLineEdit *>("userId")->text();
                fillPassword("bob", "pw", true)(window);
            });
        }
        ModalScript modals(steps);
        EXPECT_TRUE(login());
        EXPECT_EQ(modals.seen(), c.dialog ? QStringList{"PasswordWin"} : QStringList{});
        EXPECT_EQ(shownUser, c.prefilledUser);
    }
}

// A refusal at either early stage must give the same alert and a false result. The rows differ in
// how far the library's call log gets.
TEST_F(KuBFixture, LibraryFailuresEndTheLogin)
{
    // startup and assign refused: the system alert; the account is never opened.
    const struct
    {
        const char *name;
        QVariantMap script;
        // Compared as a prefix, because the startup line goes on with arguments that are checked
        // separately below.
        QString lastCall;
    } cases[] = {
        {"startup refused", {{"Startup", false}}, "startupWithClientInfo"},
        {"assign refused", {{"Assign", false}}, "assignUserAccount alice 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        remember("alice", "s3cret");
        script(c.script);
        QFile::remove(m_root.path("/Library/Application Support/Morva/WXL/Calls.log"));
        ModalScript modals({clickButton("LOCAL200_Com_OK")});
        EXPECT_FALSE(login());
        EXPECT_EQ(modals.seen(), QStringList{alert("LOCAL0153")});
        EXPECT_TRUE(calls().last().startsWith(c.lastCall)) << qPrintable(calls().last());
        EXPECT_TRUE(calls().filter("openPage").isEmpty());
    }
    // The startup carries the client info, the https service address and the register type.
    const QString startup = calls().filter("startupWithClientInfo").value(0);
    // The log was removed at the start of each row, so this is the startup of the "assign refused"
    // row. If no such line exists, value(0) gives an empty string and the checks fail without a
    // crash.
    EXPECT_TRUE(startup.startsWith("startupWithClientInfo OrbelMenuEX/")) << qPrintable(startup);
    EXPECT_TRUE(startup.contains(" https://") && startup.contains("FNC=VM_ALOGIN") && startup.endsWith(" 2 1"))
        << qPrintable(startup);

    // Without the library: NO, and nothing is shown.
    const QString bare = m_root.path("/Bare.app");
    // A bundle with an empty plug-in folder, so there is no login library to find.
    QDir().mkpath(bare + "/Contents/PlugIns");
    platform::Bundle::setMainBundlePath(bare);
    // An empty script: the login must return without any window, not even the system alert of the
    // rows above.
    ModalScript none({});
    EXPECT_FALSE(login());
    EXPECT_TRUE(none.seen().isEmpty());
}

TEST_F(KuBFixture, DeclinedConsentNeverAssigns)
{
    // A stored false is not an agreement, so the consent dialog comes up although a complete login
    // is remembered.
    platform::UserDefaults::standardUserDefaults().setObject(KXWebServiceSendInfoAgree, false);
    remember("alice", "s3cret");
    script({{"OpenPageCodes", QVariantList{1}}});
    ModalScript modals({clickButton("leftButton")});   // the consent dialog's decline
    EXPECT_FALSE(login());
    EXPECT_EQ(modals.seen(), QStringList{"SendInfoWin"});
    // The remembered account must not reach the library once consent is declined.
    EXPECT_TRUE(calls().filter("assignUserAccount").isEmpty());
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(KXWebServiceSendInfoAgree).toBool());
}

// The rebuild belongs to the change from no access to access. The first half starts with access
// and expects no rebuild; the second starts without it, logs in twice and expects one.
TEST_F(KuBFixture, FirstSuccessRebuildsTheCatalogueOnce)
{
    remember("alice", "s3cret");
    script({{"OpenPageCodes", QVariantList{1}}});
    // Brings the manager's access flag in line with the login just remembered. It is called again
    // after the login is forgotten, because login() compares against this flag.
    KXKuBManager::defaultManager()->checkAccessLogin();
    ASSERT_TRUE(KXKuBManager::defaultManager()->isAcuccessLogin()) << "a remembered login counts as access";
    EXPECT_TRUE(login());
    EXPECT_EQ(m_rebuilds, 0) << "already logged in before";

    remember(QString(), QString());
    KXKuBManager::defaultManager()->checkAccessLogin();
    ASSERT_FALSE(KXKuBManager::defaultManager()->isAcuccessLogin());
    {
        // The box is ticked, so this login is remembered and the next one needs no dialog. The
        // block ends the script before that second login.
        ModalScript modals({fillPassword("alice", "s3cret", true)});
        EXPECT_TRUE(login());
    }
    EXPECT_TRUE(login());
    // The count covers both logins of the second half: the first raised it to 1 and the second
    // left it there.
    EXPECT_EQ(m_rebuilds, 1);
    EXPECT_TRUE(KXKuBManager::defaultManager()->isAcuccessLogin());
}

TEST_F(KuBFixture, RememberBoxOffClearsTheLoginAndNoPasswordIsWrittenAnywhere)
{
    // An unusual string, so that finding it in a file can hardly be chance.
    const QString secret = "pw-9f3c71";
    remember("carol", QString());   // a user ID without a password: the dialog is needed
    script({{"OpenPageCodes", QVariantList{1}}});
    {
        ModalScript modals({fillPassword("carol", secret, false)});
        EXPECT_TRUE(login());
    }
    const QStringList log = calls();
    // The two spaces enclose an empty user name. indexOf needs the whole line to match and gives
    // -1 if it is missing.
    const int cleared = int(log.indexOf("saveRegisteredUserName  0"));
    const int assigned = int(log.indexOf("assignUserAccount carol 0"));
    // Without this check a missing line would pass the order test below, as -1 is less than any
    // position found.
    ASSERT_GE(cleared, 0) << qPrintable(log.join('\n'));
    EXPECT_LT(cleared, assigned) << "cleared before the login is tried";
    // Both start with values opposite to the expected ones, so the checks fail if getUserId leaves
    // them untouched.
    QString user = "x";
    bool access = true;
    KXKuBManager::defaultManager()->getUserId(&user, nullptr, &access, nullptr);
    EXPECT_TRUE(user.isEmpty());
    EXPECT_FALSE(access);

    // Remembered with the box on, the password is in the secret store only.
    {
        // The first login cleared what was remembered, so the dialog comes up again, this time
        // with the box on.
        ModalScript again({fillPassword("carol", secret, true)});
        EXPECT_TRUE(login());
    }
    QString password;
    KXKuBManager::defaultManager()->getUserId(&user, &password, &access, nullptr);
    EXPECT_EQ(user, "carol");
    EXPECT_EQ(password, secret);
    // Starts one folder above the root and includes hidden files, so files written beside the root
    // are searched too.
    QDirIterator files(m_root.root() + "/..", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be read ends the test, because it could not be searched.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << qPrintable(file.fileName());
    }
}

// The button in the password dialog asks the library for an address. Each row then cancels the
// login, so login() is false throughout.
TEST_F(KuBFixture, ForgottenPasswordPage)
{
    const struct
    {
        const char *name;
        QVariantMap script;
        QStringList seen;
        QString opened;
    } cases[] = {
        {"page", {{"LoginURL", "https://kub.morva.example/reset"}}, {"PasswordWin"}, "https://kub.morva.example/reset"},
        {"maintenance", {{"LoginURLCode", 0x4100}}, {"PasswordWin"}, "https://kub.morva.example/maintenance"},
        {"other code", {{"LoginURLCode", 7}}, {"PasswordWin", alert("LOCAL0126")}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script(c.script);
        m_opened.clear();
        // If the click brings up an alert, the second step answers it. The dialog is cancelled
        // only if it is still visible after the click.
        ModalScript modals({[](QWidget *window) {
                                window->findChild<QPushButton *>("forgetPassword")->click();
                                if (window->isVisible())
                                    window->findChild<QPushButton *>("cancel")->click();
                            },
                            clickButton("LOCAL200_Com_OK")});
        EXPECT_FALSE(login());
        // Compares only as many leading windows as the row names, so windows that come up after
        // them do not matter.
        EXPECT_EQ(modals.seen().mid(0, c.seen.size()), c.seen);
        EXPECT_EQ(m_opened.isEmpty() ? QString() : m_opened.last().toString(), c.opened);
    }
}
