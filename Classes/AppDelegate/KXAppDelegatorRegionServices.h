#pragma once

#include <QString>
#include <QVariant>

// The region and the settings files: user, settings-file, setup-tool and installation records.
// The defaults carry each call to the class that owns it.
class KXAppDelegatorRegionServices
{
public:
    virtual ~KXAppDelegatorRegionServices() = default;

    virtual QString userAreaID();
    virtual QString userResidenceID();
    virtual void saveUserAreaID(const QString &areaID);
    virtual void saveUserResidenceID(const QString &residenceID);
    virtual QString settingFileAreaID();
    virtual QString settingFileResidenceID();
    virtual bool settingFileSendInfoAgree();
    virtual bool settingFileSelectRegion();
    virtual QString settingFileInstallVersion();
    virtual QString setupAreaID();
    virtual QString setupResidenceID();
    virtual QString setupDeviceID();
    virtual QVariant setupInstallTime();
    virtual QVariant setupUserReg();
    virtual bool residenceListHas(const QString &residenceID, const QString &areaID);
    virtual QString installedInfoResidenceID();
    virtual bool saveInstalledInfoResidenceID(const QString &areaID);
    // Asks for administrator rights and writes the installation record with them; NO when the
    // rights were refused (the write's own result is not looked at).
    virtual bool writeInstalledInfoWithRights(const QString &areaID);
    // "UserRegPath" of the registered model of the device for user registration, null when none.
    virtual QString userRegPath(const QString &printerDeviceID);
    virtual bool isExecutableFile(const QString &path);
    virtual void launchUserRegister(const QString &path);
};
