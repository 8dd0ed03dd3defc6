#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantMap>

// The residence and area picker "ResidenceWin", run modally from the settings window. Its OK
// writes the area into the shared installation record with administrator rights and, only when
// that succeeded, stores the region for the user; afterwards the caller reads isModify(). The
// controller owns its window and lives for one run.
class KXResidenceWinCtrl
{
public:
    KXResidenceWinCtrl();
    ~KXResidenceWinCtrl();
    KXResidenceWinCtrl(const KXResidenceWinCtrl &) = delete;
    KXResidenceWinCtrl &operator=(const KXResidenceWinCtrl &) = delete;

    void showPreferenceDialog();

    void selectResidence();
    void selectArea();
    void ok();
    void cancel();

    void residenceInitialSetting();
    void areaInitialSetting(bool select);
    // The record first; the user's region only when the record was written.
    static bool writeFile(const QString &areaID, const QString &residenceID);
    // The installation record's area, written through the privileged helper.
    static bool writeEIDFile(const QString &areaID);

    // A region was chosen and, after OK, written.
    bool isModify() const { return m_isModify; }
    QDialog *window() const { return m_window; }
    QComboBox *residencePopUpButton() const { return m_residencePopUpButton; }
    QComboBox *areaPopUpButton() const { return m_areaPopUpButton; }
    QVariantMap content() const { return m_localizeObjCtrl; }

private:
    void loadWindow();
    void localize();
    void endModal(int code);

    QPointer<QDialog> m_window;
    QPointer<QComboBox> m_residencePopUpButton;
    QPointer<QComboBox> m_areaPopUpButton;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_residenceLabel;
    QPointer<QLabel> m_areaLabel;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QVariantMap m_localizeObjCtrl;
    bool m_isModify = false;
    bool m_running = false;
};
