/*
 * Builds and runs the settings window for the photo service's remembered login. The constructor
 * creates the widgets and their connections, initialSetting() copies the stored login from the
 * manager into them, and runModal() blocks until ok() or cancel() stops the modal session with its
 * code. Edits lead back to update(), which keeps the fields and the OK button in step with the
 * box. Storing happens inside ok(), before the session stops, so a caller of
 * showPreferenceDialog() gets just the code and has nothing left to save.
 */
#include "KuB/KXKuBPreferenceWinCtrl.h"

#include "KuB/KXKuBManager.h"

#include "Outside/WXL/WXLApi.h"
#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

// The string key doubles as the object name, so a label can be found by its key in whatever
// language it is shown. The parent owns the label.
QLabel *text(const char *key, QWidget *parent)
{
    auto *label = new QLabel(localized(key), parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    return label;
}

} // namespace

KXKuBPreferenceWinCtrl::KXKuBPreferenceWinCtrl()
{
    loadWindow();
}

KXKuBPreferenceWinCtrl::~KXKuBPreferenceWinCtrl() = default;

// With the box off the texts don't matter: ("", "", false) passes, ("anna", "", true) does not.
// Nothing is trimmed, so a single space counts as filled in.
bool KXKuBPreferenceWinCtrl::canOK(const QString &userId, const QString &password, bool isRegistKuBInfo)
{
    return !isRegistKuBInfo || (!userId.isEmpty() && !password.isEmpty());
}

// initialSetting() has to come before runModal(), or the window would open with the box off and
// empty fields whatever is stored.
int KXKuBPreferenceWinCtrl::showPreferenceDialog()
{
    KXKuBPreferenceWinCtrl dialog;
    dialog.initialSetting();
    return dialog.runModal();
}

void KXKuBPreferenceWinCtrl::loadWindow()
{
    m_window = std::make_unique<QDialog>();
    m_window->setObjectName(QStringLiteral("KuBPreferenceWin"));
    m_window->setWindowTitle(localized("LOCAL0057"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(text("LOCAL0057", m_window.get()));
    layout->addWidget(text("LOCAL0058", m_window.get()));
    m_registBox = new QCheckBox(localized("LOCAL0034"), m_window.get());
    m_registBox->setObjectName(QStringLiteral("isRegistKuBInfo"));
    layout->addWidget(m_registBox);
    auto *form = new QFormLayout;
    m_userIdField = new QLineEdit(m_window.get());
    m_userIdField->setObjectName(QStringLiteral("userId"));
    m_passwordTextField = new QLineEdit(m_window.get());
    m_passwordTextField->setObjectName(QStringLiteral("password"));
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    form->addRow(text("LOCAL0035", m_window.get()), m_userIdField);
    form->addRow(text("LOCAL0036", m_window.get()), m_passwordTextField);
    layout->addLayout(form);
    layout->addWidget(text("LOCAL0059", m_window.get()));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancelButton = new QPushButton(localized("LOCAL200_Com_Cancel"), m_window.get());
    cancelButton->setObjectName(QStringLiteral("cancel"));
    // Push buttons in a QDialog are auto-default, so Enter would press Cancel while it has the
    // focus. Switched off, Enter stays with OK.
    cancelButton->setAutoDefault(false);
    m_okButton = new QPushButton(localized("LOCAL200_Com_OK"), m_window.get());
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_okButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);

    // The lambdas hold this, so the object must stay where it is while the window lives. With the
    // window as context the connections end together with it.
    for (QLineEdit *field : {m_userIdField.data(), m_passwordTextField.data()})
        QObject::connect(field, &QLineEdit::textChanged, m_window.get(), [this] { update(); });
    QObject::connect(m_registBox, &QCheckBox::toggled, m_window.get(), [this] { update(); });
    QObject::connect(m_okButton, &QPushButton::clicked, m_window.get(), [this] { ok(); });
    QObject::connect(cancelButton, &QPushButton::clicked, m_window.get(), [this] { cancel(); });
    m_window->setMinimumWidth(420);
    // No signal has fired yet, so the first state is set by hand: box off, fields disabled, OK
    // enabled.
    update();
}

// Switching the box off disables the fields but leaves their text, so switching it on again brings
// the typed login back.
void KXKuBPreferenceWinCtrl::update()
{
    const bool keep = isRegistKuBInfo();
    m_userIdField->setEnabled(keep);
    m_passwordTextField->setEnabled(keep);
    m_okButton->setEnabled(canOK(userId(), password(), keep));
}

QString KXKuBPreferenceWinCtrl::userId() const { return m_userIdField->text(); }
QString KXKuBPreferenceWinCtrl::password() const { return m_passwordTextField->text(); }
bool KXKuBPreferenceWinCtrl::isRegistKuBInfo() const { return m_registBox->isChecked(); }

void KXKuBPreferenceWinCtrl::initialSetting()
{
    QString userId, password;
    // Preset to false, so that without a remembered login the code below clears both texts.
    bool access = false;
    KXKuBManager::defaultManager()->getUserId(&userId, &password, &access, nullptr);
    m_registBox->setChecked(KXKuBManager::isRegistKuBInfoWithAccessFlag(access, userId, password));
    if (!access) {
        userId.clear();
        password.clear();
    }
    m_userIdField->setText(userId);
    m_passwordTextField->setText(password);
    // setChecked() and setText() signal only real changes, and the box is set while the fields are
    // still empty. This last call settles the state from the final values.
    update();
}

// With the box off, empty strings are passed instead of the field texts, which may still hold a
// login in the disabled fields.
void KXKuBPreferenceWinCtrl::savePreferences() const
{
    if (isRegistKuBInfo())
        KXKuBManager::defaultManager()->updateKuBLoginFileUserId(userId(), password(), WXLApiInterface::SaveKeep);
    else
        KXKuBManager::defaultManager()->updateKuBLoginFileUserId(QString(), QString(), WXLApiInterface::SaveClear);
}

int KXKuBPreferenceWinCtrl::runModal()
{
    m_window->adjustSize();
    const int code = platform::ModalSession::runModalForWindow(m_window.get());
    m_window->hide();
    // Codes other than OK, which is 0, are reported as Cancel.
    return code == OK ? OK : Cancel;
}

void KXKuBPreferenceWinCtrl::ok()
{
    // ok() is public and can be called without the button, so the rule is tested again. On failure
    // the window stays open and nothing is stored.
    if (!canOK(userId(), password(), isRegistKuBInfo()))
        return;
    savePreferences();
    platform::ModalSession::stopModal(OK);
}

void KXKuBPreferenceWinCtrl::cancel()
{
    platform::ModalSession::stopModal(Cancel);
}
