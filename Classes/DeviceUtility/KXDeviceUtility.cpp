/*
 * Starts the maker's printer or scanner utility for a function and obtains the ink region of the
 * selected printer. A launch goes from the function's devices, through a choice when there are
 * several, to the scanner's option text or the printer's event record. The printer path depends on
 * system and driver release: newer drivers name their utility, others share a fixed one. Selected
 * devices and the last ink region live in the user defaults, while alerts, questions and launches
 * go through m_services.
 */
#include "DeviceUtility/KXDeviceUtility.h"

#include "KuB/KXConnectingWinCtrl.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Define/KXDefine.h"
#include "Devices/KXInstallInfoManager.h"
#include "DeviceUtility/KXLCPlugIn.h"
#include "LaunchManager/KXLaunchManagerServices.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/IntegerReader.h"
#include "Platform/PrintSystem.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"
#include "Share/Classes/KXMainAppOptionText.h"
#include "Source/MVKLC/LCManagerInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstring>

namespace {

// Travels as the "ReqT" entry of the event record and tells the utility which function is wanted.
constexpr quint32 kSilentRequest = platform::fourCharCode("SLMD");
constexpr quint32 kAutoPowerRequest = platform::fourCharCode("APWR");
constexpr int kPrinterBit = 1;

const QString kSilentScannerOption = QStringLiteral("-f=\"VM\" -d=\"%scannerName%\" -o=\"Silent\"");
const QString kAutoPowerScannerOption = QStringLiteral("-f=\"VM\" -d=\"%scannerName%\" -o=\"AutoPower\"");

// The match is exact and in lower case, which suits QUrl::scheme() because it returns lower case.
// "usb" passes, "ipp" does not.
bool isUtilityScheme(const QString &scheme)
{
    for (const char *served : {"usb", "dqnp", "morvarznetwork", "bluetooth"}) {
        if (scheme == QLatin1String(served))
            return true;
    }
    return false;
}

// Whether the system is 10.5 or later, by its "major.minor" text.
bool isSystemAtLeast105()
{
    const QStringList parts = KXSystemUtility::systemVersion().split(QLatin1Char('.'));
    // Exactly two parts are required: "10.5" is compared, while a text such as "10.4.11" has three
    // parts and counts as older.
    if (parts.size() != 2)
        return false;
    return KXSystemUtility::compareSystemVersionNumber(platform::readInt(parts.at(0)), platform::readInt(parts.at(1)),
                                                       10, 5)
        >= 0;
}

// A driver of release 10 or later names its utility in the printer description.
bool isNewDriver(const QString &driverVersion)
{
    const QStringList parts = driverVersion.split(QLatin1Char('.'));
    return (parts.size() == 3 || parts.size() == 4) && platform::readInt(parts.at(0)) > 9;
}

QString withoutBidiMarks(QString path)
{
    // U+202C and U+202D are invisible direction marks. Left in the path, they would make it differ
    // from the name on disk and the existence check would fail.
    path.remove(QChar(0x202C));
    path.remove(QChar(0x202D));
    return path;
}

// The connecting window of a printer reading, closed on every path.
class ConnectingMessage
{
public:
    ConnectingMessage() : m_controller(KXConnectingWinCtrl::controllerWithMode(0)) { m_controller->showMessage(); }
    // Runs on every return from the scope. Copying is deleted so that one message is not closed
    // twice.
    ~ConnectingMessage() { m_controller->closeMessage(); }
    ConnectingMessage(const ConnectingMessage &) = delete;
    ConnectingMessage &operator=(const ConnectingMessage &) = delete;

private:
    KXConnectingWinCtrl *m_controller;
};

} // namespace

KXDeviceUtility::KXDeviceUtility(KXLaunchManagerServices *services)
    : m_services(services ? services : KXLaunchManagerServices::shared())
{
}

