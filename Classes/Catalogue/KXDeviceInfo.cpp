/*
 * Builds a device from the root element of a category file and answers which of its driver entries
 * belong to the printer or the scanner side. A query turns its device-type bit into a side name
 * and compares that with the text each driver entry holds. The device's own type is a set of bits
 * that mergeDeviceType() widens, while the queries take a single bit.
 */
#include "Catalogue/KXDeviceInfo.h"

#include "Catalogue/KXCategoryDriverInfo.h"
#include "Define/KXDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

namespace {

// Lets 1 and 2 through and nothing else: 4 has a side name too, and a merged value such as 3 has
// none, but both give a null string here, on which the queries stop.
QString driverSide(int deviceType)
{
    return deviceType == 1 || deviceType == 2 ? KXDeviceInfo::sideName(deviceType) : QString();
}

} // namespace

std::shared_ptr<KXDeviceInfo> KXDeviceInfo::initWithNode(const platform::XmlNode &node, int type)
{
    auto device = std::make_shared<KXDeviceInfo>();
    device->m_deviceType = type;
    // The type is set before this return, so a device without a node still tells which side it was
    // read for.
    if (!node)
        return device;
    device->m_revision = NodeValues::valueForXPath(node, QStringLiteral("revision"));
    device->m_deviceID = NodeValues::valueForXPath(node, QStringLiteral("device/@id"));
    device->m_displayName = NodeValues::valueForXPath(node, QStringLiteral("device/disp_name"));
    if (device->m_displayName.isEmpty())
        device->m_displayName = device->m_deviceID;
    for (const platform::XmlNode &driver : node.nodesForXPath(QStringLiteral("device/driver_set/driver")))
        device->m_driverInfoList.append(KXCategoryDriverInfo::initWithNode(driver));
    device->m_type = NodeValues::valueForXPath(node, QStringLiteral("device/type"));
    const QString fxp = NodeValues::valueForXPath(node, QStringLiteral("device/fxp"));
    // A missing element is ruled out before the number is read; a value other than 1 leaves the
    // flag false.
    device->m_isFxp = !fxp.isNull() && platform::readInt(fxp) == 1;
    return device;
}

QString KXDeviceInfo::sideName(int deviceTypeBit)
{
    switch (deviceTypeBit) {
    case 1:
        return QStringLiteral("printer");
    case 2:
        return QStringLiteral("scanner");
    case 4:
        return QStringLiteral("default");
    default:
        return {};
    }
}

std::shared_ptr<KXCategoryDriverInfo> KXDeviceInfo::categoryDriverInfo(int deviceType) const
{
    const QList<std::shared_ptr<KXCategoryDriverInfo>> list = categoryDriverInfoList(deviceType);
    return list.isEmpty() ? nullptr : list.first();
}

QList<std::shared_ptr<KXCategoryDriverInfo>> KXDeviceInfo::categoryDriverInfoList(int deviceType) const
{
    QList<std::shared_ptr<KXCategoryDriverInfo>> list;
    const QString side = driverSide(deviceType);
    if (side.isNull())
        return list;
    for (const auto &driver : m_driverInfoList) {
        if (driver->deviceType() == side)
            list.append(driver);
    }
    return list;
}

bool KXDeviceInfo::isDeviceInfoWithDriverName(const QString &driverName, int deviceType, int driverType) const
{
    const QString side = driverSide(deviceType);
    if (side.isNull())
        return false;
    QString name = driverName;
    // With the suffix " Network", the scanner name "ABC Network" is looked up as "ABC"; a printer
    // name is kept whole.
    if (deviceType == 2 && name.endsWith(KXNetworkScannerSuffix))
        name.chop(KXNetworkScannerSuffix.size());
    // Tested after the cut, because a scanner name that was nothing but the suffix is empty by
    // now.
    if (name.isEmpty())
        return false;
    for (const auto &driver : m_driverInfoList) {
        // One common bit is enough: 3 matches an entry of type 2, while 0 matches no entry.
        if (driver->deviceType() == side && (driver->driverType() & driverType) && driver->driverNames().contains(name))
            return true;
    }
    return false;
}
