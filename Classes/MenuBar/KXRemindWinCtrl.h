#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>

// The user-registration reminder "RemindWin", run modally by the application delegate. It answers
// Register (0) for OK, and for the cancel button Never (2) with "do not remind again" ticked, else
// Later (1); closing the window otherwise is Later. The controller owns its window.
class KXRemindWinCtrl
{
public:
    static constexpr int Register = 0;
    static constexpr int Later = 1;
    static constexpr int Never = 2;

    KXRemindWinCtrl();
    ~KXRemindWinCtrl();
    KXRemindWinCtrl(const KXRemindWinCtrl &) = delete;
    KXRemindWinCtrl &operator=(const KXRemindWinCtrl &) = delete;

    // One modal run of a new reminder.
    static int runModalWindow();
    int runModal();
    void ok();
    void cancel();

    QDialog *window() const { return m_window; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QCheckBox *checkBox() const { return m_checkBox; }
    QVariantMap content() const { return m_objectController; }

private:
    void loadWindow();
    void awakeFromNib();

    QPointer<QDialog> m_window;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_messageLabel;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QCheckBox> m_checkBox;
    QVariantMap m_objectController;
};
