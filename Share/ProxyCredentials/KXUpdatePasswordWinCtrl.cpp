/*
 * Builds and runs a modal login dialog with a user name, a password and a box for remembering
 * them. The constructor creates the widgets in loadWindow and then fills in texts and length
 * limits in windowDidLoad, which needs those widgets. Showing the dialog resets the fields, blocks
 * in the modal session and hides the window. The buttons end that session through ok and cancel,
 * whose codes become the result. The widgets outlive the call, so the entered text can be read
 * until the controller is destroyed.
 */
#include "Share/ProxyCredentials/KXUpdatePasswordWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// These numbers are also what the caller of the dialog receives, so OK tests as false in a plain
// condition.
constexpr int kOKCode = 0;
constexpr int kCancelCode = 1;

// Key, text shown when the string table has none, and the key whose text it carries.
struct ContentText
{
    const char *key;
    const char *fallback;
    const char *sourceKey;
};

// The first four rows look up their own key, the button rows another one: content() holds the
// translation of "LOCAL200_Com_OK" under "LOCAL0424". windowDidLoad reads the texts back by key,
// so removing a row leaves its widget blank.
constexpr ContentText kContent[] = {
    {"LOCAL0420", "The proxy server requires a user name and password.", "LOCAL0420"},
    {"LOCAL0421", "User Name:", "LOCAL0421"},
    {"LOCAL0422", "Password:", "LOCAL0422"},
    {"LOCAL0423", "Remember this password", "LOCAL0423"},
    {"LOCAL0424", "OK", "LOCAL200_Com_OK"},
    {"LOCAL0425", "Cancel", "LOCAL200_Com_Cancel"},
};

} // namespace

std::unique_ptr<KXUpdatePasswordWinCtrl> KXUpdatePasswordWinCtrl::initWindowCtrl()
{
    return std::make_unique<KXUpdatePasswordWinCtrl>(0, 0);
}

KXUpdatePasswordWinCtrl::KXUpdatePasswordWinCtrl(int userMaxLength, int passwordMaxLength)
    : m_userMaxLength(userMaxLength), m_passwordMaxLength(passwordMaxLength)
{
    loadWindow();
    windowDidLoad();
}

KXUpdatePasswordWinCtrl::~KXUpdatePasswordWinCtrl()
{
    // The window has no Qt parent, so it must be deleted here; its child widgets and layouts go
    // with it. If it has already gone, the QPointer is null and delete does nothing.
    delete m_window;
}

void KXUpdatePasswordWinCtrl::loadWindow()
{
    // CustomizeWindowHint drops the default title bar controls, so only a title is asked for and
    // no close button.
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("PasswordDialog"));
    m_window->setMinimumWidth(380);

    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    m_userLabel = new QLabel(m_window);
    m_passwordLabel = new QLabel(m_window);
    m_userText = new QLineEdit(m_window);
    m_userText->setObjectName(QStringLiteral("userText"));
    m_passwordText = new QLineEdit(m_window);
    m_passwordText->setObjectName(QStringLiteral("passwordText"));
    m_passwordText->setEchoMode(QLineEdit::Password);
    m_savePasswordCheck = new QCheckBox(m_window);
    m_savePasswordCheck->setObjectName(QStringLiteral("savePasswordCheck"));
    m_okButton = new QPushButton(m_window);
    // Enter in a text field then presses OK.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(m_window);

    auto *fields = new QFormLayout;
    fields->addRow(m_userLabel, m_userText);
    fields->addRow(m_passwordLabel, m_passwordText);
    // The empty label keeps the box in the input column.
    fields->addRow(QString(), m_savePasswordCheck);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_messageLabel);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The window is the context object, so these connections end with it and cannot call into a
    // controller that has deleted it.
    QObject::connect(m_okButton, &QPushButton::clicked, m_window, [this] { ok(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
}

void KXUpdatePasswordWinCtrl::windowDidLoad()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &text : kContent) {
        m_objectCtrl.insert(QLatin1String(text.key),
                            bundle.localizedString(QLatin1String(text.sourceKey), QLatin1String(text.fallback)));
    }
    m_messageLabel->setText(m_objectCtrl.value(QStringLiteral("LOCAL0420")).toString());
    m_userLabel->setText(m_objectCtrl.value(QStringLiteral("LOCAL0421")).toString());
    m_passwordLabel->setText(m_objectCtrl.value(QStringLiteral("LOCAL0422")).toString());
    m_savePasswordCheck->setText(m_objectCtrl.value(QStringLiteral("LOCAL0423")).toString());
    m_okButton->setText(m_objectCtrl.value(QStringLiteral("LOCAL0424")).toString());
    m_cancelButton->setText(m_objectCtrl.value(QStringLiteral("LOCAL0425")).toString());

    // textEdited reports the user's edits but not setText, so the rollback in controlTextDidChange
    // does not trigger itself. The handler must stay unattached for a limit of 0, which would
    // refuse any non-empty text.
    if (m_userMaxLength > 0)
        QObject::connect(m_userText, &QLineEdit::textEdited, m_window, [this] { controlTextDidChange(m_userText); });
    if (m_passwordMaxLength > 0)
        QObject::connect(m_passwordText, &QLineEdit::textEdited, m_window,
                         [this] { controlTextDidChange(m_passwordText); });
}

// Refuses an edit that exceeds the limit by restoring the last accepted text. With a limit of 8
// and "abcdefgh" accepted, a ninth letter gives size 9 and the field returns to "abcdefgh". An
// overlong paste is refused whole, not shortened.
void KXUpdatePasswordWinCtrl::controlTextDidChange(QLineEdit *field)
{
    const bool isUser = field == m_userText;
    const int limit = isUser ? m_userMaxLength : m_passwordMaxLength;
    QString &accepted = isUser ? m_preUserTextValue : m_prePasswordTextValue;
    if (field->text().size() > limit)
        field->setText(accepted);
    else
        accepted = field->text();
}

void KXUpdatePasswordWinCtrl::centerWindow()
{
    // The size must be settled first, since the centre is worked out from it.
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        // The frame includes the title bar, and move() places the frame's corner, so the two
        // agree. Without a screen the window stays where it is.
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

int KXUpdatePasswordWinCtrl::showPasswordDialogWithUserName(const QString &userName, const QString &passWord)
{
    centerWindow();
    const bool prefill = !userName.isNull() && !passWord.isNull();
    // Both fields are set on each run, which clears what an earlier run left behind.
    m_userText->setText(prefill ? userName : QString());
    m_passwordText->setText(prefill ? passWord : QString());
    m_savePasswordCheck->setChecked(prefill);
    m_userText->setFocus();
    // Closing the window any other way than OK counts as Cancel.
    const int code = platform::ModalSession::runModalForWindow(m_window);
    m_window->hide();
    return code == kOKCode ? kOKCode : kCancelCode;
}

// Does not check the fields: OK with a blank user name still returns 0, and judging the text is
// left to the caller.
void KXUpdatePasswordWinCtrl::ok()
{
    platform::ModalSession::stopModal(kOKCode);
}

// The typed text stays in the fields, so the caller must look at the result before reading them.
void KXUpdatePasswordWinCtrl::cancel()
{
    platform::ModalSession::stopModal(kCancelCode);
}
