#pragma once

#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>

// The announcement "UpdateInfoWin" shown before the Updater installs the photo organiser: OK asks
// for consent when none was given and starts the Updater; Cancel (or a declined consent) forgets
// the remembered organiser action. An ordinary window; the controller exists while it is open and
// is deleted later once it closes.
class KXUpdateInfoWinCtrl : public QObject
{
public:
    // The open announcement, made (window loaded) when none is open.
    static KXUpdateInfoWinCtrl *shareController();
    // The open one, or null.
    static KXUpdateInfoWinCtrl *existingController();

    void openWindow();
    void ok();
    void cancel();
    void localize();

    QDialog *window() const { return m_window; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QVariantMap content() const { return m_localizeObjectCtrl; }

private:
    KXUpdateInfoWinCtrl();
    ~KXUpdateInfoWinCtrl() override;

    void loadWindow();
    void awakeFromNib();
    void closeWindow();
    void windowWillClose();

    QPointer<QDialog> m_window;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_messageLabel;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QVariantMap m_localizeObjectCtrl;
    bool m_closing = false;
};
