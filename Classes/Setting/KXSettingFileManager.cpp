/*
 * Reads and updates the shared settings file; both save methods go through saveValue(). A save
 * makes sure that the folders exist, reads the whole dictionary, replaces one key and writes
 * everything back, so the other keys are kept. The news data is cleared only after a successful
 * write that changed the value.
 */
#include "Setting/KXSettingFileManager.h"

#include "Define/KXDefine.h"
#include "Region/KXNewsClearHook.h"
#include "Setting/KXPlistValues.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kMorvaPreferencesFolder = QStringLiteral("/Library/Preferences/Morva");
const QString kSelectRegionKey = QStringLiteral("SelectRegion");

QString settingFilePath()
{
    return platform::SystemRoot::resolve(KXSettingplistPath);
}

QVariantMap settings()
{
    return platform::PropertyList::readDictionary(settingFilePath());
}

bool saveValue(const QString &key, const QString &value)
{
    // Only null is refused; an empty string that is not null is stored.
    if (value.isNull())
        return false;
    if (!KXSettingFileManager::makeSettingDirectory())
        return false;
    QVariantMap dictionary = settings();
    // Taken before insert() replaces it, because the comparison after the write needs the old
    // value.
    const QString stored = KXPlistValues::stringForKey(dictionary, key);
    dictionary.insert(key, value);
    if (!platform::PropertyList::writeFile(settingFilePath(), dictionary))
        return false;
    // QString treats null and empty as equal, so the isNull() test is what makes storing an empty
    // string over a missing key count as a change.
    if (stored.isNull() || stored != value)
        KXNewsClearHook::clear();
    return true;
}

} // namespace

QString KXSettingFileManager::installVersion()
{
    return KXPlistValues::stringForKey(settings(), KXSettingFileSaveKeyInstallVersion);
}

QString KXSettingFileManager::residenceID()
{
    return KXPlistValues::stringForKey(settings(), KXSettingFileSaveKeyRes);
}

QString KXSettingFileManager::areaID()
{
    return KXPlistValues::stringForKey(settings(), KXSettingFileSaveKeyArea);
}

bool KXSettingFileManager::sendInfoAgree()
{
    return KXPlistValues::isIntegerOne(settings().value(KXSettingFileSaveKeySendAgreeInfo));
}

bool KXSettingFileManager::selectRegion()
{
    return KXPlistValues::boolValue(settings().value(kSelectRegionKey));
}

bool KXSettingFileManager::makeSettingDirectory()
{
    bool result = true;
    // mkdir() makes a single level and fails without the parent, so a folder has to come after any
    // parent it shares this list with.
    for (const QString &folder : {kMorvaPreferencesFolder, KXSettingFolderPath}) {
        const QString path = QDir::cleanPath(platform::SystemRoot::resolve(folder));
        if (!QFileInfo(path).isDir())
            result = QDir().mkdir(path);
    }
    return result;
}

bool KXSettingFileManager::saveResidenceID(const QString &residenceID)
{
    return saveValue(KXSettingFileSaveKeyRes, residenceID);
}

bool KXSettingFileManager::saveAreaID(const QString &areaID)
{
    return saveValue(KXSettingFileSaveKeyArea, areaID);
}
