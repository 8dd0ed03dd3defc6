#pragma once

#include "Scanner/KXICABonjourDelegate.h"

#include "Platform/ScannerBrowserDelegate.h"

#include <QList>
#include <QString>

#include <memory>

class KXICABonjour;

namespace platform {
class ScannerBrowser;
} // namespace platform

// Discovers the maker's scanners while VantoMenu runs and remembers, in the user defaults'
// "ScannerICADriverList", those the catalogue has a category file for: USB scanners by their
// device name, network scanners as "Morva <model>".
class KXICADriverManager : public platform::ScannerBrowserDelegate, public KXICABonjourDelegate
{
public:
    // One entry of the stored list.
    struct StoredDriver
    {
        QString driverName;
        bool networkDevice = false;
    };

    // A network model name longer than this (in UTF-8 bytes) is ignored.
    static constexpr qsizetype kMaximumModelLength = 255;

    static KXICADriverManager *shareManager();
    KXICADriverManager();
    ~KXICADriverManager() override;
    KXICADriverManager(const KXICADriverManager &) = delete;
    KXICADriverManager &operator=(const KXICADriverManager &) = delete;

    // Starts the device browser and prepares the network browsing (once, at launch).
    void start();
    // Whether a known scanner was seen in this run.
    bool isDetect() const { return m_isDetect; }
    KXICABonjour *bonjour() const { return m_bonjour.get(); }

    // The stored list, newest first; entries without a name are skipped.
    static QList<StoredDriver> storedDrivers();
    bool isExistWithDriverName(const QString &driverName, bool networkDevice) const;
    // Puts the pair in front of the stored list unless it is there, and writes the defaults.
    void writeICADriveInfoWithDriverName(const QString &driverName, bool networkDevice);

    // A model from the network: "Morva <model>" as a network scanner.
    void findBonjourDevice(const QString &model) override;
    void deviceBrowserDidAddDevice(platform::ScannerBrowser *browser, const platform::ScannerDevice &device,
                                   bool moreComing) override;
    void deviceBrowserDidRemoveDevice(platform::ScannerBrowser *browser, const platform::ScannerDevice &device,
                                      bool moreGoing) override;

private:
    // Detected when stored already, else when the catalogue knows the name (then stored).
    void knownScannerSeen(const QString &driverName, bool networkDevice);

    std::unique_ptr<platform::ScannerBrowser> m_deviceBrowser;
    bool m_isDetect = false;
    std::unique_ptr<KXICABonjour> m_bonjour;
};
