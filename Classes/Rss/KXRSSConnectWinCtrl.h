#pragma once

#include "Rss/KXRSSManagerDelegate.h"

#include <QPointer>

class QDialog;
class QPushButton;

// The connecting dialog: runs a manual news run modally while the news window opens, with a
// Cancel button. Made per open and run once.
class KXRSSConnectWinCtrl : public KXRSSManagerDelegate
{
public:
    KXRSSConnectWinCtrl();
    ~KXRSSConnectWinCtrl();
    KXRSSConnectWinCtrl(const KXRSSConnectWinCtrl &) = delete;
    KXRSSConnectWinCtrl &operator=(const KXRSSConnectWinCtrl &) = delete;

    // Returns once the run has ended or was cancelled.
    void showRSSConnectDialog();
    // Stops the run and deletes the news cache.
    void cancel();
    void rssDownloadDidFinish() override;

    bool isCancel() const { return m_isCancel; }
    bool authorizaitonError() const { return m_authorizaitonError; }
    QDialog *window() const { return m_window; }

private:
    QPointer<QDialog> m_window;
    QPointer<QPushButton> m_cancelButton;
    bool m_isCancel = false;
    bool m_authorizaitonError = false;
    bool m_finished = false;
    bool m_running = false;
};
