#pragma once

#include "Share/Classes/KXBundleUtility.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QString>
#include <QVariantMap>

#include <memory>

// One application of the installed-applications list. Its paths are stored in the suite's
// spelling and resolved here, once, under the system root.
// Inline so that each program compiles it beside its own KXBundleUtility.
class KXInstalledApp
{
public:
    // An entry dictionary with the keys "AppName", "AppPath" and "judgeAppPath".
    static std::shared_ptr<KXInstalledApp> initWithDictionary(const QVariantMap &entry)
    {
        auto app = std::make_shared<KXInstalledApp>();
        app->m_appName = text(entry, QStringLiteral("AppName"));
        app->m_appPath = path(entry, QStringLiteral("AppPath"));
        app->m_checkModulePath = path(entry, QStringLiteral("judgeAppPath"));
        if (!app->m_appPath.isEmpty())
            app->m_version = KXBundleUtility::versionStringWithAppPath(app->m_appPath);
        return app;
    }

    QString appName() const { return m_appName; }
    QString appPath() const { return m_appPath; }
    QString version() const { return m_version; }
    QString checkModulePath() const { return m_checkModulePath; }

private:
    static QString text(const QVariantMap &entry, const QString &key)
    {
        const QVariant value = entry.value(key);
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    }
    // Only absolute suite paths ("/..." or "~/...") are used: a relative one would be taken from
    // the current folder. "." and ".." are folded first so that none climbs above the root.
    static QString path(const QVariantMap &entry, const QString &key)
    {
        const QString stored = text(entry, key);
        if (!stored.startsWith(QLatin1Char('/')) && !stored.startsWith(QLatin1String("~/")))
            return QString();
        const QString folded = stored.startsWith(QLatin1Char('~'))
            ? QStringLiteral("~") + QDir::cleanPath(stored.mid(1))
            : QDir::cleanPath(stored);
        return platform::SystemRoot::resolve(folded);
    }

    QString m_appName;
    QString m_appPath;
    QString m_version;
    QString m_checkModulePath;
};
