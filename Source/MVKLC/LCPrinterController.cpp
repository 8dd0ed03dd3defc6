/*
 * Turns a print-queue ID into the facts needed to open its printer. printerInfo takes the queue's
 * device URI and make-and-model from the print system, cuts the serial number out of the URI and
 * looks it up among the USB devices that libudev lists. The place of the matching device on its
 * bus is packed into a 32-bit location ID. No match gives location ID 0, and the queue is still
 * reported.
 */
#include "Source/MVKLC/LCPrinterController.h"

#include "Platform/IntegerReader.h"
#include "Platform/PrintSystem.h"

#include <libudev.h>

#include <cstring>

namespace {

QString sysattr(udev_device *device, const char *name)
{
    const char *value = udev_device_get_sysattr_value(device, name);
    return value ? QString::fromUtf8(value) : QString();
}

LCPrinterController::USBDevice usbDeviceOf(udev_device *device)
{
    LCPrinterController::USBDevice usb;
    usb.name = sysattr(device, "product");
    usb.serialNumber = sysattr(device, "serial");
    const QString bus = sysattr(device, "busnum");
    const QString path = sysattr(device, "devpath");
    // Only the bus number and device path decide this, since the location ID is built from them; a
    // missing product or serial text just stays null.
    usb.readable = !bus.isEmpty() && !path.isEmpty();
    usb.locationID = usb.readable ? LCPrinterController::locationIDOfPath(platform::readInt(bus), path) : 0;
    return usb;
}

} // namespace

std::unique_ptr<LCPrinterInfo> LCPrinterController::printerInfo(const QString &queueID)
{
    if (queueID.isEmpty())
        return nullptr;
    const auto printer = platform::PrintSystem::printerWithID(queueID);
    if (!printer || printer->deviceURI.isEmpty() || printer->makeAndModel.isEmpty())
        return nullptr;
    // Stays 0 for a queue whose URI has no serial number or whose device is not connected; that
    // does not make the lookup fail.
    uint32_t locationID = 0;
    getLocationID(printer->makeAndModel, serialNumberOfDeviceURI(printer->deviceURI), &locationID);
    auto info = std::make_unique<LCPrinterInfo>();
    info->setPrinterURI(printer->deviceURI);
    info->setPrinterType(printer->makeAndModel);
    info->setLocationId(locationID);
    return info;
}

void LCPrinterController::getLocationID(const QString &makeAndModel, const QString &serialNumber,
                                        uint32_t *locationID)
{
    if (!locationID)
        return;
    *locationID = 0;
    if (serialNumber.isEmpty())
        return;
    *locationID = locationIDOfDevice(usbDevices(), makeAndModel, serialNumber);
}

QString LCPrinterController::serialNumberOfDeviceURI(const QString &deviceURI)
{
    static const QString key = QStringLiteral("serial=");
    const qsizetype start = deviceURI.indexOf(key);
    if (start < 0)
        return {};
    // The number runs up to a second "serial=" or the end; USB URIs also go on after it with
    // "&": "...?serial=ABC&interface=1".
    const qsizetype valueStart = start + key.size();
    // For "?serial=ABC&interface=1" the value starts at 8 and the ampersand is at 11, so three
    // characters, "ABC", are taken.
    qsizetype end = deviceURI.indexOf(key, valueStart);
    const qsizetype ampersand = deviceURI.indexOf(QLatin1Char('&'), valueStart);
    if (ampersand >= 0 && (end < 0 || ampersand < end))
        end = ampersand;
    // A length of -1 makes mid run to the end of the string.
    return deviceURI.mid(valueStart, end < 0 ? -1 : end - valueStart);
}

std::vector<LCPrinterController::USBDevice> LCPrinterController::usbDevices()
{
    std::vector<USBDevice> devices;
    udev *context = udev_new();
    if (!context)
        return devices;
    udev_enumerate *enumerate = udev_enumerate_new(context);
    if (enumerate && udev_enumerate_add_match_subsystem(enumerate, "usb") >= 0
        && udev_enumerate_scan_devices(enumerate) >= 0) {
        udev_list_entry *entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
        {
            udev_device *device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (!device)
                continue;
            const char *type = udev_device_get_devtype(device);
            // The usb subsystem also lists the interfaces of each device; only whole devices carry
            // the attributes read here.
            if (type && !strcmp(type, "usb_device"))
                devices.push_back(usbDeviceOf(device));
            // The attribute texts belong to the udev device, so usbDeviceOf has to copy them into
            // QStrings before this release.
            udev_device_unref(device);
        }
    }
    udev_enumerate_unref(enumerate);
    udev_unref(context);
    return devices;
}

uint32_t LCPrinterController::locationIDOfDevice(const std::vector<USBDevice> &devices, const QString &makeAndModel,
                                                 const QString &serialNumber)
{
    if (serialNumber.isEmpty())
        return 0;
    for (const USBDevice &device : devices) {
        // An empty name occurs in every make-and-model.
        if (device.name.isEmpty() || !makeAndModel.contains(device.name))
            continue;
        // Tested after the name, so an unreadable device of another model does not end the search.
        if (!device.readable)
            return 0;
        if (device.serialNumber == serialNumber)
            return device.locationID;
    }
    return 0;
}

uint32_t LCPrinterController::locationIDOfPath(int busNumber, const QString &devicePath)
{
    uint32_t locationID = uint32_t(busNumber & 0xFF) << 24;
    int shift = 20;
    for (const QString &port : devicePath.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        // Six ports fill the 24 bits below the bus number; deeper ones are dropped.
        if (shift < 0)
            break;
        // Bus 3 with path "1.4" gives 0x03000000, then 1 << 20 and 4 << 16, so 0x03140000. The
        // mask keeps a port from spilling into its neighbour's nibble.
        locationID |= uint32_t(platform::readInt(port) & 0xF) << shift;
        shift -= 4;
    }
    return locationID;
}
