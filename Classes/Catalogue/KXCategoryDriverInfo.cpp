/*
 * Turns a driver element into a record of its side, driver kind and names, which isEqualDriverName
 * then compares by prefix.
 */
#include "Catalogue/KXCategoryDriverInfo.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <algorithm>

std::shared_ptr<KXCategoryDriverInfo> KXCategoryDriverInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXCategoryDriverInfo>();
    info->m_deviceType = NodeValues::valueForXPath(node, QStringLiteral("./@device_type"));
    // Only the exact text "ica" gives 2; other values and a missing attribute give 1.
    info->m_driverType = NodeValues::valueForXPath(node, QStringLiteral("./@driver_type")) == QLatin1String("ica") ? 2 : 1;
    if (node) {
        for (const platform::XmlNode &name : node.nodesForXPath(QStringLiteral("driver_name"))) {
            const QString text = name.stringValue();
            // An empty string is a prefix of every name, so keeping one would make
            // isEqualDriverName match any driver.
            if (!text.isEmpty())
                info->m_driverNames.append(text);
        }
    }
    return info;
}

bool KXCategoryDriverInfo::isEqualDriverName(const QString &name) const
{
    if (name.isEmpty())
        return false;
    return std::any_of(m_driverNames.cbegin(), m_driverNames.cend(),
                       [&](const QString &driverName) { return name.startsWith(driverName); });
}
