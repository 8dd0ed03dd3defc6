#pragma once

#include "Share/Classes/KXBundleUtility.h"

#include "Platform/SystemRoot.h"

#include <QString>
#include <QStringList>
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
    // the current folder. "." and ".." are folded first, and ".." stops at the top, so that no
    // path climbs above the system root or the home folder.
    static QString path(const QVariantMap &entry, const QString &key)
    {
        const QString stored = text(entry, key);
        const bool home = stored.startsWith(QLatin1String("~/"));
        if (!home && !stored.startsWith(QLatin1Char('/')))
            return QString();
        QStringList parts;
        for (const QString &part : stored.mid(home ? 2 : 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part != QLatin1String("..") && part != QLatin1String("."))
                parts.append(part);
            else if (part == QLatin1String("..") && !parts.isEmpty())
                parts.removeLast();
        }
        const QString top = home ? QStringLiteral("~/") : QStringLiteral("/");
        return platform::SystemRoot::resolve(top + parts.join(QLatin1Char('/')));
    }

    QString m_appName;
    QString m_appPath;
    QString m_version;
    QString m_checkModulePath;
};
