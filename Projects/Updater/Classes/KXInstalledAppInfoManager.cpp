/*
 * Finds an application's path by reading the property list afresh at each call and walking down
 * from "Applications" to the entry of the key.
 */
#include "KXInstalledAppInfoManager.h"

#include "Share/Classes/KXInstalledApp.h"
#include "Share/Classes/KXShareDefine.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

namespace updater {

QString KXInstalledAppInfoManager::appPathForKey(const QString &key)
{
    const QVariantMap list = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(KXAppInfoFilePath));
    const QVariant applications = list.value(QStringLiteral("Applications"));
    // A missing key gives an invalid QVariant, so this one type test covers both an absent
    // dictionary and a value of another type.
    if (applications.typeId() != QMetaType::QVariantMap)
        return QString();
    const QVariant entry = applications.toMap().value(key);
    if (entry.typeId() != QMetaType::QVariantMap)
        return QString();
    return KXInstalledApp::initWithDictionary(entry.toMap())->appPath();
}

} // namespace updater
