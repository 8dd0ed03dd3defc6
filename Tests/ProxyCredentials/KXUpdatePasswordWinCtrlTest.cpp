/*
 * Drives the proxy password dialog through its controller without a user. Because showing the
 * dialog blocks, runDialog() queues a callback that first inspects or fills the fields and then
 * ends the dialog, and the return code tells OK (0) from Cancel (1). The fields stay readable
 * after the dialog has closed, which the tests use to check the answer. The last test replaces the
 * process-wide main bundle to supply its own texts and puts it back at the end.
 */
#include "Share/ProxyCredentials/KXUpdatePasswordWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Runs the dialog; while it is up, inspect() looks at it and finish() ends it.
int runDialog(KXUpdatePasswordWinCtrl &ctrl, const QString &user, const QString &password,
              const std::function<void()> &inspect, const std::function<void()> &finish)
{
    // Queued before the blocking call below, so it runs once the dialog's event loop is going. The
    // references stay valid because this function does not return until the dialog has ended.
    QTimer::singleShot(0, [&] {
        inspect();
        finish();
    });
    return ctrl.showPasswordDialogWithUserName(user, password);
}

// Sends key presses instead of calling setText(), so the text passes through the field's own input
// handling, one character at a time, as it does for a user.
void typeText(QLineEdit *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

} // namespace

TEST(KXUpdatePasswordWinCtrlTest, PrefillsOnlyWhenBothValuesAreGiven)
{
    const struct
    {
        QString user, password;
        bool prefilled;
    } cases[] = {
        {QString(), QString(), false},
        {"alice", QString(), false},
        {QString(), "pw", false},
        {"alice", QLatin1String(""), true},
        {"alice", "pw", true},
    };
    for (const auto &c : cases) {
        // A new controller for each case, so texts from one case cannot appear in the next.
        auto ctrl = KXUpdatePasswordWinCtrl::initWindowCtrl();
        bool wasVisible = false;
        QString shownUser;
        QString shownPassword;
        // Starts as true so that the cases expecting no tick really depend on the inspection
        // having run.
        bool ticked = true;
        const int code = runDialog(
            *ctrl, c.user, c.password,
            [&] {
                wasVisible = ctrl->window()->isVisible();
                shownUser = ctrl->userText()->text();
                shownPassword = ctrl->passwordText()->text();
                ticked = ctrl->savePasswordCheck()->isChecked();
            },
            [&] { ctrl->ok(); });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(wasVisible);
        // Answering only hides the window; the controller still owns it and can be asked again.
        EXPECT_FALSE(ctrl->window()->isVisible());
        EXPECT_EQ(shownUser, c.prefilled ? c.user : QString());
        EXPECT_EQ(shownPassword, c.prefilled ? c.password : QString());
        // The save box follows the prefill: it starts ticked only when both values were given.
        EXPECT_EQ(ticked, c.prefilled) << c.user.toStdString();
    }
}

TEST(KXUpdatePasswordWinCtrlTest, AnswersOKWithTheTypedValuesAndCancelOtherwise)
{
    auto ctrl = KXUpdatePasswordWinCtrl::initWindowCtrl();
    EXPECT_EQ(ctrl->passwordText()->echoMode(), QLineEdit::Password);
    const int ok = runDialog(*ctrl, QString(), QString(),
                             [&] {
                                 typeText(ctrl->userText(), "bob");
                                 typeText(ctrl->passwordText(), "typed");
                                 ctrl->savePasswordCheck()->setChecked(true);
                             },
                             [&] { ctrl->ok(); });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ctrl->userText()->text(), "bob");
    EXPECT_EQ(ctrl->passwordText()->text(), "typed");
    EXPECT_TRUE(ctrl->savePasswordCheck()->isChecked());

    // The same controller is shown again after an OK, so an earlier answer must not leak into the
    // new return code.
    EXPECT_EQ(runDialog(*ctrl, "bob", "typed", [] {}, [&] { ctrl->cancel(); }), 1);
    // Closing the window (Escape) is a Cancel too.
    EXPECT_EQ(runDialog(*ctrl, "bob", "typed", [] {}, [&] { ctrl->window()->reject(); }), 1);
}

TEST(KXUpdatePasswordWinCtrlTest, LimitedFieldsKeepTheirLastAcceptedText)
{
    // The arguments limit the user name and the password, and 0 means no limit. With a limit of 3
    // the "d" of "abcd" is refused and "abc" stays.
    KXUpdatePasswordWinCtrl limited(3, 0);
    typeText(limited.userText(), "abcd");
    EXPECT_EQ(limited.userText()->text(), "abc");
    typeText(limited.passwordText(), "a long password");
    EXPECT_EQ(limited.passwordText()->text(), "a long password");

    auto unlimited = KXUpdatePasswordWinCtrl::initWindowCtrl();
    typeText(unlimited->userText(), QString(300, QLatin1Char('x')));
    EXPECT_EQ(unlimited->userText()->text().size(), 300);
}

TEST(KXUpdatePasswordWinCtrlTest, TextsComeFromTheMainBundle)
{
    QTemporaryDir dir;
    const QString bundle = dir.path() + "/Host.app";
    const QString lproj = bundle + "/Contents/Resources/en.lproj";
    ASSERT_TRUE(QDir().mkpath(lproj));
    ASSERT_TRUE(platform::PropertyList::writeFile(bundle + "/Contents/Info.plist",
                                                  QVariantMap{{"CFBundleIdentifier", "test.host"}}));
    // Only three of the keys get a text here, so the checks below can tell texts taken from the
    // table from the others.
    ASSERT_TRUE(platform::PropertyList::writeFile(
        lproj + "/Localizable.strings",
        QVariantMap{{"LOCAL200_Com_OK", "Okay"}, {"LOCAL200_Com_Cancel", "Stop"}, {"LOCAL0421", "Proxy user:"}}));
    // Has to happen before the controller is created, so that its texts are looked up in this
    // bundle.
    platform::Bundle::setMainBundlePath(bundle);

    auto ctrl = KXUpdatePasswordWinCtrl::initWindowCtrl();
    const QVariantMap content = ctrl->content();
    // The dialog's own key LOCAL0424 carries the text of the shared OK key, and LOCAL0425 that of
    // the shared Cancel key. LOCAL0421 is looked up under its own name.
    EXPECT_EQ(content.value("LOCAL0424").toString(), "Okay");
    EXPECT_EQ(content.value("LOCAL0425").toString(), "Stop");
    EXPECT_EQ(content.value("LOCAL0421").toString(), "Proxy user:");
    // These keys are not in the table written above, yet each must still give some text to show.
    for (const char *key : {"LOCAL0420", "LOCAL0422", "LOCAL0423"})
        EXPECT_FALSE(content.value(key).toString().isEmpty()) << key;
    EXPECT_EQ(ctrl->window()->objectName(), "PasswordDialog");

    // The setting holds for the whole process and the temporary folder is about to vanish, so
    // later tests must not find it still in place.
    platform::Bundle::setMainBundlePath(QString());
}
