/*
 * Answers what is installed: applications from a map filled by readFromPath, and devices from
 * lists built out of the print system, the stored discovery results and the scanner service. Each
 * source is turned into KXInstallDriverInfo records first, and the lookups then walk those records
 * for a default flag, a queue ID, or a name with a type mask and network flag. Only the
 * application map is state; a device lookup sees the machine as it is at the call.
 */
#include "Devices/KXInstallInfoManager.h"

#include "Define/KXDefine.h"
#include "Scanner/KXICADriverManager.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Share/Classes/KXInstalledApp.h"
#include "Scanner/KXTWAINManager.h"

#include "Platform/PrintSystem.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <optional>

namespace {

using DriverList = QList<std::shared_ptr<KXInstallDriverInfo>>;
using platform::PrintSystem;

constexpr int kPrinterDeviceType = 1;
constexpr int kScannerDeviceType = 2;
// Driver types are bits tested with a mask, so a further one must be a free power of two; the
// device types above are compared as plain values.
constexpr int kServiceDriverType = 1;
constexpr int kImageCaptureDriverType = 2;

// The scheme as the URI spells it: network printers are told by an exact, case-sensitive match.
bool isNetworkURI(const QString &deviceURI)
{
    // Without a colon indexOf gives -1 and left(-1) returns the whole string, so such a URI is
    // compared in full.
    const QString scheme = deviceURI.left(deviceURI.indexOf(QLatin1Char(':')));
    return scheme == KXMorvaRZNetwork || scheme == KXDQNP;
}

// The name the user sees; a queue without a description shows its ID.
QString friendlyName(const PrintSystem::Printer &printer)
{
    return printer.printerInfo.isEmpty() ? printer.printerID : printer.printerInfo;
}

std::shared_ptr<KXInstallDriverInfo> printerRecord(const PrintSystem::Printer &printer)
{
    // The driver type is left at its initial 1, which is why printers match the default mask.
    auto info = std::make_shared<KXInstallDriverInfo>();
    info->setDriverFriendlyName(friendlyName(printer));
    info->setDriverName(printer.makeAndModel);
    info->setDriverQueueName(printer.printerID);
    info->setIsDefault(printer.isDefault);
    info->setIsNetwork(isNetworkURI(printer.deviceURI));
    return info;
}

// The printers with a device URI, in the print system's order; an empty optional when it cannot
// be asked.
std::optional<DriverList> printerRecords()
{
    // The empty optional keeps "could not ask" apart from "no printers"; isPrinterQueueMissing
    // depends on that difference.
    const auto printers = PrintSystem::printerList();
    if (!printers)
        return std::nullopt;
    DriverList records;
    for (const PrintSystem::Printer &printer : *printers) {
        if (!printer.deviceURI.isEmpty())
            records.append(printerRecord(printer));
    }
    return records;
}

std::shared_ptr<KXInstallDriverInfo> scannerRecord(const QString &name, bool isNetwork, int driverType)
{
    auto info = std::make_shared<KXInstallDriverInfo>();
    info->setDriverName(name);
    info->setIsNetwork(isNetwork);
    info->setDriverType(driverType);
    return info;
}

// The scanners discovery stored, newest first, then the scanner service's drivers.
DriverList scannerRecords()
{
    DriverList records;
    for (const KXICADriverManager::StoredDriver &stored : KXICADriverManager::storedDrivers()) {
        // The suffix gives a network scanner a name of its own, so one model found both ways
        // yields two distinct names. The network lookup below adds the same suffix before
        // comparing.
        const QString name = stored.networkDevice ? stored.driverName + KXNetworkScannerSuffix : stored.driverName;
        records.append(scannerRecord(name, stored.networkDevice, kImageCaptureDriverType));
    }
    const KXTWAINManager twain;
    // The service supplies names alone, so the network flag is read from the name's ending.
    for (const QString &name : twain.productNames())
        records.append(scannerRecord(name, name.endsWith(KXNetworkScannerSuffix), kServiceDriverType));
    return records;
}

} // namespace

KXInstallInfoManager *KXInstallInfoManager::sharedManager()
{
    static KXInstallInfoManager manager;
    return &manager;
}

// ---- Installed applications ----

void KXInstallInfoManager::readFromPath(const QString &path)
{
    bool ok = false;
    const QVariantMap list = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(path), &ok);
    if (!ok)
        return;
    const QVariantMap applications = list.value(QStringLiteral("Applications")).toMap();
    // Entries under other keys stay, so several lists can be read one after another; for a key in
    // two of them the later one wins.
    for (auto it = applications.cbegin(); it != applications.cend(); ++it)
        m_installedAppInfoDic.insert(it.key(), KXInstalledApp::initWithDictionary(it.value().toMap()));
}

std::shared_ptr<KXInstalledApp> KXInstallInfoManager::installedAppInfo(const QString &key) const
{
    // An unknown key gives a null pointer, which the path methods below turn into a null string.
    return m_installedAppInfoDic.value(key);
}

