/*
 * Reports scanners to a delegate as they come and go, from the sources the mask selects. The USB
 * side enumerates udev's devices once, then follows a udev monitor through a socket notifier on
 * the event loop, with a table of the scanners present. The network side turns found and removed
 * services into the same kind of record. Both end in report(), which drops the news when there is
 * no delegate or browsing has stopped. The mask is read in start(), so a change to it takes effect
 * after stop() and another start().
 */
#include "Platform/ScannerBrowser.h"

#include "Platform/LocalScanners.h"
#include "Platform/NetService.h"
#include "Platform/NetServiceBrowser.h"
#include "Platform/ScannerBrowserDelegate.h"

#include <libudev.h>

#include <QHash>
#include <QList>
#include <QSocketNotifier>

namespace platform {

namespace {

const char kScannerService[] = "_scanner._tcp.";

// One overload for each udev type lets UdevPointer give back the reference that the udev call
// handed over.
struct UdevDeleter
{
    void operator()(udev *context) const { udev_unref(context); }
    void operator()(udev_device *device) const { udev_device_unref(device); }
    void operator()(udev_enumerate *enumerate) const { udev_enumerate_unref(enumerate); }
    void operator()(udev_monitor *monitor) const { udev_monitor_unref(monitor); }
};
template<typename T>
using UdevPointer = std::unique_ptr<T, UdevDeleter>;

// udev's scanner rules (shipped with SANE) mark the USB devices that are scanners.
bool isScanner(udev_device *device)
{
    // udev lists a USB device's interfaces as entries of their own, so the devtype test keeps one
    // scanner from counting several times. Both strings may be null and are tested before
    // strcmp().
    const char *devtype = udev_device_get_devtype(device);
    const char *matched = udev_device_get_property_value(device, "libsane_matched");
    return devtype && !strcmp(devtype, "usb_device") && matched && !strcmp(matched, "yes");
}

std::optional<ScannerDevice> scannerOf(udev_device *device)
{
    if (!device || !isScanner(device))
        return std::nullopt;
    // The string belongs to the udev device, so it is copied into a QString before that device is
    // released.
    const char *product = udev_device_get_sysattr_value(device, "product");
    if (!product || !*product)
        return std::nullopt;
    ScannerDevice scanner;
    scanner.name = QString::fromUtf8(product).trimmed();
    scanner.transport = ScannerDevice::TransportUSB;
    // The sysfs path doubles as the key of Usb::present, which is how a later removal finds this
    // record.
    scanner.persistentID = QString::fromUtf8(udev_device_get_syspath(device));
    return scanner;
}

// The service name is also the ID, so the record built when a service goes away carries the same
// ID as the one built when it was found.
ScannerDevice networkScanner(const NetService &service)
{
    ScannerDevice scanner;
    scanner.name = service.name();
    scanner.transport = ScannerDevice::TransportTCPIP;
    scanner.persistentID = service.name();
    return scanner;
}

} // namespace

// Members are destroyed in reverse order: the notifier goes before the monitor closes the
// descriptor it watches, and the context goes last.
struct ScannerBrowser::Usb
{
    UdevPointer<udev> context;
    UdevPointer<udev_monitor> monitor;
    std::unique_ptr<QSocketNotifier> notifier;
    QHash<QString, ScannerDevice> present; // by sysfs path
};

ScannerBrowser::ScannerBrowser() = default;

ScannerBrowser::~ScannerBrowser()
{
    stop();
}

void ScannerBrowser::start()
{
    if (m_browsing)
        return;
    // Set before either source starts, because report() drops everything while it is false.
    // Without TypeMaskScanner the browser still counts as browsing, but searches nothing.
    m_browsing = true;
    if (!(m_mask & TypeMaskScanner))
        return;
    if (m_mask & LocationMaskBonjour) {
        m_network = std::make_unique<NetServiceBrowser>();
        // The delegate is in place before the search begins, so that no result arrives unheard.
        m_network->setDelegate(this);
        m_network->searchForServicesOfType(QString::fromLatin1(kScannerService), QString());
    }
    if (m_mask & LocationMaskLocal)
        startUsb();
}

void ScannerBrowser::stop()
{
    m_browsing = false;
    m_usb.reset();
    m_network.reset();
}

// Uses a udev context of its own, so it needs no running browser. A path that is gone gives a null
// device, which scannerOf() turns into no result.
std::optional<ScannerDevice> ScannerBrowser::usbScannerAtPath(const QString &syspath)
{
    const UdevPointer<udev> context(udev_new());
    if (!context)
        return std::nullopt;
    const UdevPointer<udev_device> device(udev_device_new_from_syspath(context.get(), syspath.toUtf8().constData()));
    return scannerOf(device.get());
}

// The monitor is set up before the enumeration, so that a scanner plugged in between is not missed.
void ScannerBrowser::startUsb()
{
    LocalScanners::shared().refresh();
    auto usb = std::make_unique<Usb>();
    usb->context.reset(udev_new());
    if (!usb->context)
        return;
    usb->monitor.reset(udev_monitor_new_from_netlink(usb->context.get(), "udev"));
    // A monitor that cannot be filtered or enabled is dropped. The scanners already there are
    // still enumerated, but later changes are not followed.
    if (usb->monitor
        && (udev_monitor_filter_add_match_subsystem_devtype(usb->monitor.get(), "usb", "usb_device") < 0
            || udev_monitor_enable_receiving(usb->monitor.get()) < 0))
        usb->monitor.reset();
    if (usb->monitor) {
        usb->notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(usb->monitor.get()), QSocketNotifier::Read);
        QObject::connect(usb->notifier.get(), &QSocketNotifier::activated, [this] { usbEvent(); });
    }