bool KXDeviceUtility::launchUtilityWithAppID(const QString &appID, const QString &funcID)
{
    const auto devices = m_services->devicesOfFunction(appID, funcID);
    if (devices.isEmpty()) {
        m_services->showLaunchAlert();
        return false;
    }
    const std::shared_ptr<KXDeviceInfo> device = devices.size() == 1 ? devices.first() : m_services->chooseDevice(devices);
    // No device chosen ends the launch without an alert, unlike an empty device list.
    if (!device)
        return false;
    // Tests one bit, so a device of type 3 (1 + 2) is handled as a printer.
    if (device->deviceType() & kPrinterBit)
        return launchDeviceUtility(funcID);
    launchScannerUtility(funcID);
    return true;
}

bool KXDeviceUtility::launchScannerUtility(const QString &funcID)
{
    const QString path = KXInstallInfoManager::sharedManager()->inatalledAppPath(ScanUtilityKey);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // Any ID other than the silent one gets the AutoPower option, so callers must pass only these
    // two functions.
    const QString option = funcID == KXSelfFunctionFuncIDSilent ? kSilentScannerOption : kAutoPowerScannerOption;
    const QString scanner = platform::UserDefaults::standardUserDefaults().stringForKey(KXScannerSettingPrefKey);
    m_services->launchApplication(path, KXMainAppOptionText::optionWithDeviceNames(option, QString(), scanner));
    return true;
}

bool KXDeviceUtility::launchDeviceUtility(const QString &funcID)
{
    quint32 request = 0;
    if (funcID == KXSelfFunctionFuncIDSilent)
        request = kSilentRequest;
    else if (funcID == KXSelfFunctionFuncIDAutoPower)
        request = kAutoPowerRequest;
    else
        return false;

    const QString queue = platform::UserDefaults::standardUserDefaults().stringForKey(KXPrinterQueueNamePrefKey);
    const QString deviceURI = deviceURIWithPMPrinter(queue);
    const QString scheme = QUrl(deviceURI).scheme();
    // An empty scheme also covers no selected queue and a queue the print system does not know,
    // since both give a null URI. These show an alert; an unserved scheme below returns quietly.
    if (scheme.isEmpty()) {
        showLaunchPrinterUtilAppError();
        return false;
    }
    if (!isUtilityScheme(scheme))
        return false;

    const QString utility = printerUtilityPathForQueue(queue);
    // A null path is kept away from resolve() and becomes an empty one, so an unknown utility and
    // a missing file end in the same alert.
    const QString path = utility.isNull() ? QString() : platform::SystemRoot::resolve(utility);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        showLaunchPrinterUtilAppError();
        return false;
    }
    m_services->openPrinterUtility(path, printerUtilityRequest(queue, deviceURI, request).toDescriptor());
    return true;
}

void KXDeviceUtility::showLaunchPrinterUtilAppError()
{
    m_services->showMessageAlert(QStringLiteral("LOCAL0101"));
}

QString KXDeviceUtility::deviceURIWithPMPrinter(const QString &queue)
{
    if (queue.isEmpty())
        return QString();
    const auto printer = platform::PrintSystem::printerWithID(queue);
    return printer ? printer->deviceURI : QString();
}

QString KXDeviceUtility::driverVersionWithPMPrinter(const QString &queue)
{
    // The driver's release is the version of its printer description.
    return platform::PrintSystem::ppdValue(queue, QStringLiteral("FileVersion"));
}

QString KXDeviceUtility::printerUtilityPathWithPMPrinter(const QString &queue)
{
    return platform::PrintSystem::ppdValue(queue, PrinterUtilityPathKey);
}

QString KXDeviceUtility::printerUtilityPathForQueue(const QString &queue)
{
    QString path;
    if (isSystemAtLeast105()) {
        const QString driverVersion = driverVersionWithPMPrinter(queue);
        // Without a version the driver's generation is unknown, so there is no fall back to the
        // fixed utility.
        if (driverVersion.isNull())
            return QString();
        if (isNewDriver(driverVersion)) {
            path = withoutBidiMarks(printerUtilityPathWithPMPrinter(queue));
            // A description may only name a utility of the maker's printer folder.
            const QString clean = QDir::cleanPath(path);
            // The prefix is tested on the cleaned path because ".." parts could otherwise lead out
            // of the folder: "A/../B" starts with "A" but means "B". The cleaned path is also the
            // one returned, so the path tested is the path opened.
            if (path.isEmpty() || !clean.startsWith(PrinterFolder))
                return QString();
            return clean;
        }
    }
    // Reached on older systems and with older drivers. The fixed utility is given only for a queue
    // listed among the installed printers.
    if (!KXInstallInfoManager::sharedManager()->driverInstallPrinterInfoWithQueueName(queue))
        return QString();
    return PrinterUtilityPath;
}

