#pragma once

#include "Platform/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <memory>

// One driver entry of a category file: the device side it serves and its driver names.
class KXCategoryDriverInfo
{
public:
    static std::shared_ptr<KXCategoryDriverInfo> initWithNode(const platform::XmlNode &node);

    QString deviceType() const { return m_deviceType; } // "printer" or "scanner"
    QStringList driverNames() const { return m_driverNames; }
    int driverType() const { return m_driverType; }       // 1 printer driver or TWAIN, 2 Image Capture

    // YES when name starts with one of the entry's driver names (the driver match of a category
    // file itself is exact: KXDeviceInfo::isDeviceInfoWithDriverName).
    bool isEqualDriverName(const QString &name) const;

private:
    QString m_deviceType;
    QStringList m_driverNames;
    int m_driverType = 1;
};
