/*
 * Gathers scanner names from the device browser and the network browsing and puts both through one
 * test: stored already, or else known to the catalogue. A USB device is tested at once by its own
 * name; a TCP/IP device only starts the network browsing, which later calls back with models.
 * start() has to run first, since it creates both browsers. The names outlast the process in the
 * user defaults, while the detected flag starts at false on each start().
 */
#include "Scanner/KXICADriverManager.h"

#include "Catalogue/KXCategoryInfoManager.h"
#include "Define/KXDefine.h"
#include "Scanner/KXICABonjour.h"

#include "Platform/ScannerBrowser.h"
#include "Platform/UserDefaults.h"

namespace {

const QString kDriverNameKey = QStringLiteral("DriverName");
const QString kNetworkDeviceKey = QStringLiteral("NetworkDevice");
const QString kNetworkScannerNamePrefix = QStringLiteral("Morva ");
constexpr int kScannerDeviceType = 2;
constexpr int kImageCaptureDriverType = 2;

} // namespace

// Lives until the process ends.
KXICADriverManager *KXICADriverManager::shareManager()
{
    static KXICADriverManager *manager = new KXICADriverManager;
    return manager;
}

KXICADriverManager::KXICADriverManager() = default;
// Defined here, where the browser types are complete, because the unique_ptr members need that to
// delete them; the header only forward-declares them.
KXICADriverManager::~KXICADriverManager() = default;

void KXICADriverManager::start()
{
    m_deviceBrowser = std::make_unique<platform::ScannerBrowser>();
    m_isDetect = false;
    m_deviceBrowser->setDelegate(this);
    // The bits are added to the browser's present mask, so what it browses for already stays
    // included.
    m_deviceBrowser->setBrowsedDeviceTypeMask(m_deviceBrowser->browsedDeviceTypeMask()
                                              | platform::ScannerBrowser::TypeMaskScanner
                                              | platform::ScannerBrowser::LocationMaskLocal
                                              | platform::ScannerBrowser::LocationMaskBonjour);
    m_deviceBrowser->start();
    m_bonjour = std::make_unique<KXICABonjour>();
}

QList<KXICADriverManager::StoredDriver> KXICADriverManager::storedDrivers()
{
    QList<StoredDriver> drivers;
    const QVariantList list = platform::UserDefaults::standardUserDefaults().arrayForKey(KXScannerICADriverListPrefKey);
    for (const QVariant &entry : list) {
        const QVariantMap dictionary = entry.toMap();
        const QVariant name = dictionary.value(kDriverNameKey);
        // The type is tested first because toString() would also turn a number into a name.
        if (name.typeId() != QMetaType::QString || name.toString().isEmpty())
            continue;
        drivers.append({name.toString(), dictionary.value(kNetworkDeviceKey).toBool()});
    }
    return drivers;
}

bool KXICADriverManager::isExistWithDriverName(const QString &driverName, bool networkDevice) const
{
    const QList<StoredDriver> drivers = storedDrivers();
    // Name and connection must both match, so one name seen by USB and over the network makes two
    // entries.
    return std::any_of(drivers.cbegin(), drivers.cend(), [&](const StoredDriver &driver) {
        return driver.driverName == driverName && driver.networkDevice == networkDevice;
    });
}

void KXICADriverManager::writeICADriveInfoWithDriverName(const QString &driverName, bool networkDevice)
{
    if (isExistWithDriverName(driverName, networkDevice))
        return;
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Takes the raw list instead of storedDrivers(), so entries that one skips are still there
    // after the rewrite.
    QVariantList list = defaults.arrayForKey(KXScannerICADriverListPrefKey);
    list.prepend(QVariantMap{{kDriverNameKey, driverName}, {kNetworkDeviceKey, networkDevice}});
    defaults.setObject(KXScannerICADriverListPrefKey, list);
    defaults.synchronize();
}

void KXICADriverManager::knownScannerSeen(const QString &driverName, bool networkDevice)
{
    // Asked before the catalogue: a name stored in an earlier run counts as detected without a
    // lookup.
    if (isExistWithDriverName(driverName, networkDevice)) {
        m_isDetect = true;
        return;
    }
    if (KXCategoryInfoManager::categoryFileName(driverName, kScannerDeviceType, kImageCaptureDriverType).isEmpty())
        return;
    m_isDetect = true;
    writeICADriveInfoWithDriverName(driverName, networkDevice);
}

void KXICADriverManager::findBonjourDevice(const QString &model)
{
    // Measured in bytes and before the prefix is added: 128 characters of two bytes each make 256
    // and are dropped, though 128 is below the limit.
    if (model.toUtf8().size() > kMaximumModelLength)
        return;
    knownScannerSeen(kNetworkScannerNamePrefix + model, true);
}

// A network scanner's own name is not used: the network browsing reports its model.
void KXICADriverManager::deviceBrowserDidAddDevice(platform::ScannerBrowser *browser,
                                                   const platform::ScannerDevice &device, bool moreComing)
{
    Q_UNUSED(browser);
    Q_UNUSED(moreComing);
    // The type is a set of bits, so the scanner bit is tested alone and other bits do not matter.
    if (!(device.type & platform::ScannerDevice::TypeScanner))
        return;
    switch (device.transport) {
    case platform::ScannerDevice::TransportUSB:
        knownScannerSeen(device.name, false);
        break;
    case platform::ScannerDevice::TransportTCPIP:
        if (m_bonjour) {
            // Repeated for each network device. A browse already running goes on, and only its
            // time-out counts are cleared.
            m_bonjour->setDelegate(this);
            m_bonjour->startBonjour();
        }
        break;
    }
}

void KXICADriverManager::deviceBrowserDidRemoveDevice(platform::ScannerBrowser *browser,
                                                      const platform::ScannerDevice &device, bool moreGoing)
{
    Q_UNUSED(browser);
    Q_UNUSED(device);
    Q_UNUSED(moreGoing);
}
