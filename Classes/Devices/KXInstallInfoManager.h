#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class KXInstallDriverInfo;
class KXInstalledApp;

// The inventory of what is installed on the machine: printers of the print system, scanner
// drivers and the maker's applications. Device lists are built anew on every request.
class KXInstallInfoManager
{
public:
    // Created on first use and kept for the life of the process.
    static KXInstallInfoManager *sharedManager();

    // ---- Installed applications ----

    // Adds or replaces one application per entry of the list's "Applications" dictionary; an
    // unreadable file changes nothing. path is a suite path (KXAppInfoFilePath), resolved here.
    void readFromPath(const QString &path);
    QMap<QString, std::shared_ptr<KXInstalledApp>> installedAppInfoDic() const { return m_installedAppInfoDic; }
    std::shared_ptr<KXInstalledApp> installedAppInfo(const QString &key) const;
    bool isInatalledApp(const QString &key) const;
    QString inatalledAppPath(const QString &key) const;
    QString inatalledAppCheckModPath(const QString &key) const;

    // ---- Installed devices ----

    // Printers for device type 1 (empty when the print system cannot be asked), scanners for 2
    // (stored discovery entries first, then the scanner service's drivers), empty otherwise.
    QList<std::shared_ptr<KXInstallDriverInfo>> installDriverInfos(int deviceType) const;
    std::shared_ptr<KXInstallDriverInfo> defaultPrinterDriverInstallInfo() const;
    // Null for an empty ID, which is not asked for.
    std::shared_ptr<KXInstallDriverInfo> driverInstallPrinterInfoWithQueueName(const QString &queueName) const;
    // Whether the print system answered and lists no printer with that queue ID. While it cannot
    // be asked this is false: a stored printer is kept, not cleared, then.
    bool isPrinterQueueMissing(const QString &queueName) const;

    // The first installed driver of the device type, in installed order, whose name is one of
    // the names and whose driver type shares a bit with the mask (1 unless given).
    std::shared_ptr<KXInstallDriverInfo> driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                           int deviceType) const;
    std::shared_ptr<KXInstallDriverInfo> driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                           int deviceType, int driverType) const;
    // The same, also requiring the network flag; for a network scanner the name compared is the
    // category name plus " Network".
    std::shared_ptr<KXInstallDriverInfo> driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                           int deviceType, bool isNetwork) const;
    std::shared_ptr<KXInstallDriverInfo> driverInstallInfoWithDriverNames(const QStringList &driverNames,
                                                                           int deviceType, int driverType,
                                                                           bool isNetwork) const;

    // The queue's user-visible name and make-and-model name; null for a null ID or an unknown queue.
    static QString friendlyNameWithQueueID(const QString &queueID);
    static QString driverNameWithQueueID(const QString &queueID);

private:
    KXInstallInfoManager() = default;

    QMap<QString, std::shared_ptr<KXInstalledApp>> m_installedAppInfoDic;
};
