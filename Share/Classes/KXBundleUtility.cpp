/*
 * Finds the version to show for an application by reading its bundle's information dictionary,
 * with a second key to fall back on.
 */
#include "Share/Classes/KXBundleUtility.h"

#include "Platform/Bundle.h"
#include "Share/Classes/KXStringUtility.h"

#include <QStringList>

QString KXBundleUtility::versionStringWithAppPath(const QString &appPath)
{
    const platform::Bundle bundle(appPath);
    if (!bundle.isValid())
        return {};
    const QVariant shortVersion = bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString"));
    if (shortVersion.typeId() == QMetaType::QString && KXStringUtility::isVersionNumberString(shortVersion.toString())) {
        const QStringList parts = shortVersion.toString().split(QLatin1Char('.'));
        if (parts.size() >= 4)
            return QStringLiteral("%1.%2.%3").arg(parts.at(0), parts.at(1), parts.at(2));
        return shortVersion.toString();
    }
    const QVariant version = bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion"));
    // Unlike the short version, this string is neither checked for its form nor cut.
    return version.typeId() == QMetaType::QString ? version.toString() : QString();
}
