#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal dialog "PasswordDialog" that asks for a proxy user name and password. The password
// field never shows its text. Afterwards the caller reads userText(), passwordText() and
// savePasswordCheck() and releases the controller, which owns the window.
class KXUpdatePasswordWinCtrl
{
public:
    // The dialog with no length limits.
    static std::unique_ptr<KXUpdatePasswordWinCtrl> initWindowCtrl();
    // Limits in characters; 0 leaves a field unlimited.
    KXUpdatePasswordWinCtrl(int userMaxLength, int passwordMaxLength);
    ~KXUpdatePasswordWinCtrl();
    KXUpdatePasswordWinCtrl(const KXUpdatePasswordWinCtrl &) = delete;
    KXUpdatePasswordWinCtrl &operator=(const KXUpdatePasswordWinCtrl &) = delete;

    // Prefilled (and the box ticked) only when both values are given; 0 for OK, 1 for Cancel.
    int showPasswordDialogWithUserName(const QString &userName, const QString &passWord);
    void ok();
    void cancel();

    QLineEdit *userText() const { return m_userText; }
    QLineEdit *passwordText() const { return m_passwordText; }
    QCheckBox *savePasswordCheck() const { return m_savePasswordCheck; }
    QDialog *window() const { return m_window; }
    // The localised texts by key, as the window shows them.
    QVariantMap content() const { return m_objectCtrl; }

private:
    void loadWindow();
    void windowDidLoad();
    void controlTextDidChange(QLineEdit *field);
    void centerWindow();

    QPointer<QDialog> m_window;
    QPointer<QLabel> m_messageLabel;
    QPointer<QLabel> m_userLabel;
    QPointer<QLabel> m_passwordLabel;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QLineEdit> m_userText;
    QPointer<QLineEdit> m_passwordText;
    QPointer<QCheckBox> m_savePasswordCheck;
    QVariantMap m_objectCtrl;
    const int m_userMaxLength;
    const int m_passwordMaxLength;
    QString m_preUserTextValue;
    QString m_prePasswordTextValue;
};