bool KXInstallInfoManager::isInatalledApp(const QString &key) const
{
    return m_installedAppInfoDic.contains(key);
}

QString KXInstallInfoManager::inatalledAppPath(const QString &key) const
{
    const auto app = installedAppInfo(key);
    return app ? app->appPath() : QString();
}

QString KXInstallInfoManager::inatalledAppCheckModPath(const QString &key) const
{
    const auto app = installedAppInfo(key);
    return app ? app->checkModulePath() : QString();
}

// ---- Installed devices ----

DriverList KXInstallInfoManager::installDriverInfos(int deviceType) const
{
    // Failure to ask the print system looks like an empty list here; use isPrinterQueueMissing
    // where the two must be told apart.
    if (deviceType == kPrinterDeviceType)
        return printerRecords().value_or(DriverList());
    if (deviceType == kScannerDeviceType)
        return scannerRecords();
    return {};
}

std::shared_ptr<KXInstallDriverInfo> KXInstallInfoManager::defaultPrinterDriverInstallInfo() const
{
    for (const auto &info : installDriverInfos(kPrinterDeviceType)) {
        // The returned shared pointer keeps the record alive after the temporary list is gone.
        if (info->isDefault())
            return info;
    }
    return nullptr;
}

std::shared_ptr<KXInstallDriverInfo> KXInstallInfoManager::driverInstallPrinterInfoWithQueueName(const QString &queueName) const
{
    if (queueName.isEmpty())
        return nullptr;
    for (const auto &info : installDriverInfos(kPrinterDeviceType)) {
        if (info->driverQueueName() == queueName)
            return info;
    }
    return nullptr;
}

bool KXInstallInfoManager::isPrinterQueueMissing(const QString &queueName) const
{
    // An empty name means that no printer is selected, so nothing can be missing.
    if (queueName.isEmpty())
        return false;
    const auto printers = printerRecords();
    // The optional is tested first, so the list is searched only after a real answer. Queues
    // without a device URI were dropped from it and therefore count as missing.
    return printers && std::none_of(printers->cbegin(), printers->cend(), [&](const auto &info) {
        return info->driverQueueName() == queueName;
    });
}

std::shared_ptr<KXInstallDriverInfo> KXInstallInfoManager::driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                                         int deviceType) const
{
    // Mask 1 leaves out scanners found by discovery, whose type is 2; pass 2 for those alone or 3
    // for both kinds.
    return driverInstallInfoWithDriverNames(driverNames, deviceType, 1);
}

// The installed list is the outer loop: among several matches the earliest installed driver wins.
std::shared_ptr<KXInstallDriverInfo> KXInstallInfoManager::driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                                         int deviceType,
                                                                                         int driverType) const
{
    if (driverNames.isEmpty())
        return nullptr;
    for (const auto &info : installDriverInfos(deviceType)) {
        // With mask 1 a type 2 driver gives 2 & 1 = 0 and is skipped; with mask 3 it gives 2 and
        // stays.
        if (!(info->driverType() & driverType))
            continue;
        if (driverNames.contains(info->driverName()))
            return info;
    }
    return nullptr;
}

std::shared_ptr<KXInstallDriverInfo> KXInstallInfoManager::driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                                         int deviceType,
                                                                                         bool isNetwork) const
{
    // Overload choice hangs on the third argument's type: true or false arrives here as the
    // network flag, while an int is taken as the driver type mask.
    return driverInstallInfoWithDriverNames(driverNames, deviceType, 1, isNetwork);
}

std::shared_ptr<KXInstallDriverInfo> KXInstallInfoManager::driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                                         int deviceType, int driverType,
                                                                                         bool isNetwork) const
{
    // Only scanner records carry the suffix in their names; a network printer is compared by its
    // plain name.
    const bool networkScanner = isNetwork && deviceType == kScannerDeviceType;
    for (const auto &info : installDriverInfos(deviceType)) {
        if (!(info->driverType() & driverType) || info->isNetwork() != isNetwork)
            continue;
        for (const QString &name : driverNames) {
            // Callers pass names without the suffix: "ABC" matches the network scanner "ABC
            // Network", and a name that already ends in the suffix would get it twice.
            if (info->driverName() == (networkScanner ? name + KXNetworkScannerSuffix : name))
                return info;
        }
    }
    return nullptr;
}

QString KXInstallInfoManager::friendlyNameWithQueueID(const QString &queueID)
{
    if (queueID.isNull())
        return {};
    // The queue is asked for directly, without the device URI filter of the lists above.
    const auto printer = PrintSystem::printerWithID(queueID);
    return printer ? friendlyName(*printer) : QString();
}

QString KXInstallInfoManager::driverNameWithQueueID(const QString &queueID)
{
    if (queueID.isNull())
        return {};
    const auto printer = PrintSystem::printerWithID(queueID);
    return printer ? printer->makeAndModel : QString();
}
