#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

// The photo service's password dialog "PasswordWin": user ID, password (never shown), remember
// box, OK only while both are filled in, Cancel, and the forgotten-password page.
class KXPasswordWinCtrl
{
public:
    static constexpr int OK = 0;
    static constexpr int Cancel = 1;

    KXPasswordWinCtrl();
    ~KXPasswordWinCtrl();
    KXPasswordWinCtrl(const KXPasswordWinCtrl &) = delete;
    KXPasswordWinCtrl &operator=(const KXPasswordWinCtrl &) = delete;

    // YES when user ID and password are both non-empty.
    static bool canOK(const QString &userId, const QString &password);

    void setUserId(const QString &userId);
    void setPassword(const QString &password);
    void setRegist(bool regist);
    QString userId() const;
    QString password() const;
    bool regist() const;

    // Runs the dialog application-modal: OK or Cancel.
    int runModal();
    void ok();
    void cancel();
    void forgetPassword();

    QDialog *window() const { return m_window.get(); }

private:
    void loadWindow();
    void updateOK();

    std::unique_ptr<QDialog> m_window;
    QPointer<QLineEdit> m_userIdField;
    QPointer<QLineEdit> m_passwordTextField;
    QPointer<QCheckBox> m_registBox;
    QPointer<QPushButton> m_okButton;
};
