/*
 * Checks what saving or clearing the selected printer or scanner writes to the preferences, and
 * when this counts as a change of device. A change sets off the reactions that the fixture records
 * in m_reactions and also turns on the flag for applying the default shortcuts. changes() runs one
 * step and compares both effects, and the tests then read the stored values back. Steps within a
 * test build on what the earlier ones stored, so their order matters.
 */
#include "Tests/Devices/DevicesFixture.h"

#include "Define/KXDefine.h"
#include "Devices/KXInstallDriverInfo.h"

#include "Platform/UserDefaults.h"

namespace {

// Makes a new object for the preference domain at every call, separate from the shared one that
// changes() writes through.
platform::UserDefaults storedDefaults()
{
    return platform::UserDefaults(KXVantoMenuPreferenceDomain);
}

// The driver name is the same for every printer made here, so only the queue name can make the
// difference between two saves.
KXInstallDriverInfo printer(const QString &queue)
{
    KXInstallDriverInfo info;
    info.setDriverQueueName(queue);
    info.setDriverName(QStringLiteral("Morva RZ-P310 series"));
    return info;
}

KXInstallDriverInfo scanner(const QString &name, int driverType)
{
    KXInstallDriverInfo info;
    info.setDriverName(name);
    info.setDriverType(driverType);
    return info;
}

// The reactions to one change, in the order they are recorded. The comparison is exact, so a
// missing reaction or a second round of them fails the test.
const QStringList kOneChange = {"eco monitor closed", "news cleared", "news window closed"};

} // namespace

class Selection : public DevicesFixture
{
protected:
    // Runs the step and answers whether it counted as a change; a change also applies the
    // default shortcuts again.
    bool changes(const std::function<void()> &step)
    {
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        // The flag has to be off and written out before the step runs; otherwise a value left by
        // an earlier step would be taken for the effect of this one.
        defaults.setBool(KXIsApplyDefaultShortcutPrefKey, false);
        defaults.synchronize();
        m_reactions.clear();
        step();
        const bool applied = storedDefaults().boolForKey(KXIsApplyDefaultShortcutPrefKey);
        EXPECT_TRUE(m_reactions.isEmpty() || m_reactions == kOneChange) << qPrintable(m_reactions.join(", "));
        // The flag and the reactions must agree: both present for a change, both absent otherwise.
        EXPECT_EQ(applied, !m_reactions.isEmpty());
        return !m_reactions.isEmpty();
    }
};

TEST_F(Selection, PrinterChangesAreCountedOnce)
{
    struct Step
    {
        const char *what;
        std::function<void()> step;
        bool changes;
        QString storedQueue;
    };
    // The first clearing counts as a change because a missing entry differs from a stored empty
    // one; the second finds the empty entry and does nothing. A record without a queue is stored
    // as an empty name too, so saving "" right after it is no change.
    const QList<Step> steps = {
        {"clearing a queue never stored", [] { KXInstallDriverInfo::clearPrinterDeviceSetting(); }, true, ""},
        {"clearing the empty queue", [] { KXInstallDriverInfo::clearPrinterDeviceSetting(); }, false, ""},
        {"saving a printer", [] { printer("Morva_P310").savePrinterDeviceSetting(); }, true, "Morva_P310"},
        {"saving it again", [] { printer("Morva_P310").savePrinterDeviceSetting(); }, false, "Morva_P310"},
        {"saving another", [] { printer("Morva_MX520").savePrinterDeviceSetting(); }, true, "Morva_MX520"},
        {"saving a record without queue", [] { printer(QString()).savePrinterDeviceSetting(); }, true, ""},
        {"saving an empty queue", [] { printer("").savePrinterDeviceSetting(); }, false, ""},
    };
    // All steps work on the same store, so each one starts from the queue name shown in the row
    // before it.
    for (const Step &step : steps) {
        EXPECT_EQ(changes(step.step), step.changes) << step.what;
        EXPECT_EQ(storedDefaults().stringForKey(KXPrinterQueueNamePrefKey), step.storedQueue) << step.what;
    }
}

TEST_F(Selection, ClearingResetsTheDeviceIDAndType)
{
    // The IDs and types are put into the store directly, so that there is something for the
    // clearing to reset.
    setDefault(KXPrinterDeviceIDPrefKey, "RZ-P310");
    setDefault(KXPrinterTypePrefKey, "SFP");
    setDefault(KXScannerDeviceIDPrefKey, "LS-210");
    setDefault(KXScannerTypePrefKey, "SFS");
    printer("Morva_P310").savePrinterDeviceSetting();
    scanner("LS-210", 2).saveScannerDeviceSetting();
    EXPECT_EQ(storedDefaults().stringForKey(KXPrinterDeviceIDPrefKey), "RZ-P310") << "saving leaves the ID alone";

    KXInstallDriverInfo::clearPrinterDeviceSetting();
    KXInstallDriverInfo::clearScannerDeviceSetting();
    const platform::UserDefaults stored = storedDefaults();
    for (const QString &key : {KXPrinterDeviceIDPrefKey, KXPrinterQueueNamePrefKey, KXPrinterTypePrefKey,
                               KXScannerDeviceIDPrefKey, KXScannerSettingPrefKey, KXScannerTypePrefKey}) {
        // Reading a string alone would not prove that the entry exists; the type check requires
        // that an empty string is really stored.
        EXPECT_EQ(stored.objectForKey(key).typeId(), QMetaType::QString) << qPrintable(key);
        EXPECT_EQ(stored.stringForKey(key), "") << qPrintable(key);
    }
    // Clearing takes the driver type back to 1 from the 2 saved above.
    EXPECT_EQ(stored.integerForKey("ScannerDriverType"), 1);
}

TEST_F(Selection, ScannerChangesAreCountedOnce)
{
    EXPECT_TRUE(changes([] { scanner("RZ-MX520 series", 2).saveScannerDeviceSetting(); }));
    EXPECT_EQ(storedDefaults().stringForKey(KXScannerSettingPrefKey), "RZ-MX520 series");
    EXPECT_EQ(storedDefaults().integerForKey("ScannerDriverType"), 2);

    // The same name with another driver type stores the type but is no change.
    EXPECT_FALSE(changes([] { scanner("RZ-MX520 series", 1).saveScannerDeviceSetting(); }));
    EXPECT_EQ(storedDefaults().integerForKey("ScannerDriverType"), 1);

    EXPECT_TRUE(changes([] { scanner("", 2).saveScannerDeviceSetting(); }));
    EXPECT_EQ(storedDefaults().stringForKey(KXScannerSettingPrefKey), "");
    // The save before this has already emptied the name, so clearing finds nothing left to change.
    EXPECT_FALSE(changes([] { KXInstallDriverInfo::clearScannerDeviceSetting(); }));
}

TEST_F(Selection, ReactionsWithoutInstalledHandlersOnlyApplyTheDefaultShortcuts)
{
    // Empty functions take the place of the two window handlers. Clearing the news does not depend
    // on them, so it is still recorded.
    KXInstallDriverInfo::setEcoMonitorCloseHandler({});
    KXInstallDriverInfo::setNewsWindowCloseHandler({});
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(KXIsApplyDefaultShortcutPrefKey, false);
    defaults.synchronize();
    KXInstallDriverInfo::scannerDeviceChanged();
    EXPECT_EQ(m_reactions, QStringList{"news cleared"});
    EXPECT_TRUE(storedDefaults().boolForKey(KXIsApplyDefaultShortcutPrefKey));
}
