/*
 * Answers questions about installed and catalogued drivers by asking the device managers and
 * turning their shared records into plain value structs. Each struct carries its record along, so
 * a driver found by a lookup can later be passed back to be compared or saved. A lookup that finds
 * nothing yields an empty optional. One case lies in between: a printer whose state is unknown
 * comes back as a struct with a null driver name and no record, and the methods that take drivers
 * or names allow for it.
 */
#include "AppDelegate/KXAppDelegatorDeviceServices.h"

#include "Catalogue/KXCategoryDriverInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Data/KXDataManager.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Devices/KXInstallInfoManager.h"
#include "Scanner/KXICADriverManager.h"

namespace {

using InstalledDriver = KXAppDelegatorDeviceServices::InstalledDriver;
using CategoryDriver = KXAppDelegatorDeviceServices::CategoryDriver;

// Dereferences the record unchecked, so the pointer must not be null; installedOrNone is the
// variant for lookups that may fail.
InstalledDriver installed(const std::shared_ptr<KXInstallDriverInfo> &info)
{
    return {info->driverName(), info->driverQueueName(), info->isNetwork(), info};
}

std::optional<InstalledDriver> installedOrNone(const std::shared_ptr<KXInstallDriverInfo> &info)
{
    if (!info)
        return std::nullopt;
    return installed(info);
}

std::optional<CategoryDriver> categoryOrNone(const std::shared_ptr<KXCategoryDriverInfo> &info)
{
    if (!info)
        return std::nullopt;
    return CategoryDriver{info->driverNames(), info->driverType(), info};
}

KXInstallInfoManager *inventory()
{
    return KXInstallInfoManager::sharedManager();
}

} // namespace

std::optional<InstalledDriver> KXAppDelegatorDeviceServices::installedPrinterWithQueueName(const QString &queueName)
{
    // Three outcomes, and the order matters: a queue known to be missing gives nullopt, a queue
    // with a record gives the full driver, and anything else falls through to the placeholder
    // below. Without this first test, a removed printer would also be returned as a placeholder
    // and look as if it were still there.
    if (inventory()->isPrinterQueueMissing(queueName))
        return std::nullopt;
    if (const auto printer = inventory()->driverInstallPrinterInfoWithQueueName(queueName))
        return installed(printer);
    // The print system cannot be asked: the stored printer is kept as it is.
    return InstalledDriver{QString(), queueName, false, nullptr};
}

std::optional<InstalledDriver> KXAppDelegatorDeviceServices::installedDriverWithDriverNames(
    const QStringList &names, int deviceType, int driverType, std::optional<bool> isNetwork)
{
    // Tests whether a value was given, not whether it is true: false still goes to the
    // four-argument search, while nullopt picks the overload that takes no connection argument.
    if (isNetwork)
        return installedOrNone(inventory()->driverInstallInfoWithDriverNames(names, deviceType, driverType, *isNetwork));
    return installedOrNone(inventory()->driverInstallInfoWithDriverNames(names, deviceType, driverType));
}

std::optional<InstalledDriver> KXAppDelegatorDeviceServices::defaultPrinter()
{
    return installedOrNone(inventory()->defaultPrinterDriverInstallInfo());
}

QList<InstalledDriver> KXAppDelegatorDeviceServices::installMorvaDriverInfos(int deviceType)
{
    QList<InstalledDriver> drivers;
    for (const auto &info : KXDataManager::installMorvaDriverInfos(deviceType))
        drivers.append(installed(info));
    return drivers;
}

bool KXAppDelegatorDeviceServices::hasCategoryFile(const QString &driverName, int deviceType, int driverType)
{
    // Null and empty differ here. The placeholder from installedPrinterWithQueueName has a null
    // name and passes, whereas an empty but non-null name goes on to the file lookup.
    if (driverName.isNull())
        return true; // a printer the print system could not be asked about is kept
    return !KXCategoryInfoManager::categoryFileName(driverName, deviceType, driverType).isEmpty();
}

std::optional<CategoryDriver> KXAppDelegatorDeviceServices::installCategoryDriverInfo(const QString &deviceID,
                                                                                                       int deviceType)
{
    return categoryOrNone(KXCategoryInfoManager::installCategoryDriverInfo(deviceID, deviceType));
}

bool KXAppDelegatorDeviceServices::isEqualDriverName(const CategoryDriver &driver, const QString &driverName)
{
    // A driver without a record matches no name, so a hand-built CategoryDriver compares as false.
    const auto info = driver.record;
    return info && info->isEqualDriverName(driverName);
}

QString KXAppDelegatorDeviceServices::deviceTypeWithDriverNames(const QStringList &names, int deviceType, int driverType)
{
    const auto device = KXCategoryInfoManager::deviceInfoWithDriverNames(names, deviceType, driverType);
    return device ? device->type() : QString();
}

std::optional<CategoryDriver> KXAppDelegatorDeviceServices::scannerDriverOfPrinterDevice(const QString &printerDriverName)
{
    const auto device = KXCategoryInfoManager::deviceInfoWithDriverName(printerDriverName, 1);
    // The type is checked before the scanner entry is read: a device of type "SFP" gives nullopt
    // here, whatever entries it has.
    if (!device || device->type() != QLatin1String("MFP"))
        return std::nullopt;
    return categoryOrNone(device->categoryDriverInfo(2));
}

void KXAppDelegatorDeviceServices::savePrinterDeviceSetting(const InstalledDriver &printer)
{
    // The placeholder for an unknown printer has no record, so saving it does nothing and does not
    // overwrite the stored selection.
    if (const auto info = printer.record)
        info->savePrinterDeviceSetting();
}

void KXAppDelegatorDeviceServices::saveScannerDeviceSetting(const InstalledDriver &scanner)
{
    if (const auto info = scanner.record)
        info->saveScannerDeviceSetting();
}

void KXAppDelegatorDeviceServices::clearPrinterDeviceSetting() { KXInstallDriverInfo::clearPrinterDeviceSetting(); }
void KXAppDelegatorDeviceServices::clearScannerDeviceSetting() { KXInstallDriverInfo::clearScannerDeviceSetting(); }
QString KXAppDelegatorDeviceServices::friendlyNameWithQueueID(const QString &queueID) { return KXInstallInfoManager::friendlyNameWithQueueID(queueID); }
void KXAppDelegatorDeviceServices::startScannerDiscovery() { KXICADriverManager::shareManager()->start(); }
bool KXAppDelegatorDeviceServices::isScannerDetected() { return KXICADriverManager::shareManager()->isDetect(); }
