#include "KXAppStateSource.h"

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
    return installedSource() ? *installedSource() : suiteManagers;
}

void KXAppStateSource::setCurrent(KXAppStateSource *source)
{
    installedSource() = source;
}

// The managers below that are not part of the build yet answer NO until they are.

bool KXAppStateSource::isAvailableModelType(const QString &modelType) const
{
    Q_UNUSED(modelType);
    return false;
}

bool KXAppStateSource::hasRegisteredModel(const QString &deviceID) const
{
    Q_UNUSED(deviceID);
    return false;
}

bool KXAppStateSource::isAcuccessLogin() const
{
    return false;
}

bool KXAppStateSource::isDisplayRSS() const
{
    return false;
}

bool KXAppStateSource::isDisplayRetailPhoto(const QString &residenceID, const QString &areaID) const
{
    Q_UNUSED(residenceID);
    Q_UNUSED(areaID);
    return false;
}

bool KXAppStateSource::isMainAppInstalled() const
{
    return false;
}

bool KXAppStateSource::isAvailableRZCO(const QString &residenceID, const QString &areaID) const
{
    Q_UNUSED(residenceID);
    Q_UNUSED(areaID);
    return false;
}

bool KXAppStateSource::isAvailableKTPrnPlus(const QString &residenceID, const QString &areaID) const
{
    Q_UNUSED(residenceID);
    Q_UNUSED(areaID);
    return false;
}
