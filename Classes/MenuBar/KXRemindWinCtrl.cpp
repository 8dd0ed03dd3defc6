/*
 * Shows the registration reminder and turns the user's choice into one of three codes. The
 * constructor builds the widgets first and then fills in their texts, so a controller is ready to
 * run once made. runModal() blocks until a button handler passes its code to the modal session,
 * and then hides the window. The static runModalWindow() wraps this in a local controller, whose
 * destructor deletes the window.
 */
#include "MenuBar/KXRemindWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// One text of the window: sourceKey is looked up in the bundle, with fallback as the default, and
// the result is stored under key. The two keys differ in the first row, where LOCAL0170 receives
// the text of LOCAL200_Com_Name2.
struct ContentText
{
    const char *key;
    const char *fallback;
    const char *sourceKey;
};

constexpr ContentText kContent[] = {
    {"LOCAL0170", "Vanto Menu", "LOCAL200_Com_Name2"},
    {"LOCAL0171", "Register your product to receive support and news about your printer or scanner.", "LOCAL0171"},
    {"LOCAL0172", "Register Now", "LOCAL0172"},
    {"LOCAL0173", "Later", "LOCAL0173"},
    {"LOCAL0174", "Do not remind me again", "LOCAL0174"},
};

} // namespace

KXRemindWinCtrl::KXRemindWinCtrl()
{
    loadWindow();
    awakeFromNib();
}

KXRemindWinCtrl::~KXRemindWinCtrl()
{
    delete m_window;
}

void KXRemindWinCtrl::loadWindow()
{
    // CustomizeWindowHint with only the title hint leaves out the default title bar buttons, so
    // the choice is meant to come from the two buttons.
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("RemindWin"));
    m_window->setMinimumWidth(400);
    m_titleLabel = new QLabel(m_window);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    m_checkBox = new QCheckBox(m_window);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_okButton = new QPushButton(m_window);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Without this, keyboard focus on the cancel button would make it the one that Enter presses.
    m_cancelButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_checkBox);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    layout->addLayout(buttons);

    // This class is not a QObject, so the window serves as context and the connections end with
    // it.
    QObject::connect(m_okButton, &QPushButton::clicked, m_window, [this] { ok(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
}

void KXRemindWinCtrl::awakeFromNib()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &text : kContent) {
        m_objectController.insert(QLatin1String(text.key),
                                  bundle.localizedString(QLatin1String(text.sourceKey), QLatin1String(text.fallback)));
    }
    const auto text = [this](const char *key) { return m_objectController.value(QLatin1String(key)).toString(); };
    m_window->setWindowTitle(text("LOCAL0170"));
    m_titleLabel->setText(text("LOCAL0170"));
    m_messageLabel->setText(text("LOCAL0171"));
    m_okButton->setText(text("LOCAL0172"));
    m_cancelButton->setText(text("LOCAL0173"));
    m_checkBox->setText(text("LOCAL0174"));
    // Sized after the texts are set and before centring, because both the size and the position
    // depend on them.
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        // On an available area of 1920 by 1040 at the origin, a 400 by 200 window gets its top
        // left corner at 760, 420. Without a screen the position is left to the window system.
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

int KXRemindWinCtrl::runModalWindow()
{
    KXRemindWinCtrl controller;
    return controller.runModal();
}

int KXRemindWinCtrl::runModal()
{
    m_okButton->setFocus();
    const int code = platform::ModalSession::runModalForWindow(m_window);
    // Repeats the hide of the button handlers for a run that ended without them.
    m_window->hide();
    // A code other than 0 or 2 counts as Later, so an unexpected end never registers or silences
    // the reminder.
    return code == Register || code == Never ? code : Later;
}

void KXRemindWinCtrl::ok()
{
    platform::ModalSession::stopModal(Register);
    m_window->hide();
}

void KXRemindWinCtrl::cancel()
{
    // The tick counts only here; ok() ignores it.
    platform::ModalSession::stopModal(m_checkBox->isChecked() ? Never : Later);
    m_window->hide();
}
