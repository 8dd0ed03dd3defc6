#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class KXCategoryDriverInfo;
class KXInstallDriverInfo;

// The devices: installed printers and scanners, category drivers, the stored device selection.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorDeviceServices
{
public:
    // An installed printer or scanner driver (the print system's queue or a scanner driver).
    struct InstalledDriver
    {
        QString driverName;
        QString driverQueueName;
        bool isNetwork = false;
        // The device layer's own record; null when the print system could not be asked.
        std::shared_ptr<KXInstallDriverInfo> record;
    };
    // A driver entry of a category file: the driver names it accepts and its driver type.
    struct CategoryDriver
    {
        QStringList driverNames;
        int driverType = 1;
        std::shared_ptr<KXCategoryDriverInfo> record;
    };

    virtual ~KXAppDelegatorDeviceServices() = default;

    virtual std::optional<InstalledDriver> installedPrinterWithQueueName(const QString &queueName);
    virtual std::optional<InstalledDriver> installedDriverWithDriverNames(const QStringList &names, int deviceType,
                                                                          int driverType, std::optional<bool> isNetwork);
    virtual std::optional<InstalledDriver> defaultPrinter();
    virtual QList<InstalledDriver> installMorvaDriverInfos(int deviceType);
    virtual bool hasCategoryFile(const QString &driverName, int deviceType, int driverType);
    virtual std::optional<CategoryDriver> installCategoryDriverInfo(const QString &deviceID, int deviceType);
    virtual bool isEqualDriverName(const CategoryDriver &driver, const QString &driverName);
    // "type" ("MFP", "SFP", "SFS") of the category device of the names, null when none.
    virtual QString deviceTypeWithDriverNames(const QStringList &names, int deviceType, int driverType);
    // The first scanner driver entry of the category device of a printer driver name.
    virtual std::optional<CategoryDriver> scannerDriverOfPrinterDevice(const QString &printerDriverName);
    virtual void savePrinterDeviceSetting(const InstalledDriver &printer);
    virtual void saveScannerDeviceSetting(const InstalledDriver &scanner);
    virtual void clearPrinterDeviceSetting();
    virtual void clearScannerDeviceSetting();
    virtual QString friendlyNameWithQueueID(const QString &queueID);
    virtual void startScannerDiscovery();
    virtual bool isScannerDetected();
};
