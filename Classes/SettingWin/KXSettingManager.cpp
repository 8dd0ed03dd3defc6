/*
 * Runs the settings window and applies its result to the stored device and network settings.
 * openSettingWindow() fills the pop-ups from the installed drivers, preselects the stored ones and
 * blocks in a modal session, which ok() or cancel() ends before saving or dropping the choices.
 * m_isModify, m_isModifyResidence and m_agreedInThisRun collect what happened in one run and steer
 * what is saved, closed and refreshed. Pop-up items and the driver lists correspond by index, so
 * they have to be refilled together. The window is built on first need and kept for later runs.
 */
#include "SettingWin/KXSettingManager.h"

#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "KuB/KXKuBManager.h"
#include "KuB/KXKuBPreferenceWinCtrl.h"
#include "Catalogue/KXCategoryDriverInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Devices/KXInstallInfoManager.h"
#include "Region/KXLoginListManager.h"
#include "Region/KXResidenceInfoManager.h"
#include "Region/KXUserSettingManager.h"
#include "Rss/KXRSSWinCtrl.h"
#include "SettingWin/KXResidenceWinCtrl.h"
#include "WebService/KXSendInfoWinCtrl.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/Screens.h"
#include "Platform/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kOKCode = 0;
constexpr int kCancelCode = 1;
constexpr int kConsentMode = 5;
constexpr int kLoginTypeSettings = 1;
const QString kNetworkSuffix = QStringLiteral(" Network");

// Key, text shown when the string table has none, and the key whose text it carries.
struct ContentText
{
    const char *key;
    const char *fallback;
    const char *sourceKey;
};

// The key doubles as the object name of labels and group boxes, which is how localize() finds
// their texts. "LOCAL0042" carries the text of "LOCAL0043".
constexpr ContentText kContent[] = {
    {"LOCAL0024", "Settings", "LOCAL0024"},
    {"LOCAL0025", "Devices", "LOCAL0025"},
    {"LOCAL0026", "Printer:", "LOCAL0026"},
    {"LOCAL0027", "Scanner:", "LOCAL0027"},
    {"LOCAL0028", "Select the printer and the scanner that Vanto Menu works with.", "LOCAL0028"},
    {"LOCAL0055", "Region", "LOCAL0055"},
    {"LOCAL0033", "Network Services", "LOCAL0033"},
    {"LOCAL0056", "Change...", "LOCAL0056"},
    {"LOCAL0037", "Use network services (news and web pages)", "LOCAL0037"},
    {"LOCAL0040", "Online Photo Service", "LOCAL0040"},
    {"LOCAL0041", "Login Settings...", "LOCAL0041"},
    {"LOCAL0042", "Set up the login to the online photo service.", "LOCAL0043"},
    {"LOCAL200_Com_OK", "OK", "LOCAL200_Com_OK"},
    {"LOCAL200_Com_Cancel", "Cancel", "LOCAL200_Com_Cancel"},
    {"LOCAL0029", "Residence:", "LOCAL0029"},
    {"LOCAL0030", "Area:", "LOCAL0030"},
};

// Replaces the built-in instance while it is set. It is not owned: nothing here deletes it, so
// whoever installs a manager has to reset the pointer before that manager goes away.
KXSettingManager *s_installed = nullptr;

QString localized(const char *key, const char *fallback = nullptr)
{
    return platform::Bundle::mainBundle().localizedString(QLatin1String(key),
                                                          fallback ? QString::fromLatin1(fallback) : QString());
}

