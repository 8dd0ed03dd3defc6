/*
 * Announces that the photo organiser is missing and, on OK, starts the Updater. shareController()
 * makes the single announcement on demand; openWindow() shows it without blocking. Either button,
 * or closing the dialog, leads through closeWindow() to windowWillClose(), which gives up the
 * shared pointer and schedules deletion. OK then needs the user's consent before launching, while
 * declining at either point registers a null launch option. An announcement is thus used once, and
 * the next request builds a new one.
 */
#include "MenuBar/KXUpdateInfoWinCtrl.h"

#include "Define/KXDefine.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Updater/KXUpdaterManager.h"
#include "WebService/KXSendInfoWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kConsentMode = 8;

struct ContentText
{
    const char *key;
    const char *fallback;
};

constexpr ContentText kOwnTexts[] = {
    {"LOCAL200_Com_Name2", "Vanto Menu"},
    {"LOCAL200_Com_OK", "OK"},
    {"LOCAL200_Com_Cancel", "Cancel"},
};

// The current announcement, or null when none is open for use; it is cleared at closing, before
// the object itself is deleted.
KXUpdateInfoWinCtrl *s_shared = nullptr;

} // namespace

KXUpdateInfoWinCtrl *KXUpdateInfoWinCtrl::shareController()
{
    if (!s_shared)
        s_shared = new KXUpdateInfoWinCtrl;
    return s_shared;
}

KXUpdateInfoWinCtrl *KXUpdateInfoWinCtrl::existingController()
{
    // Unlike shareController(), never creates one, so the result may be null.
    return s_shared;
}

KXUpdateInfoWinCtrl::KXUpdateInfoWinCtrl()
{
    loadWindow();
    awakeFromNib();
}

KXUpdateInfoWinCtrl::~KXUpdateInfoWinCtrl()
{
    // A newer announcement may already be shared when this one is deleted, and its pointer must
    // then be left alone.
    if (s_shared == this)
        s_shared = nullptr;
    delete m_window;
}

void KXUpdateInfoWinCtrl::loadWindow()
{
    m_window = new QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setObjectName(QStringLiteral("UpdateInfoWin"));
    m_window->setMinimumWidth(420);
    m_titleLabel = new QLabel(m_window);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_messageLabel = new QLabel(m_window);
    m_messageLabel->setWordWrap(true);
    m_okButton = new QPushButton(m_window);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    layout->addLayout(buttons);

    QObject::connect(m_okButton, &QPushButton::clicked, this, [this] { ok(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // Escape or the close box: the announcement is declined.
    QObject::connect(m_window, &QDialog::rejected, this, [this] {
        // closeWindow() sets the flag, so a rejection that arrives during closing does not run
        // cancel() a second time.
        if (!m_closing)
            cancel();
    });
}

void KXUpdateInfoWinCtrl::awakeFromNib()
{
    // The texts must be in place before adjustSize(), which measures them, and the size must be
    // final before the window is centred.
    localize();
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void KXUpdateInfoWinCtrl::localize()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &text : kOwnTexts) {
        m_localizeObjectCtrl.insert(QLatin1String(text.key),
                                    bundle.localizedString(QLatin1String(text.key), QLatin1String(text.fallback)));
    }
    // Two lines: what is missing, then what OK does.
    const QString first = bundle.localizedString(QStringLiteral("LOCAL200902"),
                                                 QStringLiteral("The photo organiser is not installed."));
    const QString second = bundle.localizedString(
        QStringLiteral("LOCAL200901"), QStringLiteral("Click OK to download and install it with the Vanto Menu Updater."));
    // The joined text is stored under the key of its second line, so the LOCAL200901 entry holds
    // both lines: the missing organiser, a line break, then the instruction to click OK.
    m_localizeObjectCtrl.insert(QStringLiteral("LOCAL200901"), first + QLatin1Char('\n') + second);

    const auto text = [this](const char *key) { return m_localizeObjectCtrl.value(QLatin1String(key)).toString(); };
    m_window->setWindowTitle(text("LOCAL200_Com_Name2"));
    m_titleLabel->setText(text("LOCAL200_Com_Name2"));
    m_messageLabel->setText(text("LOCAL200901"));
    m_okButton->setText(text("LOCAL200_Com_OK"));
    m_cancelButton->setText(text("LOCAL200_Com_Cancel"));
}

void KXUpdateInfoWinCtrl::openWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void KXUpdateInfoWinCtrl::closeWindow()
{
    // Set before hide(), so that the rejected handler is already blocked.
    m_closing = true;
    m_window->hide();
    windowWillClose();
}

void KXUpdateInfoWinCtrl::ok()
{
    // Deletion is pending from here on, so the rest of the method uses no members. It is deferred,
    // which lets this handler finish first.
    closeWindow();
    // The consent window is run only if agreement is not yet stored. An answer other than Declined
    // goes on to the Updater.
    if (!platform::UserDefaults::standardUserDefaults().boolForKey(KXWebServiceSendInfoAgree)
        && KXSendInfoWinCtrl::runModalWithSendInfoMode(kConsentMode) == KXSendInfoWinCtrl::Declined) {
        // Without consent nothing will be installed now, so the launch option is replaced by a
        // null one, as in cancel().
        KXMainAppDataManager::shareManager()->registerLaunchOption(QString());
        return;
    }
    KXUpdaterManager::launch();
}

void KXUpdateInfoWinCtrl::cancel()
{
    KXMainAppDataManager::shareManager()->registerLaunchOption(QString());
    closeWindow();
}

void KXUpdateInfoWinCtrl::windowWillClose()
{
    // The next install() makes a new announcement; this one goes once its handler has returned.
    if (s_shared == this)
        s_shared = nullptr;
    // A direct delete would destroy the button whose clicked signal is still being handled.
    deleteLater();
}