platform::EventRecord KXDeviceUtility::printerUtilityRequest(const QString &queue, const QString &deviceURI,
                                                             quint32 requestType)
{
    platform::EventRecord record;
    record.append(platform::fourCharCode("QueN"), platform::EventRecord::utf8Descriptor(queue));
    record.append(platform::fourCharCode("DevU"), platform::EventRecord::utf8Descriptor(deviceURI));
    record.append(platform::fourCharCode("SenA"), platform::EventRecord::typeDescriptor(platform::fourCharCode("VMEN")));
    record.append(platform::fourCharCode("ReqT"), platform::EventRecord::typeDescriptor(requestType));
    return record;
}

QString KXDeviceUtility::inkRegionString()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    const QString queue = defaults.stringForKey(KXPrinterQueueNamePrefKey);
    if (queue.isEmpty())
        return QString();
    const QString cachedQueue = defaults.stringForKey(KXAboutInkPrinterQueueNamePrefKey);
    // Drops the saved pair when the selection has moved, say from queue A to B. Otherwise a failed
    // reading of B would offer A's region further down.
    if (!cachedQueue.isEmpty() && cachedQueue != queue) {
        defaults.removeObjectForKey(KXAboutInkPrinterQueueNamePrefKey);
        defaults.removeObjectForKey(KXAboutInkRegionPrefKey);
        defaults.synchronize();
    }

    const QString region = m_services->inkRegionFromDevice(queue);
    // "0" is returned but not saved, so a region stored earlier for this queue stays available.
    if (region == QLatin1String("0"))
        return region;
    // Null means that the reading failed. An empty but non-null answer is still saved, and the
    // fallback below later treats it as nothing stored.
    if (!region.isNull()) {
        defaults.setObject(KXAboutInkPrinterQueueNamePrefKey, queue);
        defaults.setObject(KXAboutInkRegionPrefKey, region);
        defaults.synchronize();
        return region;
    }

    const QString cached = defaults.stringForKey(KXAboutInkRegionPrefKey);
    if (cached.isEmpty())
        return QString();
    // The saved region may be out of date, so it is used only if the user agrees; a refusal gives
    // null, like having no region.
    return m_services->askUseCachedInkRegion() ? cached : QString();
}

QString KXDeviceUtility::inkRegionFromDevice(const QString &queue)
{
    if (queue.isEmpty())
        return QString();
    std::unique_ptr<LCManagerInterface> manager = KXLCPlugIn::createManager();
    if (!manager)
        return QString();
    // Created after the plug-in check, so no window appears when there is nothing to ask. As a
    // local it closes after LCClosePrinter() and before the manager is destroyed.
    ConnectingMessage connecting;
    void *printer = manager->LCOpenPrinter(queue);
    QString region;
    // Reports on the LCOpenPrinter() call just above, so no other plug-in call may come between
    // them. On an error the region stays null, which inkRegionString() takes as a failed reading.
    if (manager->LCGetLastError() == 0) {
        tag_LC_INK_REGION buffer;
        std::memset(&buffer, 0, sizeof buffer);
        // strnlen() stops at the end of the buffer, so a region that fills it without a closing
        // zero is still read within bounds.
        if (manager->LCGetInkRegion(printer, &buffer))
            region = QString::fromUtf8(buffer.szInkRegion, qsizetype(strnlen(buffer.szInkRegion, sizeof buffer.szInkRegion)));
    }
    manager->LCClosePrinter(printer);
    return region;
}
