#pragma once

#include "Tests/Catalogue/CatalogueFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A catalogue fixture with the device side: scanner category files, the stored discovery list,
// counted device-change reactions and, on request, SANE's test backend as the local scanners.
class DevicesFixture : public CatalogueFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A model file naming scanner drivers found by discovery (driver type "ica") and by the
    // scanner service; write every one before the first lookup, the catalogue reads a folder once.
    void writeScannerCategory(const QString &deviceID, const QStringList &discoveredNames,
                              const QStringList &serviceNames = {}) const;
    void writePrinterCategory(const QString &deviceID, const QStringList &driverNames) const;
    // The stored discovery list as (name, network) pairs, newest first.
    QList<std::pair<QString, bool>> storedList() const;
    void setStoredList(const QList<std::pair<QString, bool>> &entries) const;

    // SANE with only its test backend, this many devices; waits for the listing.
    void useTestScanners(int count);
    // SANE without backends; waits for the listing.
    void useNoScanners();
    // Runs the event loop until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()> &condition, int ms);

    // Reactions counted since SetUp, each in the order it happened.
    QStringList m_reactions;

private:
    QString saneFolder() const;
    void listScanners();
    void writeSaneFile(const QString &name, const QByteArray &text) const;

    QByteArray m_oldSaneConfig;
    bool m_hadSaneConfig = false;
    bool m_saneConfigSet = false;
};
