#pragma once

#include "LaunchManager/KXLaunchManagerServices.h"

#include <QString>

#include <memory>

class KXDeviceInfo;

// Where every click on a launcher shortcut or a menu-window function button ends: the application
// and function IDs become an external application started with its filled option text, the
// application itself, a device utility, a web page after the user's consent, the photo organiser
// or Lumora, or one of VantoMenu's own windows; a dispatch that acts is counted in the usage log.
// Stateless: everything is read at click time. Main thread only; its dialogs run modally inside
// the click.
class KXLaunchManager
{
public:
    // The services it reaches out through (the shared ones when null).
    explicit KXLaunchManager(KXLaunchManagerServices *services = nullptr);
    virtual ~KXLaunchManager() = default;

    // The manager of the windows' clicks: the installed one, else a plain one.
    static KXLaunchManager *manager();
    // Not owned; null restores the plain manager.
    static void setShared(KXLaunchManager *manager);

    // senderType: "KXLauncherButtonType" or "KXMenuButtonType" (the kind of the count).
    virtual void launchAppWithAppID(const QString &appID, const QString &funcID, const QString &senderType);
    // The help page, after consent.
    virtual void launchHelp();

    void launchSelfFunctionWithAppID(const QString &appID, const QString &funcID, const QString &senderType);
    // Lumora when the photo organiser is installed, else the Updater announced; always true.
    bool launchExhibo();
    // "401", "402", "403": the manual, ink and useful-functions pages of the device.
    void launchWebManual(const QString &funcID, const std::shared_ptr<KXDeviceInfo> &device);
    // "61", "71", "91", "501", "601": the redirect pages of the device and the region.
    void launchWebLink(const QString &funcID, const std::shared_ptr<KXDeviceInfo> &device, const QString &areaID,
                       const QString &residenceID);

    // The selected printer's ink region (see KXDeviceUtility).
    QString inkRegionString();

private:
    void launchExternalApplication(const QString &appID, const QString &funcID,
                                   const KXLaunchManagerServices::LaunchFunction &function, const QString &senderType);
    // Each answers whether the click is counted.
    bool launchPremium();
    bool launchMainApplication();
    bool launchUserRegister(const QString &appID, const QString &funcID);
    bool launchRetailPhotoSite();
    bool launchWebPage(const QString &appID, const QString &funcID);
    bool launchKuB(const QString &appID, const QString &funcID);
    bool launchNews();

    void count(const QString &senderType, const QString &appID, const QString &funcID);
    // The device of a function: the only one, or the user's choice among several (null: none or
    // cancelled).
    std::shared_ptr<KXDeviceInfo> chosenDevice(const QList<std::shared_ptr<KXDeviceInfo>> &devices);

    KXLaunchManagerServices *m_services;
};
