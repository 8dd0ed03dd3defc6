/*
 * Checks how scanners announced over USB, TCP/IP and Bonjour become entries of the stored scanner
 * list. The tests call the browser and service callbacks themselves, passing null for the browser
 * and made-up devices or services. On the network side a fake service goes in through found(),
 * gets its values from resolved(), and netServiceDidResolveAddress() then hands the model names to
 * the delegate, which is either a recorder or the driver manager. The category files written in
 * SetUp() decide which names are accepted, and storedList() shows the result. Two separate tests
 * cover the parsing of TXT records and the lookup of a USB scanner by its path.
 */
#include "Tests/Devices/DevicesFixture.h"

#include "Scanner/KXICABonjour.h"
#include "Scanner/KXICABonjourDelegate.h"
#include "Scanner/KXICADriverManager.h"

#include "Define/KXDefine.h"

#include "Platform/NetService.h"
#include "Platform/ScannerBrowser.h"
#include "Platform/ScannerDevice.h"
#include "Platform/UserDefaults.h"

#include <QFileInfo>

using platform::NetService;
using platform::ScannerDevice;

namespace {

// A service with the values a resolve would give, which counts its resolves instead of asking a
// daemon.
class FakeService : public NetService
{
public:
    explicit FakeService(const QString &name)
        : NetService(QStringLiteral("local."), QStringLiteral("_scanner._tcp."), name)
    {
    }
    // Only notes the call, so the test decides when and how the resolve ends by calling the
    // matching KXICABonjour callback itself.
    void resolveWithTimeout(double seconds) override
    {
        ++resolves;
        lastTimeout = seconds;
    }
    // Fills in the values a finished resolve would leave; the tests then call
    // netServiceDidResolveAddress() to have them evaluated.
    void resolved(const QStringList &addresses, const QByteArray &txt)
    {
        QList<QHostAddress> hosts;
        for (const QString &address : addresses)
            hosts.append(QHostAddress(address));
        setAddresses(hosts);
        setTXTRecordData(txt);
    }

    int resolves = 0;
    double lastTimeout = 0;
};

// Puts one length byte before the text of each entry: "mdl=LS-210" becomes the byte 10 and its ten
// characters. As the length has a single byte, an entry may hold at most 255 bytes.
QByteArray txtRecord(const QList<QByteArray> &entries)
{
    QByteArray data;
    for (const QByteArray &entry : entries)
        data += char(entry.size()) + entry;
    return data;
}

// Stands in for the driver manager as the delegate. It keeps repeated models, so reports can be
// counted that the stored list would merge into one entry.
class ModelRecorder : public KXICABonjourDelegate
{
public:
    void findBonjourDevice(const QString &model) override { models.append(model); }
    QStringList models;
};

// The type keeps its default value, which counts as a scanner; a test that needs another kind of
// device changes it afterwards. The persistent ID is the same for all devices made here, so they
// differ by name only.
ScannerDevice usbScanner(const QString &name)
{
    ScannerDevice device;
    device.name = name;
    device.transport = ScannerDevice::TransportUSB;
    device.persistentID = QStringLiteral("/sys/devices/usb1/1-1");
    return device;
}

// The only error that leads to another resolve; the tests pass other errors to show that those end
// it.
const QVariantMap kTimeout = {{NetService::ErrorCodeKey, int(NetService::TimeoutError)}};

} // namespace

class ScannerDiscovery : public DevicesFixture
{
protected:
    void SetUp() override
    {
        DevicesFixture::SetUp();
        writeScannerCategory("LS-210", {"LS-210", "Morva LS-210"});
        // The last list holds names known only for the scanner service, so a USB device called
        // "RZ-MX520 series" must not match this category.
        writeScannerCategory("RZ-MX520", {"Morva RZ-MX520 series"}, {"RZ-MX520 series"});
        // Both names are in the catalogue, 255 and 256 letters after the maker's name, so a
        // refusal of the longer one can come from the length check alone.
        writeScannerCategory("LONG", {"Morva " + QString(255, 'L'), "Morva " + QString(256, 'L')});
    }

    std::shared_ptr<FakeService> found(KXICABonjour &bonjour, const QString &name)
    {
        auto service = std::make_shared<FakeService>(name);
        bonjour.netServiceBrowserDidFindService(nullptr, service, false);
        return service;
    }
};

