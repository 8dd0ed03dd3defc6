#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class KXCategoryDriverInfo;
class KXCategoryFunctionInfo;
class KXCategoryViewInfo;
class KXDeviceInfo;

// The devices and views of the category files one catalogue rebuild read, and the class-side
// lookups that choose a model file for an installed driver.
class KXCategoryInfoManager
{
public:
    KXCategoryInfoManager() = default;

    // The bundle's "CatInfo/Xml" folder.
    static QString categoryFolderPath();

    QList<std::shared_ptr<KXDeviceInfo>> categoryDeviceInfoList() const { return m_categoryDeviceInfoList; }
    QList<std::shared_ptr<KXCategoryViewInfo>> categoryViewInfos() const { return m_categoryViewInfos; }

    // Merges a category file, read for device-type bit 1, 2 or 4, into the devices and views.
    void readFromPath(const QString &path, int type);

    QList<std::shared_ptr<KXDeviceInfo>> categoryDeviceInfosWithDeviceTypes(int deviceTypes) const;
    std::shared_ptr<KXDeviceInfo> categoryDeviceInfo(const QString &deviceID) const;
    std::shared_ptr<KXCategoryViewInfo> categoryViewInfoAtId(int viewID) const;
    std::shared_ptr<KXCategoryFunctionInfo> functionInfoWithID(const QString &funcID, const QString &appID,
                                                               int viewID) const;
    // View 0 first, then view 1.
    std::shared_ptr<KXCategoryFunctionInfo> functionInfoWithID(const QString &funcID, const QString &appID) const;
    // Whether the root element's device ID names a listed device (an empty ID never does).
    bool isExistDevice(const platform::XmlNode &root, int *index) const;

    // Model files ("CategoryInfo_*.xml", in name order) of the bundle, for drivers and setup-tool IDs.
    static QString categoryFileName(const QString &driverName, int deviceType, int driverType = 1);
    static std::shared_ptr<KXDeviceInfo> deviceInfoWithDriverName(const QString &driverName, int deviceType,
                                                                  int driverType = 1);
    static std::shared_ptr<KXDeviceInfo> deviceInfoWithDriverNames(const QStringList &driverNames, int deviceType,
                                                                   int driverType = 1);
    static std::shared_ptr<KXCategoryDriverInfo> installCategoryDriverInfo(const QString &deviceID, int deviceType);

private:
    QList<std::shared_ptr<KXDeviceInfo>> m_categoryDeviceInfoList;
    QList<std::shared_ptr<KXCategoryViewInfo>> m_categoryViewInfos;
};
