#pragma once

#include <QPointer>
#include <QVariantMap>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;

// The consent dialog "SendInfoWin": may VantoMenu send the user's device, region and language to
// the maker's web services? The answer is stored at once as "WebServiceSendInfoAgree". The caller
// runs it with runModal() and releases it; the controller owns its window.
class KXSendInfoWinCtrl
{
public:
    // Modal answers.
    static constexpr int Agreed = 0;
    static constexpr int Declined = 1;

    // mode: what the caller asks for (1, 5, 6 or 8); it does not change the dialog.
    explicit KXSendInfoWinCtrl(int mode);
    ~KXSendInfoWinCtrl();
    KXSendInfoWinCtrl(const KXSendInfoWinCtrl &) = delete;
    KXSendInfoWinCtrl &operator=(const KXSendInfoWinCtrl &) = delete;

    // Runs the dialog application-modal: Agreed only for OK; any other end declines.
    int runModal();
    // The dialog of the mode, run once: Agreed or Declined.
    static int runModalWithSendInfoMode(int mode);
    // The consent step of a page: true at once when "WebServiceSendInfoAgree" is YES, else the
    // dialog is run and true only when the user agreed.
    static bool confirmSendInfo(int mode);

    void ok();
    void cancel();

    int mode() const { return m_mode; }
    QDialog *window() const;
    QPushButton *leftButton() const;
    QPushButton *rightButton() const;
    // The localised texts by key, as the window shows them.
    QVariantMap content() const { return m_objectCtrl; }

private:
    void loadWindow();
    void awakeFromNib();
    void storeAnswer(bool agreed);

    const int m_mode;
    QPointer<QDialog> m_window;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_messageLabel;
    QPointer<QPushButton> m_leftButton;
    QPointer<QPushButton> m_rightButton;
    QVariantMap m_objectCtrl;
    bool m_answered = false;
};
