#pragma once

#include <QMap>
#include <QString>

#include <memory>

class KXInstalledApp;

// The inventory of what is installed on the machine.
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

    // ---- Printers (print system) ----

    // The queue's user-visible name and make-and-model name; null for a null ID or an unknown queue.
    static QString friendlyNameWithQueueID(const QString &queueID);
    static QString driverNameWithQueueID(const QString &queueID);

    // ---- Scanners ----

private:
    KXInstallInfoManager() = default;

    QMap<QString, std::shared_ptr<KXInstalledApp>> m_installedAppInfoDic;
};
