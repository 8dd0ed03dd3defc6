#pragma once

#include "Platform/NetServiceBrowserDelegate.h"
#include "Platform/ScannerDevice.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {

class NetServiceBrowser;
class ScannerBrowserDelegate;

// Finds scanners: USB scanners through udev (those udev's scanner rules mark, named by their
// product string), enumerated at start and then followed as they are plugged in and out; network
// scanners as the "_scanner._tcp." services Avahi sees. A change of USB scanners also has
// LocalScanners list again.
class ScannerBrowser : private NetServiceBrowserDelegate
{
public:
    // Bits of the browsed mask.
    static constexpr unsigned TypeMaskScanner = 0x2;
    static constexpr unsigned LocationMaskLocal = 0x100;
    static constexpr unsigned LocationMaskBonjour = 0x400;

    ScannerBrowser();
    ~ScannerBrowser() override;
    ScannerBrowser(const ScannerBrowser &) = delete;
    ScannerBrowser &operator=(const ScannerBrowser &) = delete;

    ScannerBrowserDelegate *delegate() const { return m_delegate; }
    void setDelegate(ScannerBrowserDelegate *delegate) { m_delegate = delegate; }
    unsigned browsedDeviceTypeMask() const { return m_mask; }
    void setBrowsedDeviceTypeMask(unsigned mask) { m_mask = mask; }

    // Browses what the mask asks for; scanners already there are reported at once.
    void start();
    void stop();
    bool isBrowsing() const { return m_browsing; }

    // The USB scanner at a sysfs device path; none when the device is gone, is no scanner or
    // has no product string.
    static std::optional<ScannerDevice> usbScannerAtPath(const QString &syspath);

private:
    struct Usb;

    void startUsb();
    void usbEvent();
    void report(const ScannerDevice &device, bool added, bool more);

    void netServiceBrowserDidFindService(NetServiceBrowser *browser, const std::shared_ptr<NetService> &service,
                                         bool moreComing) override;
    void netServiceBrowserDidRemoveService(NetServiceBrowser *browser, const std::shared_ptr<NetService> &service,
                                           bool moreComing) override;

    ScannerBrowserDelegate *m_delegate = nullptr;
    unsigned m_mask = 0;
    bool m_browsing = false;
    std::unique_ptr<Usb> m_usb;
    std::unique_ptr<NetServiceBrowser> m_network;
};

} // namespace platform
