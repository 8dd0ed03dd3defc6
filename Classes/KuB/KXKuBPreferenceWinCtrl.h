#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

// The photo service's login settings "KuBPreferenceWin": keep a login or not, and which. OK with
// the box on stores user ID and password; with it off the remembered login is cleared.
class KXKuBPreferenceWinCtrl
{
public:
    static constexpr int OK = 0;
    static constexpr int Cancel = 1;

    KXKuBPreferenceWinCtrl();
    ~KXKuBPreferenceWinCtrl();
    KXKuBPreferenceWinCtrl(const KXKuBPreferenceWinCtrl &) = delete;
    KXKuBPreferenceWinCtrl &operator=(const KXKuBPreferenceWinCtrl &) = delete;

    // YES when both are filled in or no login is to be kept.
    static bool canOK(const QString &userId, const QString &password, bool isRegistKuBInfo);
    // The dialog run once: the stored login read, shown, and stored again on OK. OK or Cancel.
    static int showPreferenceDialog();

    void initialSetting();
    void savePreferences() const;
    int runModal();
    void ok();
    void cancel();

    QDialog *window() const { return m_window.get(); }
    QString userId() const;
    QString password() const;
    bool isRegistKuBInfo() const;

private:
    void loadWindow();
    void update();

    std::unique_ptr<QDialog> m_window;
    QPointer<QCheckBox> m_registBox;
    QPointer<QLineEdit> m_userIdField;
    QPointer<QLineEdit> m_passwordTextField;
    QPointer<QPushButton> m_okButton;
};
