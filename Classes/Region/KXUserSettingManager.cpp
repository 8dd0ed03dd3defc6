/*
 * Reads and writes the two region strings in the user defaults. Both savers go through one helper,
 * so saving a residence and then an area fires the news clear hook twice.
 */
#include "Region/KXUserSettingManager.h"

#include "Region/KXNewsClearHook.h"

#include "Platform/UserDefaults.h"

namespace {

const QString kResidenceIDKey = QStringLiteral("ResidenceID");
const QString kAreaIDKey = QStringLiteral("AreaID");

QString storedString(const QString &key)
{
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    // A value of another type counts as not stored instead of being converted: a number 5 gives a
    // null string, not "5".
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void store(const QString &key, const QString &value)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // The test is for null, not empty: an empty string is stored as a value.
    if (value.isNull())
        defaults.removeObjectForKey(key);
    else
        defaults.setObject(key, value);
    defaults.synchronize();
    KXNewsClearHook::clear();
}

} // namespace

QString KXUserSettingManager::residenceID()
{
    return storedString(kResidenceIDKey);
}

QString KXUserSettingManager::areaID()
{
    return storedString(kAreaIDKey);
}

void KXUserSettingManager::saveResidenceID(const QString &residenceID)
{
    store(kResidenceIDKey, residenceID);
}

void KXUserSettingManager::saveAreaID(const QString &areaID)
{
    store(kAreaIDKey, areaID);
}
