/*
 * Reads and writes the installation record by two routes. The plain saves change one key by
 * rewriting the file in this process, while writeFile() leaves the whole job to a helper run with
 * the caller's authorization.
 */
#include "Setting/KXInstalledInfoFileManager.h"

#include "Define/KXDefine.h"
#include "Setting/KXPlistValues.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/Authorization.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <unistd.h>

namespace {

const QString kPathKey = QStringLiteral("PATH");

QString recordPath()
{
    return platform::SystemRoot::resolve(KXInstalledInfoPath);
}

bool saveValue(const QString &key, const QString &value)
{
    // Read first so that the record's other keys survive the rewrite.
    QVariantMap record = platform::PropertyList::readDictionary(recordPath());
    record.insert(key, value);
    return platform::PropertyList::writeFile(recordPath(), record);
}

} // namespace

QString KXInstalledInfoFileManager::residenceID()
{
    return KXPlistValues::stringForKey(platform::PropertyList::readDictionary(recordPath()), KXSettingFileSaveKeyRes);
}

bool KXInstalledInfoFileManager::saveResidenceID(const QString &areaID)
{
    // Only a null ID is refused: an empty, non-null one is stored, whereas writeFile() turns it
    // down.
    if (areaID.isNull() || !saveValue(KXSettingFileSaveKeyRes, areaID))
        return false;
    // A second read and write of the record. Its result is not passed on, so true speaks for the
    // ID alone.
    savePath();
    return true;
}

bool KXInstalledInfoFileManager::savePath()
{
    return saveValue(kPathKey, KXEIDFilePath);
}

bool KXInstalledInfoFileManager::writeFile(platform::Authorization *authorization, const QString &areaID)
{
    if (!authorization || areaID.isEmpty())
        return false;
    // The helper fixes the record's place itself; a process that is already root runs it directly
    // and names its own system root (the demo's or a test's).
    QStringList arguments;
    if (::geteuid() == 0)
        arguments << QStringLiteral("--root") << platform::SystemRoot::root();
    // The ID comes last, after the optional root pair.
    arguments << areaID;
    return KXSystemUtility::authorizationExecuteWithPrivileges(authorization, platform::Authorization::regionRecordHelper(),
                                                               0, arguments)
        == 0;
}
