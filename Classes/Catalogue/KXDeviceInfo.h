#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXCategoryDriverInfo;

// One device model of the catalogue, from the category files of its printer and scanner sides.
class KXDeviceInfo
{
public:
    // The root element of a category file and the device-type bit (1 printer, 2 scanner, 4
    // default) it is read for. A null node gives a device without ID, name, type or drivers.
    static std::shared_ptr<KXDeviceInfo> initWithNode(const platform::XmlNode &node, int type);

    // "printer", "scanner" and "default" for the bits 1, 2 and 4; a null string otherwise.
    static QString sideName(int deviceTypeBit);

    QString revision() const { return m_revision; }
    QString deviceID() const { return m_deviceID; }
    QString displayName() const { return m_displayName; }
    QList<std::shared_ptr<KXCategoryDriverInfo>> driverInfoList() const { return m_driverInfoList; }
    QString type() const { return m_type; } // "MFP", "SFP" or "SFS"
    bool isFxp() const { return m_isFxp; }
    int deviceType() const { return m_deviceType; }

    void mergeDeviceType(int deviceType) { m_deviceType |= deviceType; }

    // The first (or every) driver entry of side 1 or 2; null (empty) for any other argument.
    std::shared_ptr<KXCategoryDriverInfo> categoryDriverInfo(int deviceType) const;
    QList<std::shared_ptr<KXCategoryDriverInfo>> categoryDriverInfoList(int deviceType) const;

    // Whether an entry of side 1 or 2 names the driver exactly (a scanner name's " Network" suffix
    // dropped) and shares a bit with the driver-type bits.
    bool isDeviceInfoWithDriverName(const QString &driverName, int deviceType, int driverType) const;

private:
    QString m_revision;
    QString m_deviceID;
    QString m_displayName;
    QList<std::shared_ptr<KXCategoryDriverInfo>> m_driverInfoList;
    QString m_type;
    bool m_isFxp = false;
    int m_deviceType = 0;
};
