#include "Setting/KXInstalledInfoFileManager.h"

#include "Define/KXDefine.h"
#include "Setting/KXPlistValues.h"
#include "Setting/KXSystemToolPaths.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

namespace {

const QString kPathKey = QStringLiteral("PATH");

QString recordPath()
{
    return platform::SystemRoot::resolve(KXInstalledInfoPath);
}

bool saveValue(const QString &key, const QString &value)
{
    QVariantMap record = platform::PropertyList::readDictionary(recordPath());
    record.insert(key, value);
    return platform::PropertyList::writeFile(recordPath(), record);
}

QString escapedXmlText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += QLatin1String("&amp;"); break;
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '"': escaped += QLatin1String("&quot;"); break;
        case '\'': escaped += QLatin1String("&apos;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Runs one tool, named by its usual path, with administrator rights; NO when this system has no such
// tool or it did not exit 0.
bool runPrivileged(platform::Authorization *authorization, const QString &suiteToolPath, const QStringList &arguments)
{
    const QString tool = KXSystemToolPaths::toolPath(suiteToolPath);
    if (tool.isEmpty())
        return false;
    return KXSystemUtility::authorizationExecuteWithPrivileges(authorization, tool, 0, arguments) == 0;
}

} // namespace

QString KXInstalledInfoFileManager::residenceID()
{
    return KXPlistValues::stringForKey(platform::PropertyList::readDictionary(recordPath()), KXSettingFileSaveKeyRes);
}

bool KXInstalledInfoFileManager::saveResidenceID(const QString &areaID)
{
    if (areaID.isNull() || !saveValue(KXSettingFileSaveKeyRes, areaID))
        return false;
    savePath();
    return true;
}

bool KXInstalledInfoFileManager::savePath()
{
    return saveValue(kPathKey, KXEIDFilePath);
}

QString KXInstalledInfoFileManager::recordText(const QString &areaID)
{
    return QStringLiteral("<dict><key>PATH</key><string>%1</string><key>RES</key><string>%2</string></dict>")
        .arg(escapedXmlText(KXEIDFilePath), escapedXmlText(areaID));
}

bool KXInstalledInfoFileManager::writeFile(platform::Authorization *authorization, const QString &areaID)
{
    if (!authorization || areaID.isNull())
        return false;
    const QString path = recordPath();
    const QString domain = path.chopped(QStringLiteral(".plist").size());
    return runPrivileged(authorization, QStringLiteral("/usr/bin/defaults"),
                         {QStringLiteral("write"), domain, recordText(areaID)})
        && runPrivileged(authorization, QStringLiteral("/bin/chmod"), {KXFilePermission, path})
        && runPrivileged(authorization, QStringLiteral("/usr/sbin/chown"), {KXSystemToolPaths::resourceOwner(), path});
}
