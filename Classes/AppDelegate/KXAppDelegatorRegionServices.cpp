/*
 * Gives the delegate one place to read and write region data, which is spread over user settings,
 * the settings file, the setup tool and the installation record. Most calls forward to the class
 * that owns the source, and no source is merged with or preferred over another here, so that
 * choice stays with the caller. The rest check a region against the residence list, write with
 * administrator rights, or find and start the user registration program.
 */
#include "AppDelegate/KXAppDelegatorRegionServices.h"

#include "Platform/Authorization.h"
#include "Platform/SystemRoot.h"
#include "Define/KXDefine.h"
#include "Region/KXResidenceInfo.h"
#include "Region/KXResidenceInfoManager.h"
#include "Region/KXUserSettingManager.h"
#include "Setting/KXInstalledInfoFileManager.h"
#include "Setting/KXPWSetupManager.h"
#include "Setting/KXSettingFileManager.h"
#include "Setting/KXUserRegInfoManager.h"
#include "SystemUtilities/KXSystemUtility.h"

#include <QFileInfo>

#include <memory>

QString KXAppDelegatorRegionServices::userAreaID() { return KXUserSettingManager::areaID(); }
QString KXAppDelegatorRegionServices::userResidenceID() { return KXUserSettingManager::residenceID(); }
void KXAppDelegatorRegionServices::saveUserAreaID(const QString &areaID) { KXUserSettingManager::saveAreaID(areaID); }
void KXAppDelegatorRegionServices::saveUserResidenceID(const QString &residenceID) { KXUserSettingManager::saveResidenceID(residenceID); }
QString KXAppDelegatorRegionServices::settingFileAreaID() { return KXSettingFileManager::areaID(); }
QString KXAppDelegatorRegionServices::settingFileResidenceID() { return KXSettingFileManager::residenceID(); }
bool KXAppDelegatorRegionServices::settingFileSendInfoAgree() { return KXSettingFileManager::sendInfoAgree(); }
bool KXAppDelegatorRegionServices::settingFileSelectRegion() { return KXSettingFileManager::selectRegion(); }
QString KXAppDelegatorRegionServices::settingFileInstallVersion() { return KXSettingFileManager::installVersion(); }
QString KXAppDelegatorRegionServices::setupAreaID() { return KXPWSetupManager::areaID(); }
QString KXAppDelegatorRegionServices::setupResidenceID() { return KXPWSetupManager::residenceID(); }
QString KXAppDelegatorRegionServices::setupDeviceID() { return KXPWSetupManager::deviceID(); }
QVariant KXAppDelegatorRegionServices::setupInstallTime() { return KXPWSetupManager::installTime(); }
QVariant KXAppDelegatorRegionServices::setupUserReg() { return KXPWSetupManager::userReg(); }

bool KXAppDelegatorRegionServices::residenceListHas(const QString &residenceID, const QString &areaID)
{
    // A fresh manager reads the list on each call, so the answer follows the file's current
    // content, at the cost of a read every time. An ID that is not in the list gives a null
    // residence and therefore false, as does a known residence without the given area.
    KXResidenceInfoManager manager;
    manager.readResidenceInfoFromPath(KXResidenceInfoPath);
    const KXResidenceInfoPtr residence = manager.residenceWithID(residenceID);
    return residence && residence->isAreaID(areaID);
}

QString KXAppDelegatorRegionServices::installedInfoResidenceID() { return KXInstalledInfoFileManager::residenceID(); }

bool KXAppDelegatorRegionServices::saveInstalledInfoResidenceID(const QString &areaID)
{
    return KXInstalledInfoFileManager::saveResidenceID(areaID);
}

bool KXAppDelegatorRegionServices::writeInstalledInfoWithRights(const QString &areaID)
{
    // The rights object lives until this method returns, so it covers the write and is then
    // released. True means that rights were obtained, not that the record was written.
    const std::unique_ptr<platform::Authorization> rights = KXSystemUtility::createAuthorization();
    if (!rights)
        return false;
    KXInstalledInfoFileManager::writeFile(rights.get(), areaID);
    return true;
}

QString KXAppDelegatorRegionServices::userRegPath(const QString &printerDeviceID)
{
    const std::optional<QVariantMap> record = KXUserRegInfoManager().modelInfo(printerDeviceID, 5);
    // A missing record and a record without the key both end as an empty string, so callers need a
    // single test.
    return record ? record->value(KXUserRegInfoKeyUserRegPath).toString() : QString();
}

bool KXAppDelegatorRegionServices::isExecutableFile(const QString &path)
{
    // The path is resolved against the system root before the check. Directories are accepted as
    // well as files, because an application bundle is a directory on disk.
    const QFileInfo info(platform::SystemRoot::resolve(path));
    return info.isExecutable() && (info.isFile() || info.isBundle() || info.isDir());
}

void KXAppDelegatorRegionServices::launchUserRegister(const QString &path)
{
    // Expects the same unresolved path that was given to isExecutableFile, since the system root
    // is applied here again.
    KXSystemUtility::launchUserRegister(platform::SystemRoot::resolve(path)); // the path isExecutableFile checked
}
