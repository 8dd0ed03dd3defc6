#pragma once

namespace platform {

class ScannerBrowser;
struct ScannerDevice;

// Told about the scanners a ScannerBrowser sees come and go, on the main loop.
class ScannerBrowserDelegate
{
public:
    virtual ~ScannerBrowserDelegate() = default;
    virtual void deviceBrowserDidAddDevice(ScannerBrowser *browser, const ScannerDevice &device, bool moreComing) = 0;
    virtual void deviceBrowserDidRemoveDevice(ScannerBrowser *browser, const ScannerDevice &device, bool moreGoing) = 0;
};

} // namespace platform
