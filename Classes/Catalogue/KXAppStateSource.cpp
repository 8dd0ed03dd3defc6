/*
 * Answers the state rules' outside questions, nearly all by forwarding them to a region,
 * registration or catalogue manager; the photo service login has a fixed answer. Callers go
 * through current(), which hands out the object given to setCurrent() or else a built-in default.
 * Only the bare pointer is kept, so whoever installs a source must call setCurrent(nullptr) before
 * destroying it.
 */
#include "Catalogue/KXAppStateSource.h"

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Region/KXKTPrnPlusListManager.h"
#include "Region/KXLoginListManager.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Region/KXRZCOListManager.h"
#include "Region/KXRetailPhotoListManager.h"
#include "Setting/KXUserRegInfoManager.h"

namespace {

KXAppStateSource *&installedSource()
{
    static KXAppStateSource *source = nullptr;
    return source;
}

} // namespace

KXAppStateSource &KXAppStateSource::current()
{
    static KXAppStateSource suiteManagers;
    // The pointer is looked up on every call; a reference taken before setCurrent() goes on naming
    // the earlier source.
    return installedSource() ? *installedSource() : suiteManagers;
}

void KXAppStateSource::setCurrent(KXAppStateSource *source)
{
    installedSource() = source;
}

bool KXAppStateSource::isAvailableModelType(const QString &modelType) const
{
    return KXLoginListManager::shareManager()->isAvailableModelType(modelType, nullptr);
}

bool KXAppStateSource::hasRegisteredModel(const QString &deviceID) const
{
    return KXUserRegInfoManager().modelInfo(deviceID, 5).has_value();
}

bool KXAppStateSource::isDisplayRetailPhoto(const QString &residenceID, const QString &areaID) const
{
    // The list has to be filled from the file before it is asked, and this is done anew for each
    // question.
    KXRetailPhotoListManager list;
    list.readResidenceInfoFromPath(KXRPFilePath);
    return list.isDisplayWithResidenceID(residenceID, areaID);
}

bool KXAppStateSource::isAvailableRZCO(const QString &residenceID, const QString &areaID) const
{
    return KXRZCOListManager::isAvailableResidence(residenceID, areaID);
}

bool KXAppStateSource::isAvailableKTPrnPlus(const QString &residenceID, const QString &areaID) const
{
    return KXKTPrnPlusListManager::isAvailableResidence(residenceID, areaID);
}

// The login manager is not part of the build yet; until it is, this answers NO.

bool KXAppStateSource::isAcuccessLogin() const
{
    return false;
}

bool KXAppStateSource::isDisplayRSS() const
{
    return KXDataManager::sharedManager()->isDisplayRSS();
}

bool KXAppStateSource::isMainAppInstalled() const
{
    return KXMainAppDataManager::installed();
}
