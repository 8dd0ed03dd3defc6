#pragma once

#include "Platform/EventRecord.h"

#include <QString>

class KXLaunchManagerServices;

// The device utilities of the built-in functions "111" (silent settings) and "211" (auto power):
// the maker's printer utility, opened with a request record for the selected print queue, or the
// scanner utility with its option; and the selected printer's ink region read through the printer
// information plug-in, with the last good region kept per queue.
class KXDeviceUtility
{
public:
    inline static const QString PrinterUtilityPath =
        QStringLiteral("/Library/Printers/Morva/DQPrinter/Utilities/MorvaRZPrinterUtility.app");
    // Utility paths that a printer description names must lie in this folder.
    inline static const QString PrinterFolder = QStringLiteral("/Library/Printers/Morva/");
    inline static const QString PrinterUtilityPathKey = QStringLiteral("APPrinterUtilityPath");
    inline static const QString ScanUtilityKey = QStringLiteral("RZ Scan Utility");

    // The services of the launch manager (the shared ones when null).
    explicit KXDeviceUtility(KXLaunchManagerServices *services = nullptr);

    // The dispatcher's branch of "111" and "211": the device of the function (chosen when there are
    // several), then its printer or scanner utility. True when the click is to be counted.
    bool launchUtilityWithAppID(const QString &appID, const QString &funcID);
    // The printer utility for the selected print queue; true when it was opened.
    bool launchDeviceUtility(const QString &funcID);
    void showLaunchPrinterUtilAppError();

    // The print queue's values; null when the queue or the value is missing.
    static QString deviceURIWithPMPrinter(const QString &queue);
    static QString driverVersionWithPMPrinter(const QString &queue);
    static QString printerUtilityPathWithPMPrinter(const QString &queue);
    // The utility path (a suite path) for the queue by the system and driver versions, with the
    // bidi marks U+202C and U+202D removed; null when there is none.
    static QString printerUtilityPathForQueue(const QString &queue);
    // The request: 'QueN' and 'DevU' as 'utf8', 'SenA' 'VMEN' and 'ReqT' as 'type'.
    static platform::EventRecord printerUtilityRequest(const QString &queue, const QString &deviceURI,
                                                       quint32 requestType);

    // The selected printer's ink region, the cached one offered when the printer cannot be read.
    QString inkRegionString();
    // One read of the queue's ink region through the plug-in; null when it cannot be read.
    static QString inkRegionFromDevice(const QString &queue);

private:
    bool launchScannerUtility(const QString &funcID);

    KXLaunchManagerServices *m_services;
};
