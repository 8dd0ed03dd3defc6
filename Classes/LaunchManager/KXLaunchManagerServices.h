#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

class KXDeviceInfo;

namespace platform {
class EventDescriptor;
}

// Everything the launch manager and the device utility reach outside themselves: the catalogue,
// the dialogs, program starts and web pages, the usage count and the owners of the built-in
// functions. The base class carries each call to its owner; tests install their own.
class KXLaunchManagerServices
{
public:
    virtual ~KXLaunchManagerServices() = default;

    // The installed services, else the base class (not owned; null restores the base class).
    static KXLaunchManagerServices *shared();
    static void setShared(KXLaunchManagerServices *services);

    // What the catalogue says of one function of an application.
    struct LaunchFunction
    {
        int funcType = 0;  // 1 or more: a built-in function
        QString execPath;  // the installed executable, null when none
        QString parameter; // the launch parameter with its placeholders
        int selectDev = 0; // 1: the user chooses among several devices
    };

    // ---- Catalogue ----
    // Empty when the application has no record.
    virtual std::optional<LaunchFunction> launchFunction(const QString &appID, const QString &funcID);
    // The devices of the function's entry in view 0 (for its device-type bits).
    virtual QList<std::shared_ptr<KXDeviceInfo>> devicesOfFunction(const QString &appID, const QString &funcID);
    virtual void updateLocalData();
    // The registered model of the device for user registration, if any.
    virtual std::optional<QVariantMap> userRegModelInfo(const QString &deviceID);
    // Whether the login list admits the model type; *loginType gets its login type.
    virtual bool isAvailableModelType(const QString &modelType, qint32 *loginType);

    // ---- Dialogs ----
    // The device choice by display name: the chosen device, null when cancelled.
    virtual std::shared_ptr<KXDeviceInfo> chooseDevice(const QList<std::shared_ptr<KXDeviceInfo>> &devices);
    // The consent step of a page: true when the launch may go on.
    virtual bool confirmSendInfo(int mode);
    // "LOCAL200_Com_Name2", the informative text of the key and "LOCAL200_Com_OK".
    virtual void showMessageAlert(const QString &informativeKey);
    // The launch-failure alert, which also rebuilds the catalogue.
    virtual void showLaunchAlert();
    // The question whether the last ink region read from the printer is to be used: true for OK.
    virtual bool askUseCachedInkRegion();

    // ---- Programs and pages ----
    virtual void launchApplication(const QString &path, const QString &option);
    // Starts the program itself, without an option.
    virtual void openApplication(const QString &path);
    virtual void openURL(const QUrl &url);
    // Starts the printer utility with the request as the open event's direct object.
    virtual void openPrinterUtility(const QString &path, const platform::EventDescriptor &request);
    virtual void launchUserRegister(const QString &path);

    // ---- Usage count ----
    // kind 2 for a launcher button, 1 for any other.
    virtual void markButton(int kind, const QString &appID, const QString &funcID);

    // ---- Owners of the built-in functions ----
    virtual void updateNetworkService();
    // Drops the news marks of both windows, then opens the news window.
    virtual void showNewsWindow();
    virtual void showEcoMonitorWindow();
    virtual bool loginKuB(const QString &deviceID, const QString &deviceType);
    virtual bool showKuBTopPage(const QString &deviceID, const QString &deviceType);
    virtual bool isMainAppInstalled();
    virtual QString mainAppPath();
    virtual QString fxpTopLaunchOption();
    virtual bool launchMainApp();
    // Announces the Updater, which installs the photo organiser.
    virtual void installMainApp();
    virtual void launchLumora();

    // ---- Printer information ----
    // One read of the queue's ink region from the printer; null when none.
    virtual QString inkRegionFromDevice(const QString &queue);
};