TEST_F(ScannerDiscovery, UsbScannersOfTheCatalogueAreStoredOnce)
{
    KXICADriverManager manager;
    EXPECT_FALSE(manager.isDetect());

    manager.deviceBrowserDidAddDevice(nullptr, usbScanner("Unknown 9000"), false);
    EXPECT_FALSE(manager.isDetect()) << "no category file";
    ScannerDevice camera = usbScanner("LS-210");
    // The name is in the catalogue, so only the type can cause the refusal.
    camera.type = 0x1;
    manager.deviceBrowserDidAddDevice(nullptr, camera, false);
    EXPECT_FALSE(manager.isDetect()) << "not a scanner";
    manager.deviceBrowserDidAddDevice(nullptr, usbScanner("RZ-MX520 series"), false);
    EXPECT_FALSE(manager.isDetect()) << "a name the catalogue has only for the scanner service";
    EXPECT_TRUE(storedList().isEmpty());

    manager.deviceBrowserDidAddDevice(nullptr, usbScanner("LS-210"), false);
    EXPECT_TRUE(manager.isDetect());
    // Neither a second arrival nor the removal may touch the list: what is stored is that a model
    // was seen, not that it is connected now.
    manager.deviceBrowserDidAddDevice(nullptr, usbScanner("LS-210"), false);
    manager.deviceBrowserDidRemoveDevice(nullptr, usbScanner("LS-210"), false);
    EXPECT_EQ(storedList(), (QList<std::pair<QString, bool>>{{"LS-210", false}}));
    // A lookup has to match the network flag and the exact name, including upper and lower case.
    EXPECT_TRUE(manager.isExistWithDriverName("LS-210", false));
    EXPECT_FALSE(manager.isExistWithDriverName("LS-210", true));
    EXPECT_FALSE(manager.isExistWithDriverName("ls-210", false));
}

TEST_F(ScannerDiscovery, AScannerStoredEarlierIsDetectedWithoutAWrite)
{
    // No category file has this name, so the detection can only come from the stored entry.
    setStoredList({{"Gone Model", false}});
    const QString file = platform::UserDefaults::preferencesFilePath(KXVantoMenuPreferenceDomain);
    // Read before the manager exists, so that a write by its constructor would show as well.
    const QDateTime written = QFileInfo(file).lastModified();
    KXICADriverManager manager;
    manager.deviceBrowserDidAddDevice(nullptr, usbScanner("Gone Model"), false);
    EXPECT_TRUE(manager.isDetect());
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(storedList().size(), 1);
}

TEST_F(ScannerDiscovery, NetworkModelsAreStoredAsMorvaNames)
{
    KXICADriverManager manager;
    manager.deviceBrowserDidAddDevice(nullptr, usbScanner("LS-210"), false);
    // The bare model is matched with the category name "Morva LS-210" and stored under that name.
    // The repeated call adds nothing, and PX-1 is dropped because no category has it.
    manager.findBonjourDevice("LS-210");
    manager.findBonjourDevice("LS-210");
    manager.findBonjourDevice("PX-1");
    // The newest entry comes first; USB and network entries of one model are two.
    EXPECT_EQ(storedList(), (QList<std::pair<QString, bool>>{{"Morva LS-210", true}, {"LS-210", false}}));

    // A model longer than a TXT value can be is ignored, whatever the catalogue says.
    KXICADriverManager other;
    // A new manager starts as not detected although the list already has entries, so isDetect()
    // shows the effect of these calls alone.
    other.findBonjourDevice(QString(256, 'L'));
    EXPECT_FALSE(other.isDetect());
    other.findBonjourDevice(QString(255, 'L'));
    EXPECT_TRUE(other.isDetect());
    EXPECT_EQ(storedList().first().first, "Morva " + QString(255, 'L'));
}

