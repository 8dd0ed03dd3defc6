// The password and login settings dialogs, driven as a user does.

#include "KuB/KXKuBManager.h"
#include "KuB/KXKuBPreferenceWinCtrl.h"
#include "KuB/KXPasswordWinCtrl.h"
#include "Tests/KuB/KuBFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// Checks the button's state directly first, then runs the dialog twice, once accepted and once
// cancelled.
TEST_F(KuBFixture, PasswordDialogOffersOKOnlyWithBothFieldsAndNeverShowsThePassword)
{
    KXPasswordWinCtrl dialog;
    dialog.setUserId("dave");
    dialog.setPassword("pw");
    auto *ok = dialog.window()->findChild<QPushButton *>("ok");
    auto *password = dialog.window()->findChild<QLineEdit *>("password");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ok->isEnabled());
    password->clear();
    EXPECT_FALSE(ok->isEnabled());
    // The script must exist before runModal(), which blocks until a step closes the dialog.
    ModalScript modals({[](QWidget *window) {
        window->findChild<QLineEdit *>("password")->setText("typed");
        window->findChild<QCheckBox *>("regist")->setChecked(true);
        window->findChild<QPushButton *>("ok")->click();
    }});
    EXPECT_EQ(dialog.runModal(), KXPasswordWinCtrl::OK);
    EXPECT_EQ(dialog.password(), "typed");
    EXPECT_TRUE(dialog.regist());
    // The first script is still polling here with no steps left. It skips the window it served
    // last, so only this one acts on the dialog when it is shown again.
    ModalScript cancelled({clickButton("cancel")});
    EXPECT_EQ(dialog.runModal(), KXPasswordWinCtrl::Cancel);
}

// Each case stores a login, lets a script work the dialog, then reads back what the manager
// remembers.
TEST_F(KuBFixture, LoginSettingsStoreOrClearTheRememberedLogin)
{
    const struct
    {
        const char *name;
        QString storedUser;
        bool keep;
        QString typedUser, typedPassword;
        QString user, password;
    } cases[] = {
        {"keep a new login", "", true, "erin", "pw1", "erin", "pw1"},
        {"box off clears", "erin", false, "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting state of each case, so neither depends on the one before; an empty
        // user clears the login.
        remember(c.storedUser, c.storedUser.isEmpty() ? QString() : "old");
        // Filled in by the step while the dialog is up and compared after it closes. They are
        // declared before the script because the step holds references to them.
        bool shownChecked = false;
        QString shownUser;
        ModalScript modals({[&](QWidget *window) {
            auto *box = window->findChild<QCheckBox *>("isRegistKuBInfo");
            shownChecked = box->isChecked();
            shownUser = window->findChild<QLineEdit *>("userId")->text();
            box->setChecked(c.keep);
            if (c.keep) {
                auto *ok = window->findChild<QPushButton *>("ok");
                // The keep case starts with nothing stored, so both fields are still empty when
                // the box is ticked.
                EXPECT_FALSE(ok->isEnabled()) << "keeping needs both fields";
                window->findChild<QLineEdit *>("userId")->setText(c.typedUser);
                window->findChild<QLineEdit *>("password")->setText(c.typedPassword);
            }
            window->findChild<QPushButton *>("ok")->click();
        }});
        EXPECT_EQ(KXKuBPreferenceWinCtrl::showPreferenceDialog(), KXKuBPreferenceWinCtrl::OK);
        EXPECT_EQ(shownChecked, !c.storedUser.isEmpty());
        EXPECT_EQ(shownUser, c.storedUser);
        QString user, password;
        // Read from the manager, not the dialog, to show that OK really stored or cleared the
        // login.
        KXKuBManager::defaultManager()->getUserId(&user, &password, nullptr, nullptr);
        EXPECT_EQ(user, c.user);
        EXPECT_EQ(password, c.password);
    }
}
