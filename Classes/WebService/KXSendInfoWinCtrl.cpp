/*
 * Builds a two-button question in code, runs it modally and turns the outcome into a stored yes or
 * no. The constructor creates the widgets and then fills them with localised texts; runModal()
 * blocks until ok() or cancel() stops the session with an answer code. Both write the answer to
 * the user defaults before stopping the session, and confirmSendInfo() reads the same default to
 * skip the dialog after an earlier yes.
 */
#include "WebService/KXSendInfoWinCtrl.h"

#include "Define/KXDefine.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Key, text shown when the string table has none, and the key whose text it carries.
struct ContentText
{
    const char *key;
    const char *fallback;
    const char *sourceKey;
};

// awakeFromNib() reads these keys back by name, so a key removed here leaves its label or button
// empty.
constexpr ContentText kContent[] = {
    {"LOCAL0063", "Vanto Menu", "LOCAL200_Com_Name2"},
    {"LOCAL0065",
     "To show this page, Vanto Menu sends the model of your printer or scanner, your region and your "
     "language to the web service of Morva. No other information is sent.",
     "LOCAL0065"},
    {"LOCAL0066", "Do you agree to send this information?", "LOCAL0066"},
    {"LOCAL0070", "Agree", "LOCAL0085"},
    {"LOCAL0071", "Do Not Agree", "LOCAL0086"},
};

QString text(const QVariantMap &content, const char *key)
{
    return content.value(QLatin1String(key)).toString();
}

} // namespace

KXSendInfoWinCtrl::KXSendInfoWinCtrl(int mode)
    : m_mode(mode)
{
    // The order matters: awakeFromNib() sets texts on widgets that loadWindow() has to create
    // first.
    loadWindow();
    awakeFromNib();
}

KXSendInfoWinCtrl::~KXSendInfoWinCtrl()
{
    // The labels, buttons and layouts belong to the window and go with it. If the window is
    // already gone the QPointer is null, and deleting null does nothing.
    delete m_window;
}

void KXSendInfoWinCtrl::loadWindow()
{
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("SendInfoWin"));
    m_window->setMinimumWidth(420);

    m_titleLabel = new QLabel(m_window);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    // Left: decline; right: agree, the default button.
    m_leftButton = new QPushButton(m_window);
    m_leftButton->setObjectName(QStringLiteral("leftButton"));
    // A focused auto-default button would take over Enter. With this off, Enter stays with the
    // agree button.
    m_leftButton->setAutoDefault(false);
    m_rightButton = new QPushButton(m_window);
    m_rightButton->setObjectName(QStringLiteral("rightButton"));
    m_rightButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_leftButton);
    buttons->addWidget(m_rightButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    QObject::connect(m_rightButton, &QPushButton::clicked, m_window, [this] { ok(); });
    QObject::connect(m_leftButton, &QPushButton::clicked, m_window, [this] { cancel(); });
    // Escape or the window's close button declines as well.
    QObject::connect(m_window, &QDialog::rejected, m_window, [this] {
        // After a button press m_answered is already true, so a rejection that arrives later
        // cannot overwrite a stored yes with a no.
        if (!m_answered)
            cancel();
    });
}

void KXSendInfoWinCtrl::awakeFromNib()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &entry : kContent) {
        m_objectCtrl.insert(QLatin1String(entry.key),
                            bundle.localizedString(QLatin1String(entry.sourceKey), QLatin1String(entry.fallback)));
    }
    m_window->setWindowTitle(text(m_objectCtrl, "LOCAL0063"));
    m_titleLabel->setText(text(m_objectCtrl, "LOCAL0066"));
    m_messageLabel->setText(text(m_objectCtrl, "LOCAL0065"));
    m_rightButton->setText(text(m_objectCtrl, "LOCAL0070"));
    m_leftButton->setText(text(m_objectCtrl, "LOCAL0071"));

    // Sized only once the texts are set, because the centring below needs the final frame.
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

int KXSendInfoWinCtrl::runModal()
{
    // Reset for each run; otherwise Escape in a second run would be taken as already answered and
    // would not stop the session.
    m_answered = false;
    m_rightButton->setFocus();
    const int code = platform::ModalSession::runModalForWindow(m_window);
    m_window->hide();
    // A session stopped from elsewhere with another code counts as declined, but no answer is
    // stored then.
    return code == Agreed ? Agreed : Declined;
}

int KXSendInfoWinCtrl::runModalWithSendInfoMode(int mode)
{
    KXSendInfoWinCtrl controller(mode);
    return controller.runModal();
}

bool KXSendInfoWinCtrl::confirmSendInfo(int mode)
{
    // Only a stored yes settles the question. After a refusal the default reads false, so the next
    // call runs the dialog again.
    if (platform::UserDefaults::standardUserDefaults().boolForKey(KXWebServiceSendInfoAgree))
        return true;
    return runModalWithSendInfoMode(mode) == Agreed;
}

void KXSendInfoWinCtrl::storeAnswer(bool agreed)
{
    m_answered = true;
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(KXWebServiceSendInfoAgree, agreed);
    defaults.synchronize();
}

void KXSendInfoWinCtrl::ok()
{
    storeAnswer(true);
    platform::ModalSession::stopModal(Agreed);
    m_window->hide();
}

void KXSendInfoWinCtrl::cancel()
{
    storeAnswer(false);
    platform::ModalSession::stopModal(Declined);
    m_window->hide();
}

QDialog *KXSendInfoWinCtrl::window() const
{
    return m_window;
}

QPushButton *KXSendInfoWinCtrl::leftButton() const
{
    return m_leftButton;
}

QPushButton *KXSendInfoWinCtrl::rightButton() const
{
    return m_rightButton;
}
