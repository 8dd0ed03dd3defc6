#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class KXCategoryInfoManager;
class KXCategoryMasterInfoManager;
class KXFunctionInfoManager;
class KXInstallDriverInfo;
class KXResidenceInfoManager;

// VantoMenu's local catalogue for the current settings: the category files of the selected
// printer and scanner, the application files of their functions, the category master and the
// residence list. updateLocalData() rebuilds it, keeps the news flags and the two launcher
// shortcut lists in step with it, and ends in one "KXLocalDataDidUpdateNotification". Records of
// the managers must not be kept across that notification: each rebuild replaces the managers.
// Main thread only.
class KXDataManager
{
public:
    // Created on first use (every manager null) and kept for the life of the process.
    static KXDataManager *sharedManager();

    std::shared_ptr<KXCategoryInfoManager> categoryInfoManager() const { return m_categoryInfoManager; }
    std::shared_ptr<KXFunctionInfoManager> appFunctionInfoManager() const { return m_appFunctionInfoManager; }
    std::shared_ptr<KXResidenceInfoManager> residenceInfoManager() const { return m_residenceInfoManager; }
    std::shared_ptr<KXCategoryMasterInfoManager> categoryMasterInfoManager() const { return m_categoryMasterInfoManager; }
    void setCategoryMasterInfoManager(std::shared_ptr<KXCategoryMasterInfoManager> manager);

    void updateLocalData();

    // The category files of the selected devices (the default file when neither has one); a
    // selection without a file is cleared. Then saveDeviceInfo().
    void readCategoryInfo();
    void readInstalledAppInfo();
    // Replaces the residence list (start-up and settings changes only).
    void readResidenceInfo();
    // The application files the category views name, each read once per rebuild.
    void readAppFunctionInfo();

    // The news flags, then the automatic news download armed or cancelled.
    void updateNetworkService();
    // Whether the catalogue offers a news kind.
    bool isDisplayRSS() const;
    // Stores "RSS_FXP" and "RSS_ETC".
    void updateRSSServiceFlag();
    void enableFXPRss(bool *fxp, bool *etc) const;
    // Stores "IsRssPrinter" and "IsRssScanner" from the news function's device bits.
    void updateIsRssDevice(int deviceTypes);
    // Stores the selected devices' category IDs and types (never removes them).
    void saveDeviceInfo();

    // Cleans both launcher shortcut lists.
    void maintenanceShortCutPref();
    // Rewrites the manual viewer's old entries and drops entries without a shortcut button;
    // stores the list only when it changed.
    void maintenanceShortCutDic(const QVariantList &shortcuts, const QString &prefKey);
    // When "ApplyDefaultMenu" asks for it, replaces both lists by the default shortcuts.
    void applyDefaultShortcut();
    // Adds missing default shortcuts to both lists, up to eight each.
    void addDefaultShortCut();

    // The installed drivers of the kind (1 printers, 2 scanners) that have a category file.
    static QList<std::shared_ptr<KXInstallDriverInfo>> installMorvaDriverInfos(int deviceType);

private:
    KXDataManager() = default;
    // The shortcut lists are only worked on once a rebuild has made the managers.
    bool hasCatalogue() const { return m_categoryInfoManager && m_appFunctionInfoManager; }

    std::shared_ptr<KXCategoryInfoManager> m_categoryInfoManager;
    std::shared_ptr<KXFunctionInfoManager> m_appFunctionInfoManager;
    std::shared_ptr<KXResidenceInfoManager> m_residenceInfoManager;
    std::shared_ptr<KXCategoryMasterInfoManager> m_categoryMasterInfoManager;
};