TEST_F(ScannerDiscovery, ATcpScannerStartsTheNetworkBrowsing)
{
    KXICADriverManager manager;
    manager.start();
    // After start() the Bonjour object exists but is idle; it takes a TCP/IP device to make it
    // search.
    ASSERT_TRUE(manager.bonjour());
    EXPECT_FALSE(manager.bonjour()->isSearching());
    ScannerDevice network;
    network.name = QStringLiteral("Morva RZ-MX520 series");
    network.transport = ScannerDevice::TransportTCPIP;
    manager.deviceBrowserDidAddDevice(nullptr, network, false);
    EXPECT_TRUE(manager.bonjour()->isSearching());
    // As the delegate, the manager gets the models found by this search through
    // findBonjourDevice().
    EXPECT_EQ(manager.bonjour()->delegate(), &manager);
    EXPECT_TRUE(storedList().isEmpty()) << "the device's own name is not used";
}

TEST_F(ScannerDiscovery, TimeOutsAreRetriedTwelveTimes)
{
    KXICABonjour bonjour;
    ModelRecorder recorder;
    bonjour.setDelegate(&recorder);
    const QByteArray txt = txtRecord({"txtvers=1", "mdl=LS-210"});

    // Twelve time-outs, then an answer: reported.
    auto patient = found(bonjour, "Patient");
    // Being found already causes the first resolve, so twelve retries bring the count to 13.
    EXPECT_EQ(patient->resolves, 1);
    EXPECT_EQ(patient->lastTimeout, 5.0);
    for (int i = 0; i < 12; ++i)
        bonjour.netServiceDidNotResolve(patient.get(), kTimeout);
    EXPECT_EQ(patient->resolves, 13);
    patient->resolved({"192.0.2.20"}, txt);
    bonjour.netServiceDidResolveAddress(patient.get());
    EXPECT_EQ(recorder.models, QStringList{"LS-210"});

    // Thirteen time-outs: given up.
    auto silent = found(bonjour, "Silent");
    // The first twelve time-outs each cause a retry, giving 1 + 12 = 13 resolves; the thirteenth
    // causes none.
    for (int i = 0; i < 13; ++i)
        bonjour.netServiceDidNotResolve(silent.get(), kTimeout);
    EXPECT_EQ(silent->resolves, 13);
    // Counting starts again after giving up, and after an answer.
    bonjour.netServiceDidNotResolve(silent.get(), kTimeout);
    EXPECT_EQ(silent->resolves, 14);
    // The answer has cleared the twelve time-outs counted before it, so this one is retried and
    // the count goes from 13 to 14.
    bonjour.netServiceDidNotResolve(patient.get(), kTimeout);
    EXPECT_EQ(patient->resolves, 14);
}

TEST_F(ScannerDiscovery, OtherFailuresEndTheResolving)
{
    KXICABonjour bonjour;
    auto service = found(bonjour, "Broken");
    // One call has a different error code and the next has no code at all. Neither is retried,
    // which leaves the single resolve made when the service was found.
    bonjour.netServiceDidNotResolve(service.get(), {{NetService::ErrorCodeKey, int(NetService::NotFoundError)}});
    bonjour.netServiceDidNotResolve(service.get(), {});
    EXPECT_EQ(service->resolves, 1);
    // A service with an empty name is not retried even after a time-out.
    auto nameless = found(bonjour, "");
    bonjour.netServiceDidNotResolve(nameless.get(), kTimeout);
    EXPECT_EQ(nameless->resolves, 1);

    // A new start of the browsing forgets the counts.
    auto flaky = found(bonjour, "Flaky");
    for (int i = 0; i < 12; ++i)
        bonjour.netServiceDidNotResolve(flaky.get(), kTimeout);
    // At this point the twelve retries are used up, with 13 resolves made. Without the reset the
    // next time-out would give up instead of raising the count to 14.
    bonjour.startBonjour();
    bonjour.netServiceDidNotResolve(flaky.get(), kTimeout);
    EXPECT_EQ(flaky->resolves, 14);
}

