#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// Every call the application delegate makes into the layers and features it starts, in one place,
// so that the order of start-up and shut-down can be followed (and tested) as a sequence of calls.
// The base class carries each call to the class that owns it.
class KXAppDelegatorServices
{
public:
    // An installed printer or scanner driver (the print system's queue or a scanner driver).
    struct InstalledDriver
    {
        QString driverName;
        QString driverQueueName;
        bool isNetwork = false;
        // The owning layer's own record.
        std::shared_ptr<void> record;
    };
    // A driver entry of a category file: the driver names it accepts and its driver type.
    struct CategoryDriver
    {
        QStringList driverNames;
        int driverType = 1;
        std::shared_ptr<void> record;
    };

    virtual ~KXAppDelegatorServices() = default;

    // ---- Application and system ----
    virtual bool checkOSVersion();
    virtual bool defaultCategoryFileExists();
    virtual void activateIgnoringOtherApps();
    virtual void terminate();
    virtual bool hasModalWindow();
    // The alert of the lifecycle: "LOCAL200_Com_Name2", the informative text of the key (its
    // "%@" filled with the arguments in order) and "LOCAL200_Com_OK".
    virtual void showAlert(const QString &informativeKey, const QStringList &arguments = {});
    virtual QString languageCode();
    virtual void scheduleTimer(double seconds, std::function<void()> callback);
    virtual void installUpdateEventHandler(std::function<void()> handler);
    virtual void removeUpdateEventHandler();
    virtual void observeWake(std::function<void()> handler);
    virtual void removeFolder(const QString &suitePath);
    virtual void loadDownloaderPlugin();

    // ---- Region and settings files ----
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

    // ---- Devices ----
    virtual std::optional<InstalledDriver> installedPrinterWithQueueName(const QString &queueName);
    virtual std::optional<InstalledDriver> installedDriverWithDriverNames(const QStringList &names, int deviceType,
                                                                          int driverType, std::optional<bool> isNetwork);
    virtual std::optional<InstalledDriver> defaultPrinter();
    virtual QList<InstalledDriver> installMorvaDriverInfos(int deviceType);
    virtual bool hasCategoryFile(const QString &driverName, int deviceType, int driverType);
    virtual std::optional<CategoryDriver> installCategoryDriverInfo(const QString &deviceID, int deviceType);
    virtual bool isEqualDriverName(const CategoryDriver &driver, const QString &driverName);
    // "type" ("MFP", "SFP", "SFS") of the category device of the names, null when none.
    virtual QString deviceTypeWithDriverNames(const QStringList &names, int deviceType, int driverType);
    // The first scanner driver entry of the category device of a printer driver name.
    virtual std::optional<CategoryDriver> scannerDriverOfPrinterDevice(const QString &printerDriverName);
    virtual void savePrinterDeviceSetting(const InstalledDriver &printer);
    virtual void saveScannerDeviceSetting(const InstalledDriver &scanner);
    virtual void clearPrinterDeviceSetting();
    virtual void clearScannerDeviceSetting();
    virtual QString friendlyNameWithQueueID(const QString &queueID);
    virtual void startScannerDiscovery();
    virtual bool isScannerDetected();

    // ---- Waiting window and menus ----
    virtual void showWaitingWindow();
    virtual void closeWaitingWindow();

    // ---- Catalogue ----
    virtual void readResidenceInfo();
    virtual void updateLocalData();
    virtual void maintenanceShortCutPref();
    virtual void addDefaultShortCut();

    // ---- Windows and dialogs ----
    virtual void openLauncher();
    virtual void startLauncherOpenTimer();
    virtual void saveLauncherPreference();
    virtual void updateLauncherView();
    virtual void deleteLauncherNews();
    virtual bool isMenuWindowShown();
    virtual void closeEcoMonitorWindow();
    virtual void closeNewsWindow();
    virtual void openNewsWindowAtScreenCenter();
    virtual void runDockIconDialog();
    virtual int runSendInfoDialog(int mode);
    virtual int runRemindDialog();
    virtual bool isDockBound();
    virtual void setDockBound(bool bound);

    // ---- News and login ----
    virtual void clearNews();
    virtual bool isNewsNeedNotify();
    virtual bool isNewsAutoDownload();
    virtual void cancelNewsDownload();
    virtual void checkAccessLogin();
    virtual bool isAccessLogin();
    // Whether the stored login is a registered one.
    virtual bool isStoredLoginRegistered();

    // ---- Companions ----
    virtual bool isExhiboLaunchAtStartup();
    virtual void launchExhiboAtStartup();
    virtual bool exhiboCanExit();
    virtual bool updaterCanExit();
    virtual void exitExhibo();
    virtual void exitUpdater();
    virtual void launchMainAppAtRegisterLaunchOption();

    // ---- Usage survey log ----
    virtual void surveyInit();
    virtual void surveyMark(quint32 bit, int index);
    virtual void surveyMarkState(quint32 bit, int index, quint16 value);
    virtual void surveyMarkSettings(quint32 bit, int slot, const QString &text);
    virtual void surveyWrite();
    virtual void surveyTerm();
    virtual void surveyReport();

private:
    struct WaitingWindow;
    std::shared_ptr<WaitingWindow> m_waitingWindow;
};
