/*
 * Builds a function record from a func element, with its cover areas as child records, and decides
 * from those whether the function is offered. The record starts with the device side it was read
 * for, and the view that holds it adds further sides later.
 */
#include "Catalogue/KXCategoryFunctionInfo.h"

#include "Catalogue/KXCoverAreaInfo.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <algorithm>

std::shared_ptr<KXCategoryFunctionInfo> KXCategoryFunctionInfo::initWithNode(const platform::XmlNode &node,
                                                                             int deviceType)
{
    auto info = std::make_shared<KXCategoryFunctionInfo>();
    info->m_appID = NodeValues::valueForXPath(node, QStringLiteral("./@app"));
    info->m_funcID = NodeValues::valueForXPath(node, QStringLiteral("./@id"));
    info->m_lowerVersion = NodeValues::valueForXPath(node, QStringLiteral("low_ver"));
    if (node) {
        for (const platform::XmlNode &area : node.nodesForXPath(QStringLiteral("cover_area_set/cover_area")))
            info->m_coverAreaInfos.append(KXCoverAreaInfo::initWithNode(area));
    }
    // This is a bit value: created with 1 and merged with 2, the record ends at 3.
    info->m_deviceTypes = deviceType;
    return info;
}

bool KXCategoryFunctionInfo::isCoverArea() const
{
    return std::any_of(m_coverAreaInfos.cbegin(), m_coverAreaInfos.cend(),
                       [](const std::shared_ptr<KXCoverAreaInfo> &area) { return area->isCoverArea(); });
}