TEST_F(ScannerDiscovery, OneReportPerIPv4Address)
{
    KXICABonjour bonjour;
    ModelRecorder recorder;
    bonjour.setDelegate(&recorder);
    const QByteArray txt = txtRecord({"mdl=LS-210"});
    const struct
    {
        const char *what;
        QStringList addresses;
        QByteArray txt;
        // The expected number of findBonjourDevice() calls: one for every IPv4 address if the
        // record has a "mdl" entry, otherwise none. In the truncated record the length byte says
        // 10 but only 9 bytes follow, so no model is read.
        int reports;
    } cases[] = {
        {"IPv6 only", {"fe80::1", "2001:db8::5"}, txt, 0},
        {"two IPv4 and one IPv6", {"192.0.2.1", "2001:db8::5", "192.0.2.2"}, txt, 2},
        {"no model", {"192.0.2.1"}, txtRecord({"ty=LS-210"}), 0},
        {"a truncated record", {"192.0.2.1"}, txt.left(txt.size() - 1), 0},
        {"an empty record", {"192.0.2.1"}, QByteArray(1, '\0'), 0},
    };
    for (const auto &entry : cases) {
        // The recorder serves all cases, so the models of the previous one have to go first.
        recorder.models.clear();
        auto service = found(bonjour, entry.what);
        service->resolved(entry.addresses, entry.txt);
        bonjour.netServiceDidResolveAddress(service.get());
        EXPECT_EQ(recorder.models.size(), entry.reports) << entry.what;
    }

    // Two reports, one stored entry.
    KXICADriverManager manager;
    // Both addresses now reach the manager as reports of the same model, and the second finds the
    // entry already stored.
    bonjour.setDelegate(&manager);
    auto twice = found(bonjour, "Twice");
    twice->resolved({"192.0.2.1", "192.0.2.2"}, txt);
    bonjour.netServiceDidResolveAddress(twice.get());
    EXPECT_TRUE(manager.isDetect());
    EXPECT_EQ(storedList(), (QList<std::pair<QString, bool>>{{"Morva LS-210", true}}));
}

TEST_F(ScannerDiscovery, RemovedServicesAreLetGo)
{
    KXICABonjour bonjour;
    auto kept = found(bonjour, "Kept");
    auto gone = found(bonjour, "Gone");
    EXPECT_EQ(bonjour.services().size(), 2);
    // The removal is announced with a new object of the same name, type and domain, so the service
    // has to be found by these values and not by its pointer.
    bonjour.netServiceBrowserDidRemoveService(nullptr, std::make_shared<FakeService>("Gone"), false);
    ASSERT_EQ(bonjour.services().size(), 1);
    EXPECT_EQ(bonjour.services().first(), kept);
    // Once the test gives up its own pointer, the weak one expires only if the Bonjour object has
    // kept no other reference to the removed service.
    std::weak_ptr<NetService> weak = gone;
    gone.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(TxtRecord, Dictionary)
{
    // An entry is split at its first "=", so "note=a=b" gives the value "a=b". A broken length
    // discards the whole record: in the last case a good "mdl=A" is followed by the length 9 with
    // only three bytes after it, and the result is empty.
    const struct
    {
        const char *what;
        QByteArray data;
        QMap<QString, QByteArray> dictionary;
    } cases[] = {
        {"entries", txtRecord({"mdl=RZ-MX520 series", "ty=Morva RZ-MX520", "note=a=b"}),
         {{"mdl", "RZ-MX520 series"}, {"ty", "Morva RZ-MX520"}, {"note", "a=b"}}},
        {"a key alone and an empty value", txtRecord({"paper", "mdl="}), {{"paper", QByteArray()}, {"mdl", ""}}},
        {"the first of a repeated key", txtRecord({"mdl=A", "mdl=B"}), {{"mdl", "A"}}},
        {"an empty key", txtRecord({"=value", "mdl=A"}), {{"mdl", "A"}}},
        {"empty", QByteArray(), {}},
        {"one empty string", QByteArray(1, '\0'), {}},
        {"a length past the end", txtRecord({"mdl=A"}) + char(9) + "ty=", {}},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(NetService::dictionaryFromTXTRecordData(entry.data), entry.dictionary) << entry.what;
}

TEST(UsbScanner, ADeviceThatIsGoneOrNoScannerIsNone)
{
    EXPECT_FALSE(platform::ScannerBrowser::usbScannerAtPath("/sys/devices/vanto-no-such-device"));
    // The loopback interface does exist in the device tree, unlike the path before it, but it is
    // not a USB scanner.
    EXPECT_FALSE(platform::ScannerBrowser::usbScannerAtPath("/sys/devices/virtual/net/lo"));
    EXPECT_FALSE(platform::ScannerBrowser::usbScannerAtPath(""));
}