// A modal alert of the program's name with the key's format text, its "%@" filled with empty strings.
void showAlert(const char *informativeKey, const char *fallback)
{
    QMessageBox alert;
    alert.setObjectName(QStringLiteral("SettingAlert"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(localized("LOCAL200_Com_Name2", "Vanto Menu"));
    // The fallback text "installed.%@%@ Select" becomes "installed. Select".
    alert.setInformativeText(localized(informativeKey, fallback).remove(QStringLiteral("%@")));
    alert.addButton(localized("LOCAL200_Com_OK", "OK"), QMessageBox::AcceptRole);
    platform::ModalSession session;
    alert.exec();
}

QString withoutNetworkSuffix(QString name)
{
    // "A1 Network" becomes "A1"; the blank belongs to the suffix, so "A1Network" stays as it is.
    if (name.endsWith(kNetworkSuffix))
        name.chop(kNetworkSuffix.size());
    return name;
}

// The item of the last record whose key equals the stored value; -1 for none.
template <typename Key>
int lastMatch(const QList<KXSettingManager::DriverInfo> &infos, const QString &stored, Key key)
{
    int found = -1;
    // The loop runs to the end on purpose of the last match: with equal keys at 1 and 3 the answer
    // is 3. An empty stored value matches an entry whose key is empty.
    for (int i = 0; i < infos.size(); ++i) {
        if (key(*infos.at(i)) == stored)
            found = i;
    }
    return found;
}

bool isAvailableForLogin(const QString &type)
{
    // Filled in by the lookup, so the comparison has to stay behind isAvailableModelType() in the
    // chain. An empty type is refused before the login list is asked.
    qint32 loginType = -1;
    return !type.isEmpty() && KXLoginListManager::shareManager()->isAvailableModelType(type, &loginType)
           && loginType == kLoginTypeSettings;
}

} // namespace

KXSettingManager::~KXSettingManager()
{
    // The window has no parent widget to delete it; its child widgets go with it.
    delete m_window;
}

KXSettingManager *KXSettingManager::shareManager()
{
    static KXSettingManager instance;
    // Calling setShared() with null brings the built-in instance back.
    return s_installed ? s_installed : &instance;
}

void KXSettingManager::setShared(KXSettingManager *manager)
{
    s_installed = manager;
}

QDialog *KXSettingManager::window()
{
    // The texts are set once, together with the widgets, and not again on later openings. Methods
    // that may run before openSettingWindow() call window() first, so that the widgets they use
    // exist.
    if (!m_window) {
        loadWindow();
        localize();
    }
    return m_window;
}

void KXSettingManager::loadWindow()
{
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_window->setObjectName(QStringLiteral("SettingWin"));
    m_window->setMinimumWidth(460);
    const auto label = [this](const char *key) {
        // The label starts as a child of the window and moves into its group box when that box's
        // layout takes it in, since a Qt layout re-parents the widgets added to it.
        auto *text = new QLabel(m_window);
        text->setObjectName(QLatin1String(key));
        m_labels.append(text);
        return text;
    };
    const auto box = [this](const char *key) {
        auto *group = new QGroupBox(m_window);
        group->setObjectName(QLatin1String(key));
        return group;
    };

    QGroupBox *devices = box("LOCAL0025");
    m_printerPopUpButton = new QComboBox(devices);
    m_printerPopUpButton->setObjectName(QStringLiteral("printerPopUpButton"));
    m_scannerPopUpButton = new QComboBox(devices);
    m_scannerPopUpButton->setObjectName(QStringLiteral("scannerPopUpButton"));
    QLabel *devicesNote = label("LOCAL0028");
    devicesNote->setWordWrap(true);
    auto *deviceGrid = new QGridLayout(devices);
    deviceGrid->addWidget(devicesNote, 0, 0, 1, 2);
    deviceGrid->addWidget(label("LOCAL0026"), 1, 0);
    deviceGrid->addWidget(m_printerPopUpButton, 1, 1);
    deviceGrid->addWidget(label("LOCAL0027"), 2, 0);
    deviceGrid->addWidget(m_scannerPopUpButton, 2, 1);
    deviceGrid->setColumnStretch(1, 1);

    QGroupBox *region = box("LOCAL0055");
    m_residenceText = new QLabel(region);
    m_residenceText->setObjectName(QStringLiteral("residenceText"));
    m_areaText = new QLabel(region);
    m_areaText->setObjectName(QStringLiteral("areaText"));
    m_residenceButton = new QPushButton(region);
    m_residenceButton->setObjectName(QStringLiteral("residenceButton"));
    // Push buttons in a QDialog are auto-default, and the focused one would take over the Return
    // key. With this off, Return stays with OK.
    m_residenceButton->setAutoDefault(false);
    auto *regionGrid = new QGridLayout(region);
    regionGrid->addWidget(label("LOCAL0029"), 0, 0);
    regionGrid->addWidget(m_residenceText, 0, 1);
    regionGrid->addWidget(label("LOCAL0030"), 1, 0);
    regionGrid->addWidget(m_areaText, 1, 1);
    regionGrid->addWidget(m_residenceButton, 0, 2, 2, 1, Qt::AlignVCenter);
    regionGrid->setColumnStretch(1, 1);

    QGroupBox *network = box("LOCAL0033");
    m_networkServiceCheckBox = new QCheckBox(network);
    m_networkServiceCheckBox->setObjectName(QStringLiteral("networkServiceCheckBox"));
    (new QVBoxLayout(network))->addWidget(m_networkServiceCheckBox);

    QGroupBox *photo = box("LOCAL0040");
    QLabel *photoNote = label("LOCAL0042");
    photoNote->setWordWrap(true);
    m_loginSettingButton = new QPushButton(photo);
    m_loginSettingButton->setObjectName(QStringLiteral("loginSettingButton"));
    m_loginSettingButton->setAutoDefault(false);
    auto *photoRow = new QHBoxLayout(photo);
    photoRow->addWidget(photoNote, 1);
    photoRow->addWidget(m_loginSettingButton);

    m_okButton = new QPushButton(m_window);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(m_window);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);

    auto *layout = new QVBoxLayout(m_window);
    for (QWidget *group : {static_cast<QWidget *>(devices), static_cast<QWidget *>(region),
                           static_cast<QWidget *>(network), static_cast<QWidget *>(photo)})
        layout->addWidget(group);
    layout->addLayout(buttons);

    // activated and clicked report actions of the user, not setCurrentIndex() or setChecked().
    // Filling the window therefore neither sets m_isModify nor opens the consent dialog.
    QObject::connect(m_printerPopUpButton, &QComboBox::activated, m_window, [this] { selectPrinter(); });
    QObject::connect(m_scannerPopUpButton, &QComboBox::activated, m_window, [this] { selectScanner(); });
    QObject::connect(m_networkServiceCheckBox, &QCheckBox::clicked, m_window, [this] { networkServiceCheckBox(); });
    QObject::connect(m_residenceButton, &QPushButton::clicked, m_window, [this] { showResidenceDialog(); });
    QObject::connect(m_loginSettingButton, &QPushButton::clicked, m_window, [this] { showKuBLoginInfoDialog(); });
    QObject::connect(m_okButton, &QPushButton::clicked, m_window, [this] { ok(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
    // Escape or the window's close button cancels.
    QObject::connect(m_window, &QDialog::rejected, m_window, [this] {
        // endModal() clears the flag before it hides the window, so a rejection after OK does not
        // start a second ending.
        if (m_running)
            cancel();
    });
}

void KXSettingManager::localize()
{
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (const ContentText &text : kContent) {
        m_localizeObjCtrl.insert(QLatin1String(text.key),
                                 bundle.localizedString(QLatin1String(text.sourceKey), QLatin1String(text.fallback)));
    }
    const auto text = [this](const QString &key) { return m_localizeObjCtrl.value(key).toString(); };
    m_window->setWindowTitle(text(QStringLiteral("LOCAL0024")));
    for (QLabel *label : std::as_const(m_labels))
        label->setText(text(label->objectName()));
    for (QGroupBox *group : m_window->findChildren<QGroupBox *>())
        group->setTitle(text(group->objectName()));
    m_networkServiceCheckBox->setText(text(QStringLiteral("LOCAL0037")));
    m_residenceButton->setText(text(QStringLiteral("LOCAL0056")));
    m_loginSettingButton->setText(text(QStringLiteral("LOCAL0041")));
    m_okButton->setText(text(QStringLiteral("LOCAL200_Com_OK")));
    m_cancelButton->setText(text(QStringLiteral("LOCAL200_Com_Cancel")));
}

void KXSettingManager::centerWindow()
{
    // The size has to be settled first, because the centre is worked out from it. The frame
    // includes the title bar, and the available geometry leaves out areas the system reserves,
    // such as a menu bar.
    m_window->adjustSize();
    if (const QScreen *screen = platform::Screens::mainScreen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void KXSettingManager::openSettingWindow()
{
    window();
    // Returns before the flags are reset, so a second request does not disturb the run in
    // progress.
    if (m_window->isVisible())
        return; // already running
    // Reset before deviceInitialSetting(), which may set m_isModify. Placed after it, these lines
    // would drop that mark, and OK would not store the devices preselected there.
    m_isModify = false;
    m_isModifyResidence = false;
    m_agreedInThisRun = false;
    const bool devicesFound = deviceInitialSetting();
    // Depends on the selected pop-up items, so the devices have to be filled in first.
    updateLoginSettingButton();
    updateResidenceText();
    centerWindow();
    m_networkServiceCheckBox->setChecked(
        platform::UserDefaults::standardUserDefaults().boolForKey(KXUseNetworkService));
    if (!devicesFound)
        showAlert("LOCAL0560", "The printer or the scanner selected before is no longer installed.%@%@ "
                               "Select the devices to use.");
    m_okButton->setFocus();
    // Set before the blocking call, since the handler for rejected looks at it during the session.
    m_running = true;
    platform::ModalSession::runModalForWindow(m_window);
    m_running = false;
    m_window->hide();
}

bool KXSettingManager::deviceInitialSetting()
{
    window();
    // The argument 1 asks for printers and 2 for scanners; the catalogue calls in this class use
    // the same two numbers.
    m_printerInfos = KXDataManager::installMorvaDriverInfos(1);
    m_scannerInfos = KXDataManager::installMorvaDriverInfos(2);
    createMFPList(m_printerInfos, m_scannerInfos);
    m_printerPopUpButton->clear();
    m_scannerPopUpButton->clear();

    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    for (const DriverInfo &printer : std::as_const(m_printerInfos))
        m_printerPopUpButton->addItem(printer->driverFriendlyName());
    // Printers are shown by friendly name but stored and matched by queue name, so two queues of
    // one driver stay apart. Scanners use the driver name for both.
    const QString storedQueue = defaults.stringForKey(KXPrinterQueueNamePrefKey);
    const int printer = lastMatch(m_printerInfos, storedQueue, [](const KXInstallDriverInfo &d) { return d.driverQueueName(); });

    for (const DriverInfo &scanner : std::as_const(m_scannerInfos))
        m_scannerPopUpButton->addItem(scanner->driverName());
    const QString storedScanner = defaults.stringForKey(KXScannerSettingPrefKey);
    const int scanner = lastMatch(m_scannerInfos, storedScanner, [](const KXInstallDriverInfo &d) { return d.driverName(); });

    // Unmatched: the pop-up shows its first item (or none), which OK stores.
    m_printerPopUpButton->setCurrentIndex(printer >= 0 ? printer : (m_printerInfos.isEmpty() ? -1 : 0));
    m_scannerPopUpButton->setCurrentIndex(scanner >= 0 ? scanner : (m_scannerInfos.isEmpty() ? -1 : 0));

    // A device is missing when nothing matched although drivers are installed or a name is stored.
    // With no driver and no stored name there is nothing to choose or report.
    const bool printerMissing = printer < 0 && (!m_printerInfos.isEmpty() || !storedQueue.isEmpty());
    const bool scannerMissing = scanner < 0 && (!m_scannerInfos.isEmpty() || !storedScanner.isEmpty());
    if (!printerMissing && !scannerMissing)
        return true;
    // Makes OK save the preselected first items, or clear a stored device when its list is empty,
    // even if the user changes nothing.
    m_isModify = true;
    // False, which leads to the alert, needs a stored name without a match. With two printers and
    // a stored queue that is not among them, item 0 is shown and the answer is false; with no
    // stored queue, item 0 is shown as well but the answer is true.
    return !((printerMissing && !storedQueue.isEmpty()) || (scannerMissing && !storedScanner.isEmpty()));
}

void KXSettingManager::createMFPList(const QList<DriverInfo> &printerInfos, const QList<DriverInfo> &scannerInfos)
{
    // Cleared before the early return, so that pairs from an earlier filling do not outlast their
    // lists.
    m_installedMFPList.clear();
    if (printerInfos.isEmpty() || scannerInfos.isEmpty())
        return;
    for (const DriverInfo &printer : printerInfos) {
        const auto device = KXCategoryInfoManager::deviceInfoWithDriverName(printer->driverName(), 1);
        // Only a device that the catalogue knows as "MFP" can have a scanner partner; other
        // printers get no pair.
        if (!device || device->type() != QLatin1String("MFP"))
            continue;
        for (const auto &driver : device->categoryDriverInfoList(2)) {
            for (const QString &name : driver->driverNames()) {
                for (const DriverInfo &scanner : scannerInfos) {
                    // The suffix is cut from the installed name only. With "A1" in the catalogue,
                    // the installed scanners "A1" and "A1 Network" both pair with the printer, and
                    // the lookup later chooses between them by isNetwork().
                    if (withoutNetworkSuffix(scanner->driverName()) == name)
                        m_installedMFPList.append({printer, scanner});
                }
            }
        }
    }
}

QString KXSettingManager::mfpScannerNameWithPrinterDriverInfo(const DriverInfo &printer) const
{
    for (const MFPPair &pair : m_installedMFPList) {
        // Compares the DriverInfo handles, not names, which works because the pairs hold the same
        // entries as m_printerInfos. The first pair with the same kind of connection wins, so a
        // network printer gets the network scanner.
        if (pair.printer == printer && !pair.scanner->driverName().isEmpty()
            && pair.scanner->isNetwork() == printer->isNetwork())
            return pair.scanner->driverName();
    }
    return {};
}

KXSettingManager::DriverInfo KXSettingManager::selectedDriverInfo(const QComboBox *popUp) const
{
    // Any pop-up other than the printer's is taken for the scanner's.
    const QList<DriverInfo> &infos = popUp == m_printerPopUpButton ? m_printerInfos : m_scannerInfos;
    const int index = popUp->currentIndex();
    // Index -1, or one past the list, gives an empty DriverInfo, which callers test before using
    // it.
    return index >= 0 && index < infos.size() ? infos.at(index) : DriverInfo();
}

void KXSettingManager::selectPrinter()
{
    m_isModify = true;
    if (const DriverInfo printer = selectedDriverInfo(m_printerPopUpButton)) {
        // Picking a multifunction printer also moves the scanner choice to its partner. Without a
        // known pair the scanner stays as it was.
        const QString scanner = mfpScannerNameWithPrinterDriverInfo(printer);
        if (!scanner.isNull()) {
            // The scanner items are driver names, so the name can be searched as text. Setting the
            // index does not run selectScanner(); the single button update at the end covers both
            // changes.
            const int index = m_scannerPopUpButton->findText(scanner, Qt::MatchExactly);
            if (index >= 0)
                m_scannerPopUpButton->setCurrentIndex(index);
        }
    }
    updateLoginSettingButton();
}

void KXSettingManager::selectScanner()
{
    m_isModify = true;
    updateLoginSettingButton();
}

void KXSettingManager::updateLoginSettingButton()
{
    window();
    // Stays empty when nothing is selected or the catalogue does not know the driver, and
    // isAvailableForLogin() refuses an empty type.
    QString printerType;
    QString scannerType;
    if (const DriverInfo printer = selectedDriverInfo(m_printerPopUpButton)) {
        if (const auto device = KXCategoryInfoManager::deviceInfoWithDriverName(printer->driverName(), 1))
            printerType = device->type();
    }
    if (const DriverInfo scanner = selectedDriverInfo(m_scannerPopUpButton)) {
        if (const auto device = KXCategoryInfoManager::deviceInfoWithDriverName(scanner->driverName(), 2,
                                                                               scanner->driverType()))
            scannerType = device->type();
    }
    // Starts as false, so the button stays disabled unless getUserId() reports access.
    bool access = false;
    KXKuBManager::sharedManager()->getUserId(nullptr, nullptr, &access, nullptr);
    // One suitable device is enough, but without access neither device counts.
    m_loginSettingButton->setEnabled(access && (isAvailableForLogin(printerType) || isAvailableForLogin(scannerType)));
}

void KXSettingManager::updateResidenceText()
{
    window();
    // Both stay null without a manager, and the labels are then emptied instead of keeping the
    // text of an earlier region.
    KXResidenceInfoPtr residence;
    KXResidenceAreaInfoPtr area;
    if (const auto manager = KXDataManager::sharedManager()->residenceInfoManager())
        manager->getDisplayResidenceInfo(&residence, &area, KXUserSettingManager::residenceID(),
                                         KXUserSettingManager::areaID());
    m_residenceText->setText(residence ? residence->residenceName() : QString());
    m_areaText->setText(area ? area->areaName() : QString());
}

void KXSettingManager::networkServiceCheckBox()
{
    // clicked arrives after the box has changed, so isChecked() is the new state. Consent is
    // requested only when the box was just ticked and none is stored; unticking goes straight to
    // the last line.
    if (m_networkServiceCheckBox->isChecked()
        && !platform::UserDefaults::standardUserDefaults().boolForKey(KXWebServiceSendInfoAgree)) {
        const int result = KXSendInfoWinCtrl::runModalWithSendInfoMode(kConsentMode);
        // Declining takes the tick back and returns before m_isModify is set, so this click does
        // not count as a change.
        if (result == KXSendInfoWinCtrl::Declined) {
            m_networkServiceCheckBox->setChecked(false);
            return;
        }
        if (result != KXSendInfoWinCtrl::Agreed)
            return;
        // Kept in memory until ok() records the consent, so Cancel after agreeing records nothing
        // through this class.
        m_agreedInThisRun = true;
    }
    m_isModify = true;
}

void KXSettingManager::showResidenceDialog()
{
    KXResidenceWinCtrl controller;
    controller.showPreferenceDialog();
    // True only after an OK whose write succeeded, so updateResidenceText() can read the new
    // region from the user settings. The controller has to be asked before it goes out of scope
    // with its window.
    if (controller.isModify()) {
        m_isModifyResidence = true;
        updateLoginSettingButton();
        updateResidenceText();
    }
}

void KXSettingManager::showKuBLoginInfoDialog()
{
    KXKuBPreferenceWinCtrl::showPreferenceDialog();
}

void KXSettingManager::endModal(int code)
{
    // Cleared before the session is stopped and the window hidden, so the handler for rejected
    // stays quiet during both.
    m_running = false;
    platform::ModalSession::stopModal(code);
    m_window->hide();
}

void KXSettingManager::closeRegionWindows(bool ecoMonitor, bool news)
{
    if (ecoMonitor)
        KXEcoMonitorWinCtrl::closeWindow();
    if (news)
        KXRSSWinCtrl::closeWindow();
}

void KXSettingManager::ok()
{
    // The session ends first, so the window is hidden before an alert appears. The pop-ups keep
    // their selection while hidden and can still be read below.
    endModal(kOKCode);
    const DriverInfo printer = selectedDriverInfo(m_printerPopUpButton);
    const DriverInfo scanner = selectedDriverInfo(m_scannerPopUpButton);
    // Compares the selection with what is installed now, which may differ from the lists read at
    // opening. A hit raises an alert but does not stop the saving below.
    const bool illegal = checkIlligalDeviceSettingWithPrinterDriverInfo(printer, scanner);
    if (illegal)
        showAlert("LOCAL0100", "The selected printer or scanner is no longer available. Check the settings.");
    // Without a change the stored devices stay untouched. With a change, an empty selection clears
    // its stored device, so a removed one does not remain.
    if (m_isModify) {
        if (printer)
            printer->savePrinterDeviceSetting();
        else
            KXInstallDriverInfo::clearPrinterDeviceSetting();
        if (scanner)
            scanner->saveScannerDeviceSetting();
        else
            KXInstallDriverInfo::clearScannerDeviceSetting();
    }
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    const bool useNetwork = m_networkServiceCheckBox->isChecked();
    // Consent is recorded only when the user gave it (now, or before).
    if (useNetwork && (m_agreedInThisRun || defaults.boolForKey(KXWebServiceSendInfoAgree)))
        defaults.setBool(KXWebServiceSendInfoAgree, true);
    // Written on each OK, whether or not m_isModify is set.
    defaults.setBool(KXUseNetworkService, useNetwork);
    defaults.synchronize();
    // A new region closes both windows; a change of device or network use alone closes only the
    // news window.
    closeRegionWindows(m_isModifyResidence, m_isModifyResidence || m_isModify);
    // A device found to be unavailable also causes the refresh, even when the user changed
    // nothing.
    if (m_isModify || m_isModifyResidence || illegal)
        KXDataManager::sharedManager()->updateLocalData();
}

void KXSettingManager::cancel()
{
    // Device and network choices live only in the widgets until ok() saves them, so leaving them
    // unsaved is enough. The next openSettingWindow() fills the widgets from the stored values
    // again.
    endModal(kCancelCode);
    // A region stored by the residence dialog stays stored.
    if (m_isModifyResidence) {
        closeRegionWindows(true, true);
        KXDataManager::sharedManager()->updateLocalData();
    }
}

bool KXSettingManager::checkIlligalDeviceSettingWithPrinterDriverInfo(const DriverInfo &printer, const DriverInfo &scanner)
{
    // Uses the same identities as deviceInitialSetting(): queue name for a printer, driver name
    // for a scanner, here with its driver type. A device that is not selected, or whose name is
    // empty, does not count as illegal.
    const KXInstallInfoManager *installed = KXInstallInfoManager::sharedManager();
    if (printer && !printer->driverQueueName().isEmpty()
        && !installed->driverInstallPrinterInfoWithQueueName(printer->driverQueueName()))
        return true;
    return scanner && !scanner->driverName().isEmpty()
           && !installed->driverInstallInfoWithDriverNames({scanner->driverName()}, 2, scanner->driverType());
}
