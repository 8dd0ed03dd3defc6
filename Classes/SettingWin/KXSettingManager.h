#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantMap>

#include <memory>

class KXInstallDriverInfo;

// The settings window "SettingWin": the printer and scanner VantoMenu works with, the network
// services, the user's region and the photo service's login settings. Application-modal; its
// changes take effect on OK, after which the catalogue is rebuilt. One instance for the process
// (tests install theirs with setShared()); the window is made on first use.
class KXSettingManager
{
public:
    using DriverInfo = std::shared_ptr<KXInstallDriverInfo>;
    struct MFPPair
    {
        DriverInfo printer;
        DriverInfo scanner;
    };

    KXSettingManager() = default;
    virtual ~KXSettingManager();
    KXSettingManager(const KXSettingManager &) = delete;
    KXSettingManager &operator=(const KXSettingManager &) = delete;

    static KXSettingManager *shareManager();
    // Not owned; null restores the process's own instance.
    static void setShared(KXSettingManager *manager);

    // Prepares the window and runs it modally until OK or Cancel.
    virtual void openSettingWindow();

    // Actions of the window.
    void selectPrinter();
    void selectScanner();
    void networkServiceCheckBox();
    void showResidenceDialog();
    void showKuBLoginInfoDialog();
    void ok();
    void cancel();

    // Fills both pop-ups from the installed drivers and the stored selection; NO when a stored
    // printer or scanner is no longer installed.
    bool deviceInitialSetting();
    void createMFPList(const QList<DriverInfo> &printerInfos, const QList<DriverInfo> &scannerInfos);
    // The scanner paired with the printer (same network kind), or a null string.
    QString mfpScannerNameWithPrinterDriverInfo(const DriverInfo &printer) const;
    static bool checkIlligalDeviceSettingWithPrinterDriverInfo(const DriverInfo &printer, const DriverInfo &scanner);
    void updateLoginSettingButton();
    void updateResidenceText();

    QDialog *window();
    QComboBox *printerPopUpButton() { return window(), m_printerPopUpButton; }
    QComboBox *scannerPopUpButton() { return window(), m_scannerPopUpButton; }
    QCheckBox *networkServiceCheckBoxControl() { return window(), m_networkServiceCheckBox; }
    QPushButton *loginSettingButton() { return window(), m_loginSettingButton; }
    QLabel *residenceText() { return window(), m_residenceText; }
    QLabel *areaText() { return window(), m_areaText; }
    QVariantMap content() { return window(), m_localizeObjCtrl; }
    bool isModify() const { return m_isModify; }
    bool isModifyResidence() const { return m_isModifyResidence; }
    QList<MFPPair> installedMFPList() const { return m_installedMFPList; }

private:
    void loadWindow();
    void localize();
    void centerWindow();
    void endModal(int code);
    DriverInfo selectedDriverInfo(const QComboBox *popUp) const;
    void closeRegionWindows(bool ecoMonitor, bool news);

    QPointer<QDialog> m_window;
    QPointer<QComboBox> m_printerPopUpButton;
    QPointer<QComboBox> m_scannerPopUpButton;
    QPointer<QCheckBox> m_networkServiceCheckBox;
    QPointer<QPushButton> m_loginSettingButton;
    QPointer<QPushButton> m_residenceButton;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    QList<QPointer<QLabel>> m_labels; // titled by their localisation key (object name)
    QPointer<QLabel> m_residenceText;
    QPointer<QLabel> m_areaText;
    QVariantMap m_localizeObjCtrl;
    bool m_running = false;
    bool m_isModify = false;
    bool m_isModifyResidence = false;
    // The box was switched on in this run and the consent dialog agreed.
    bool m_agreedInThisRun = false;
    QList<DriverInfo> m_printerInfos;
    QList<DriverInfo> m_scannerInfos;
    QList<MFPPair> m_installedMFPList;
};
