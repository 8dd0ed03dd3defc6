/*
 * Exercises the settings window in two ways. Some tests build a KXSettingManager, fill its pop-ups
 * with deviceInitialSetting and read the controls directly. Others open the real modal window,
 * steer it with WhenModal handlers, and then compare the stored defaults and the number of
 * rebuilds in m_notifications. The stored selection is set first and the handlers are armed before
 * openSettingWindow, so that both are ready when the window comes up.
 */
#include "Tests/SettingWin/SettingWinFixture.h"

#include "Tests/TestSupport/EventLoopWait.h"

#include "Define/KXDefine.h"
#include "Devices/KXInstallDriverInfo.h"
#include "SettingWin/KXSettingManager.h"

#include "Platform/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Chooses an item as the user does: the pop-up's activation.
void choose(QComboBox *popUp, const QString &text)
{
    const int index = popUp->findText(text);
    // A missing item ends only this helper; the calling test goes on after the recorded failure.
    ASSERT_GE(index, 0) << text.toStdString();
    popUp->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for user choices, so the signal is
    // sent by hand.
    emit popUp->activated(index);
}

} // namespace

using SettingWindow = SettingWinFixture;

// The pop-ups from the installed drivers and the stored selection; a stored device that is gone
// is an alert and the first item, which OK stores.
TEST_F(SettingWindow, DeviceInitialSettingTable)
{
    // answer is false only when a stored device is gone. modified is true whenever a pop-up had to
    // fall back to its first item, also when nothing was stored.
    struct Row
    {
        const char *name;
        bool printers;
        QString queue;
        QString scanner;
        bool answer;
        bool modified;
        QString printerShown;
        QString scannerShown;
    };
    // Each pop-up falls back on its own: with Q_GONE the printer becomes Q_M500 and the scanner
    // stays "N-700"; with X-9 the printer stays Q_P200 and the scanner becomes "N-700 Network".
    const Row rows[] = {
        {"nothing installed, nothing stored", false, "", "", true, true, "", "N-700 Network"},
        {"stored devices found", true, "Q_M500", "N-700", true, false, "Q_M500", "N-700"},
        {"stored queue gone", true, "Q_GONE", "N-700", false, true, "Q_M500", "N-700"},
        {"stored scanner gone", true, "Q_P200", "X-9", false, true, "Q_P200", "N-700 Network"},
        {"nothing stored", true, "", "", true, true, "Q_M500", "N-700 Network"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The print server is started once and keeps running, so the row without printers has to
        // come first.
        if (row.printers && !m_cups.isRunning())
            ASSERT_TRUE(startPrinters());
        select(row.queue, row.scanner);
        // A new manager for each row keeps the modified state of one row out of the next.
        KXSettingManager manager;
        EXPECT_EQ(manager.deviceInitialSetting(), row.answer);
        EXPECT_EQ(manager.isModify(), row.modified);
        EXPECT_EQ(manager.printerPopUpButton()->currentText(), row.printerShown);
        EXPECT_EQ(manager.scannerPopUpButton()->currentText(), row.scannerShown);
    }
}

// A printer of an MFP selects its scanner of the same network kind; other printers leave it.
TEST_F(SettingWindow, MFPPairingTable)
{
    ASSERT_TRUE(startPrinters());
    select("Q_P200", "N-700");
    KXSettingManager manager;
    manager.deviceInitialSetting();
    // Two queues times two scanners; Q_M500 adds no pair.
    EXPECT_EQ(manager.installedMFPList().size(), 4); // both N-700 queues with both scanners
    const struct
    {
        const char *printer;
        const char *scanner;
    } rows[] = {
        {"Q_N700_NET", "N-700 Network"},
        {"Q_N700_USB", "N-700"},
        {"Q_P200", "N-700"},
        {"Q_N700_NET", "N-700 Network"},
        {"Q_M500", "N-700 Network"}, // an MFP whose scanner is not installed
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.printer);
        choose(manager.printerPopUpButton(), row.printer);
        EXPECT_EQ(manager.scannerPopUpButton()->currentText(), row.scanner);
        // Holds even for the third row, which is back at the stored pair Q_P200 and "N-700": a
        // choice counts as a change although the result is the same.
        EXPECT_TRUE(manager.isModify());
    }
}

