#pragma once

#include "Source/MVKLC/LCPrinterInfo.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Finds the facts of a print queue: its device URI and make-and-model from the print system and
// the USB location ID of the device that carries the URI's serial number.
class LCPrinterController
{
public:
    // A USB device as the system lists it.
    struct USBDevice
    {
        QString name;         // the product string
        QString serialNumber; // null when the device has none
        uint32_t locationID = 0;
        bool readable = true; // false when the device's details could not be read
    };

    // Null for a null or empty ID, an unreachable print system, an unknown queue, or a queue
    // without device URI or make-and-model.
    std::unique_ptr<LCPrinterInfo> printerInfo(const QString &queueID);
    // Writes 0, then the location ID of the USB device whose name occurs in the make-and-model
    // and whose serial number is this one.
    void getLocationID(const QString &makeAndModel, const QString &serialNumber, uint32_t *locationID);

    // The text after "serial=" up to the next "serial=" or "&"; null without "serial=".
    static QString serialNumberOfDeviceURI(const QString &deviceURI);
    // The connected USB devices (libudev).
    static std::vector<USBDevice> usbDevices();
    // The search of getLocationID over a device list: devices without a name are passed over, and
    // a device whose details cannot be read ends the search.
    static uint32_t locationIDOfDevice(const std::vector<USBDevice> &devices, const QString &makeAndModel,
                                       const QString &serialNumber);
    // Bus number in the top byte, then one nibble per port of the device path ("1.4" -> 0x..14...).
    static uint32_t locationIDOfPath(int busNumber, const QString &devicePath);
};