    QList<ScannerDevice> found;
    const UdevPointer<udev_enumerate> enumerate(udev_enumerate_new(usb->context.get()));
    if (enumerate) {
        udev_enumerate_add_match_subsystem(enumerate.get(), "usb");
        udev_enumerate_add_match_property(enumerate.get(), "DEVTYPE", "usb_device");
        udev_enumerate_scan_devices(enumerate.get());
        udev_list_entry *entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
        {
            // A device that went away since the scan is skipped.
            const UdevPointer<udev_device> device(
                udev_device_new_from_syspath(usb->context.get(), udev_list_entry_get_name(entry)));
            if (const auto scanner = scannerOf(device.get())) {
                usb->present.insert(scanner->persistentID, *scanner);
                found.append(*scanner);
            }
        }
    }
    // Stored before the reports, since the delegate may call stop() from its callback. The loop
    // runs over the local list, and report() then drops the rest. With three scanners the "more"
    // flag is true, true, false.
    m_usb = std::move(usb);
    for (qsizetype i = 0; i < found.size(); ++i)
        report(found.at(i), true, i + 1 < found.size());
}

void ScannerBrowser::usbEvent()
{
    const UdevPointer<udev_device> device(udev_monitor_receive_device(m_usb->monitor.get()));
    if (!device)
        return;
    const char *action = udev_device_get_action(device.get());
    const QString syspath = QString::fromUtf8(udev_device_get_syspath(device.get()));
    // The sysfs attributes of a removed device can no longer be read, so the scanner is looked up
    // by path in the table instead of through scannerOf(). A path not in the table is ignored.
    if (action && !strcmp(action, "remove")) {
        const auto it = m_usb->present.find(syspath);
        if (it == m_usb->present.end())
            return;
        // Copied, because erase() destroys the entry that the report still needs.
        const ScannerDevice scanner = it.value();
        m_usb->present.erase(it);
        LocalScanners::shared().refresh();
        report(scanner, false, false);
    } else if (action && !strcmp(action, "add")) {
        // A scanner plugged in while startUsb() was enumerating can be in the table already and
        // still arrive here as an event; the lookup keeps it from being reported twice.
        const auto scanner = scannerOf(device.get());
        if (!scanner || m_usb->present.contains(syspath))
            return;
        m_usb->present.insert(syspath, *scanner);
        LocalScanners::shared().refresh();
        report(*scanner, true, false);
    }
}

// Nothing is reported once the delegate has stopped the browser.
void ScannerBrowser::report(const ScannerDevice &device, bool added, bool more)
{
    if (!m_delegate || !m_browsing)
        return;
    if (added)
        m_delegate->deviceBrowserDidAddDevice(this, device, more);
    else
        m_delegate->deviceBrowserDidRemoveDevice(this, device, more);
}

void ScannerBrowser::netServiceBrowserDidFindService(NetServiceBrowser *browser,
                                                     const std::shared_ptr<NetService> &service, bool moreComing)
{
    Q_UNUSED(browser);
    report(networkScanner(*service), true, moreComing);
}

void ScannerBrowser::netServiceBrowserDidRemoveService(NetServiceBrowser *browser,
                                                       const std::shared_ptr<NetService> &service, bool moreComing)
{
    Q_UNUSED(browser);
    report(networkScanner(*service), false, moreComing);
}

} // namespace platform
