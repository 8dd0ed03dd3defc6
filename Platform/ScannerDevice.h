#pragma once

#include <QString>

namespace platform {

// One scanner a ScannerBrowser reports.
struct ScannerDevice
{
    enum Transport { TransportUSB, TransportTCPIP };
    // Bits of type.
    static constexpr unsigned TypeScanner = 0x2;

    QString name;         // USB: the device's product string; TCP/IP: the service name
    unsigned type = TypeScanner;
    Transport transport = TransportUSB;
    QString persistentID; // USB: the device's sysfs path; TCP/IP: the service name
};

} // namespace platform
