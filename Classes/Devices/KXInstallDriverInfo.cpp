/*
 * Writes the selected printer or scanner to the user defaults and sets off the reactions when the
 * stored name really changed. Saving and clearing both go through replaceSelection, which returns
 * the former value, and held then decides whether that was a change. The window handlers are
 * process-wide statics, so one installed handler serves every record.
 */
#include "Devices/KXInstallDriverInfo.h"

#include "Define/KXDefine.h"
#include "Region/KXNewsClearHook.h"

#include "Platform/UserDefaults.h"

namespace {

const QString kScannerDriverTypeKey = QStringLiteral("ScannerDriverType");

KXInstallDriverInfo::Handler &ecoMonitorCloseHandler()
{
    static KXInstallDriverInfo::Handler handler;
    return handler;
}

KXInstallDriverInfo::Handler &newsWindowCloseHandler()
{
    static KXInstallDriverInfo::Handler handler;
    return handler;
}

// Writes the values and synchronises; answers what the selection key held before.
QVariant replaceSelection(const QString &selectionKey, const QVariantMap &values)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Read before the loop, because the selection key is itself among the values written there.
    const QVariant previous = defaults.objectForKey(selectionKey);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        defaults.setObject(it.key(), it.value());
    defaults.synchronize();
    return previous;
}

bool held(const QVariant &previous, const QString &value)
{
    // The type check tells a stored empty string from a missing key. Both convert to an empty
    // string, so without it clearing a selection that was never stored would pass as no change.
    return previous.typeId() == QMetaType::QString && previous.toString() == value;
}

} // namespace

void KXInstallDriverInfo::savePrinterDeviceSetting() const
{
    if (m_driverQueueName.isEmpty()) {
        clearPrinterDeviceSetting();
        return;
    }
    const QVariant previous = replaceSelection(KXPrinterQueueNamePrefKey, {{KXPrinterQueueNamePrefKey, m_driverQueueName}});
    if (!held(previous, m_driverQueueName))
        printerDeviceChanged();
}

void KXInstallDriverInfo::saveScannerDeviceSetting() const
{
    if (m_driverName.isEmpty()) {
        clearScannerDeviceSetting();
        return;
    }
    // Only the name is compared: the same name with another driver type is stored but causes no
    // reaction.
    const QVariant previous = replaceSelection(
        KXScannerSettingPrefKey, {{KXScannerSettingPrefKey, m_driverName}, {kScannerDriverTypeKey, qlonglong(m_driverType)}});
    if (!held(previous, m_driverName))
        scannerDeviceChanged();
}

void KXInstallDriverInfo::clearPrinterDeviceSetting()
{
    const QVariant previous = replaceSelection(KXPrinterQueueNamePrefKey, {{KXPrinterDeviceIDPrefKey, QString()},
                                                                           {KXPrinterQueueNamePrefKey, QString()},
                                                                           {KXPrinterTypePrefKey, QString()}});
    if (!held(previous, QString()))
        printerDeviceChanged();
}

void KXInstallDriverInfo::clearScannerDeviceSetting()
{
    // The driver type goes back to 1, the value a new record starts with, while the other keys
    // become empty strings.
    const QVariant previous = replaceSelection(KXScannerSettingPrefKey, {{KXScannerSettingPrefKey, QString()},
                                                                         {KXScannerDeviceIDPrefKey, QString()},
                                                                         {KXScannerTypePrefKey, QString()},
                                                                         {kScannerDriverTypeKey, qlonglong(1)}});
    if (!held(previous, QString()))
        scannerDeviceChanged();
}

void KXInstallDriverInfo::printerDeviceChanged()
{
    deviceChanged();
}

void KXInstallDriverInfo::scannerDeviceChanged()
{
    deviceChanged();
}

void KXInstallDriverInfo::setEcoMonitorCloseHandler(Handler handler)
{
    ecoMonitorCloseHandler() = std::move(handler);
}

void KXInstallDriverInfo::setNewsWindowCloseHandler(Handler handler)
{
    newsWindowCloseHandler() = std::move(handler);
}

void KXInstallDriverInfo::deviceChanged()
{
    // Calling an empty std::function throws, so each handler is tested first.
    if (ecoMonitorCloseHandler())
        ecoMonitorCloseHandler()();
    KXNewsClearHook::clear();
    if (newsWindowCloseHandler())
        newsWindowCloseHandler()();
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(KXIsApplyDefaultShortcutPrefKey, true);
    // replaceSelection synchronised before this flag was set, so the flag needs its own call.
    defaults.synchronize();
}
