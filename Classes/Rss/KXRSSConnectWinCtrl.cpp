/*
 * Runs a manual news download behind a modal dialog with a progress bar and a Cancel button. The
 * controller hands itself to the news manager and enters the modal loop, which the finish callback
 * stops; cancelling asks the manager to stop but does not end the loop itself. One flag is true
 * while the show call runs, another once the download has ended.
 */
#include "Rss/KXRSSConnectWinCtrl.h"

#include "Rss/KXRSSManager.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/URLError.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

} // namespace

KXRSSConnectWinCtrl::KXRSSConnectWinCtrl()
    : m_window(new QDialog)
{
    m_window->setObjectName(QStringLiteral("RSSConnectingWin"));
    m_window->setWindowTitle(localized("LOCAL200_Com_Name2"));
    auto *message = new QLabel(localized("LOCAL0341"), m_window);
    auto *progress = new QProgressBar(m_window);
    // A minimum and maximum of 0 make the bar show a busy state without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    m_cancelButton = new QPushButton(localized("LOCAL200_Com_Cancel"), m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
    // Closing the dialog is a Cancel.
    QObject::connect(m_window, &QDialog::rejected, m_window, [this] {
        // Closing the dialog after the download has ended must not cancel it or remove the save
        // folder.
        if (m_running && !m_finished)
            cancel();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(message);
    layout->addWidget(progress);
    layout->addLayout(buttons);
    m_window->setMinimumWidth(320);
}

KXRSSConnectWinCtrl::~KXRSSConnectWinCtrl()
{
    delete m_window;
}

void KXRSSConnectWinCtrl::showRSSConnectDialog()
{
    // Set before the download starts, because the finish callback consults it and may arrive
    // before manualDownload returns.
    m_running = true;
    KXRSSManager::sharedManager()->manualDownload(this);
    // The run may already be over (news off): then there is nothing to wait for.
    if (!m_finished)
        platform::ModalSession::runModalForWindow(m_window);
    m_running = false;
    if (m_window)
        m_window->hide();
}

void KXRSSConnectWinCtrl::rssDownloadDidFinish()
{
    const platform::Error error = KXRSSManager::sharedManager()->error();
    // Error codes are unique only within their domain, so both are compared.
    if (error.domain() == platform::URLErrorDomain && error.code() == platform::URLError::UserCancelledAuthentication)
        m_authorizaitonError = true;
    m_finished = true;
    // Stops the loop only when this dialog is the one being run, leaving another modal window
    // alone.
    if (m_running && platform::ModalSession::modalWindow() == m_window)
        platform::ModalSession::stopModal(0);
}

void KXRSSConnectWinCtrl::cancel()
{
    m_isCancel = true;
    // The stop request goes out before the save folder is removed.
    KXRSSManager::sharedManager()->cancelDownload();
    KXRSSManager::removeRSSSaveFolder();
}