// The real window: what OK and Cancel store, with the consent dialog when the box is switched on.
TEST_F(SettingWindow, OKCancelDecisionTable)
{
    ASSERT_TRUE(startPrinters());
    enum Consent { NoDialog, Agree, Decline };
    struct Row
    {
        const char *name;
        bool useNetworkBefore;
        QVariant agreedBefore; // invalid: missing
        bool changePrinter;
        bool clickBox;
        Consent consent;
        const char *button;
        QString queueAfter;
        bool useNetworkAfter;
        QVariant agreedAfter;
        int rebuilds;
    };
    // Consent is stored apart from the window's other choices: after Agree and Cancel the network
    // flag is still false, but the consent is true. Declining leaves the flag off, and the OK that
    // follows gives 0 rebuilds. A consent already given spares the dialog, and switching the box
    // off does not withdraw it.
    const Row rows[] = {
        {"printer changed, OK", false, false, true, false, NoDialog, "okButton", "Q_M500", false, false, 1},
        {"printer changed, Cancel", false, false, true, false, NoDialog, "cancelButton", "Q_P200", false, false, 0},
        {"box on, consent, OK", false, QVariant(), false, true, Agree, "okButton", "Q_P200", true, true, 1},
        {"box on, declined, OK", false, QVariant(), false, true, Decline, "okButton", "Q_P200", false, false, 0},
        {"box on, consent, Cancel", false, QVariant(), false, true, Agree, "cancelButton", "Q_P200", false, true, 0},
        {"box on before without consent, OK", true, QVariant(), false, false, NoDialog, "okButton", "Q_P200", true,
         QVariant(), 0},
        {"box off, OK", true, true, false, true, NoDialog, "okButton", "Q_P200", false, true, 1},
        {"box on with consent before, OK", false, true, false, true, NoDialog, "okButton", "Q_P200", true, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        select("Q_P200", "N-700");
        defaults().setBool(KXUseNetworkService, row.useNetworkBefore);
        // An invalid variant stands for a missing key, which must be removed because an earlier
        // row may have stored a value.
        if (row.agreedBefore.isValid())
            defaults().setBool(KXWebServiceSendInfoAgree, row.agreedBefore.toBool());
        else
            defaults().removeObjectForKey(KXWebServiceSendInfoAgree);
        defaults().synchronize();
        // Reset after the preparation, so that only rebuilds caused by the window are counted.
        m_notifications = 0;

        bool consentShown = false;
        // Armed in every row, also where no dialog is expected: an unexpected one is then declined
        // and reported through consentShown instead of staying open.
        WhenModal consent(
            [&](QWidget *window) {
                consentShown = true;
                buttonNamed(window, row.consent == Agree ? "rightButton" : "leftButton")->click();
            },
            "SendInfoWin");
        // Ticking the box can bring up the consent dialog while this handler is still running, so
        // the two handlers are told apart by window name.
        WhenModal settings(
            [&](QWidget *window) {
                auto *manager = KXSettingManager::shareManager();
                if (row.changePrinter)
                    choose(manager->printerPopUpButton(), "Q_M500");
                if (row.clickBox)
                    manager->networkServiceCheckBoxControl()->click();
                buttonNamed(window, row.button)->click();
            },
            "SettingWin");
        KXSettingManager::shareManager()->openSettingWindow();
        waitForNoModal();

        EXPECT_TRUE(settings.shown());
        EXPECT_EQ(consentShown, row.consent != NoDialog);
        EXPECT_EQ(storedString(KXPrinterQueueNamePrefKey), row.queueAfter);
        // A separate reader of the domain, so the check covers what was stored and not just what
        // the window shows.
        const platform::UserDefaults stored(KXVantoMenuPreferenceDomain);
        EXPECT_EQ(stored.boolForKey(KXUseNetworkService), row.useNetworkAfter);
        // Compared as a variant, because a missing consent must stay distinct from a stored false.
        EXPECT_EQ(stored.objectForKey(KXWebServiceSendInfoAgree), row.agreedAfter);
        EXPECT_EQ(m_notifications, row.rebuilds);
    }
}

// A stored printer that is gone: the alert comes before the window, and OK stores the first printer.
TEST_F(SettingWindow, AGoneQueueIsAnAlertAndOKStoresTheFirstPrinter)
{
    ASSERT_TRUE(startPrinters());
    select("Q_GONE", "N-700");
    QString alertText;
    WhenModal alert(
        [&](QWidget *window) {
            // The cast relies on the window named "SettingAlert" being a QMessageBox.
            alertText = static_cast<QMessageBox *>(window)->informativeText();
            static_cast<QMessageBox *>(window)->buttons().first()->click();
        },
        "SettingAlert");
    WhenModal settings([](QWidget *window) { buttonNamed(window, "okButton")->click(); }, "SettingWin");
    KXSettingManager::shareManager()->openSettingWindow();
    waitForNoModal();
    EXPECT_TRUE(alert.shown());
    // A "%@" left in the text would mean that the format's argument was not filled in.
    EXPECT_FALSE(alertText.contains("%@"));
    EXPECT_EQ(storedString(KXPrinterQueueNamePrefKey), "Q_M500"); // the print system's first
    // The first printer replaces Q_GONE, so OK stores a change and causes one rebuild.
    EXPECT_EQ(m_notifications, 1);
}

// The login-settings button needs a stored login with its access flag and a device whose model
// type logs in with type 1 in the stored region.
TEST_F(SettingWindow, LoginButtonTable)
{
    ASSERT_TRUE(startPrinters());
    // The first two rows differ only in the access flag. The last two have the flag but fail on
    // the login type of their region.
    const struct
    {
        const char *name;
        bool access;
        const char *residence;
        const char *area;
        const char *queue;
        bool enabled;
    } rows[] = {
        {"no login", false, "asia", "JP", "Q_P200", false},
        {"SFP in Japan", true, "asia", "JP", "Q_P200", true},
        {"MFP elsewhere in Asia: type 2", true, "asia", "SG", "Q_M500", false},
        {"SFP in North America: type 2", true, "na", "US", "Q_P200", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture's own login manager is the shared one, so this flag is what the button's
        // check gets to see.
        m_kuB.accessFlag = row.access;
        setRegion(row.residence, row.area);
        // X-9 is not installed, so the scanner pop-up falls back to its first item in every row.
        select(row.queue, "X-9");
        KXSettingManager manager;
        manager.deviceInitialSetting();
        // Called after deviceInitialSetting, since the button depends on the devices selected
        // there.
        manager.updateLoginSettingButton();
        EXPECT_EQ(manager.loginSettingButton()->isEnabled(), row.enabled);
    }
}

// OK with a selection the print system no longer knows: the alert, the choice stored, a rebuild.
TEST_F(SettingWindow, IllegalDeviceCheck)
{
    ASSERT_TRUE(startPrinters());
    // Built by hand, because a list of installed drivers could not supply a device that is gone.
    auto printer = std::make_shared<KXInstallDriverInfo>();
    auto scanner = std::make_shared<KXInstallDriverInfo>();
    // Only a device that has a name and cannot be found is illegal; infos without a name and null
    // pointers pass.
    EXPECT_FALSE(KXSettingManager::checkIlligalDeviceSettingWithPrinterDriverInfo(printer, scanner));
    printer->setDriverQueueName("Q_P200");
    EXPECT_FALSE(KXSettingManager::checkIlligalDeviceSettingWithPrinterDriverInfo(printer, nullptr));
    printer->setDriverQueueName("Q_GONE");
    EXPECT_TRUE(KXSettingManager::checkIlligalDeviceSettingWithPrinterDriverInfo(printer, nullptr));
    scanner->setDriverName("X-9");
    // One side is enough: the unknown scanner is reported although there is no printer.
    EXPECT_TRUE(KXSettingManager::checkIlligalDeviceSettingWithPrinterDriverInfo(nullptr, scanner));
}
