#include "KXInstallInfoManager.h"

#include "KXInstalledApp.h"

#include "PropertyList.h"
#include "SystemRoot.h"

KXInstallInfoManager *KXInstallInfoManager::sharedManager()
{
    static KXInstallInfoManager manager;
    return &manager;
}

// ---- Installed applications ----

void KXInstallInfoManager::readFromPath(const QString &path)
{
    bool ok = false;
    const QVariantMap list = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(path), &ok);
    if (!ok)
        return;
    const QVariantMap applications = list.value(QStringLiteral("Applications")).toMap();
    for (auto it = applications.cbegin(); it != applications.cend(); ++it)
        m_installedAppInfoDic.insert(it.key(), KXInstalledApp::initWithDictionary(it.value().toMap()));
}

std::shared_ptr<KXInstalledApp> KXInstallInfoManager::installedAppInfo(const QString &key) const
{
    return m_installedAppInfoDic.value(key);
}

bool KXInstallInfoManager::isInatalledApp(const QString &key) const
{
    return m_installedAppInfoDic.contains(key);
}

QString KXInstallInfoManager::inatalledAppPath(const QString &key) const
{
    const auto app = installedAppInfo(key);
    return app ? app->appPath() : QString();
}

QString KXInstallInfoManager::inatalledAppCheckModPath(const QString &key) const
{
    const auto app = installedAppInfo(key);
    return app ? app->checkModulePath() : QString();
}

// ---- Printers (print system) ----

// Interim, until the print-system part of this class is built: no queue is known.
QString KXInstallInfoManager::friendlyNameWithQueueID(const QString &queueID)
{
    Q_UNUSED(queueID);
    return {};
}

QString KXInstallInfoManager::driverNameWithQueueID(const QString &queueID)
{
    Q_UNUSED(queueID);
    return {};
}

// ---- Scanners ----
