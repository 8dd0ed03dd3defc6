/*
 * Asks for the photo service's user ID and password in a modal window and stores nothing itself.
 * The caller presets the values through the setters, calls runModal(), and on OK reads them back
 * through the getters, so the object has to live until then. Text changes run updateOK(), which
 * enables OK only while both fields are filled. ok() and cancel() end the modal session, and the
 * code they pass becomes the result of runModal().
 */
#include "KuB/KXPasswordWinCtrl.h"

#include "KuB/KXKuBManager.h"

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

// Names the label after its string key, which unlike the shown text does not change with the
// language. Word wrap lets long texts fit the dialog's width.
QLabel *text(const char *key, QWidget *parent)
{
    auto *label = new QLabel(localized(key), parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    return label;
}

} // namespace

KXPasswordWinCtrl::KXPasswordWinCtrl()
{
    loadWindow();
}

KXPasswordWinCtrl::~KXPasswordWinCtrl() = default;

// The remember box has no say here: ("anna", "pw") passes with the box on or off, and ("anna", "")
// fails either way.
bool KXPasswordWinCtrl::canOK(const QString &userId, const QString &password)
{
    return !userId.isEmpty() && !password.isEmpty();
}

// The widgets belong to the dialog through their parent. The QPointer members only refer to them
// and turn null when they are deleted.
void KXPasswordWinCtrl::loadWindow()
{
    m_window = std::make_unique<QDialog>();
    m_window->setObjectName(QStringLiteral("PasswordWin"));
    m_window->setWindowTitle(localized("LOCAL0107"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(text("LOCAL0107", m_window.get()));
    layout->addWidget(text("LOCAL0117", m_window.get()));
    auto *form = new QFormLayout;
    m_userIdField = new QLineEdit(m_window.get());
    m_userIdField->setObjectName(QStringLiteral("userId"));
    m_passwordTextField = new QLineEdit(m_window.get());
    m_passwordTextField->setObjectName(QStringLiteral("password"));
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    form->addRow(text("LOCAL0108", m_window.get()), m_userIdField);
    form->addRow(text("LOCAL0109", m_window.get()), m_passwordTextField);
    layout->addLayout(form);
    m_registBox = new QCheckBox(localized("LOCAL0110"), m_window.get());
    m_registBox->setObjectName(QStringLiteral("regist"));
    layout->addWidget(m_registBox);
    layout->addWidget(text("LOCAL0111", m_window.get()));
    auto *forget = new QPushButton(localized("LOCAL0114"), m_window.get());
    forget->setObjectName(QStringLiteral("forgetPassword"));
    // Without this, Enter would open the forgotten-password page while this button has the focus,
    // instead of pressing OK.
    forget->setAutoDefault(false);
    forget->setFlat(true);
    layout->addWidget(forget, 0, Qt::AlignLeft);
    layout->addWidget(text("LOCAL0115", m_window.get()));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancelButton = new QPushButton(localized("LOCAL200_Com_Cancel"), m_window.get());
    cancelButton->setObjectName(QStringLiteral("cancel"));
    cancelButton->setAutoDefault(false);
    m_okButton = new QPushButton(localized("LOCAL200_Com_OK"), m_window.get());
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_okButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);

    // Only the two text fields are watched, since the remember box does not affect OK.
    QObject::connect(m_userIdField, &QLineEdit::textChanged, m_window.get(), [this] { updateOK(); });
    QObject::connect(m_passwordTextField, &QLineEdit::textChanged, m_window.get(), [this] { updateOK(); });
    QObject::connect(m_okButton, &QPushButton::clicked, m_window.get(), [this] { ok(); });
    QObject::connect(cancelButton, &QPushButton::clicked, m_window.get(), [this] { cancel(); });
    QObject::connect(forget, &QPushButton::clicked, m_window.get(), [this] { forgetPassword(); });
    m_window->setMinimumWidth(420);
    // textChanged has not fired yet, so this call is what disables OK while both fields are still
    // empty.
    updateOK();
}

void KXPasswordWinCtrl::updateOK()
{
    m_okButton->setEnabled(canOK(userId(), password()));
}

// A changed text fires textChanged, so the two text setters also refresh the OK button and the
// caller needs no further call.
void KXPasswordWinCtrl::setUserId(const QString &userId) { m_userIdField->setText(userId); }
void KXPasswordWinCtrl::setPassword(const QString &password) { m_passwordTextField->setText(password); }
void KXPasswordWinCtrl::setRegist(bool regist) { m_registBox->setChecked(regist); }
QString KXPasswordWinCtrl::userId() const { return m_userIdField->text(); }
QString KXPasswordWinCtrl::password() const { return m_passwordTextField->text(); }
bool KXPasswordWinCtrl::regist() const { return m_registBox->isChecked(); }

int KXPasswordWinCtrl::runModal()
{
    m_window->adjustSize();
    const int code = platform::ModalSession::runModalForWindow(m_window.get());
    // Hiding the window leaves the field texts in place, which is what lets the caller read them
    // after the return.
    m_window->hide();
    // The result is narrowed to two values: 0 stays OK, and other codes become Cancel.
    return code == OK ? OK : Cancel;
}

// Tests the texts again because the method can be called without the button. With a field empty
// the call has no effect and the dialog keeps running.
void KXPasswordWinCtrl::ok()
{
    if (canOK(userId(), password()))
        platform::ModalSession::stopModal(OK);
}

void KXPasswordWinCtrl::cancel()
{
    platform::ModalSession::stopModal(Cancel);
}

// The modal session is not stopped here, so the password dialog is still waiting for its answer
// after the page has been requested.
void KXPasswordWinCtrl::forgetPassword()
{
    KXKuBManager::defaultManager()->showForgetPasswordPage();
}
