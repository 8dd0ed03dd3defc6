#include "KXCoverAreaInfo.h"

#include "KXNSXMLNodeCategory.h"
#include "KXUserSettingManager.h"

std::shared_ptr<KXCoverAreaInfo> KXCoverAreaInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXCoverAreaInfo>();
    info->m_coverArea = node.stringValue();
    info->m_unit = NodeValues::valueForXPath(node, QStringLiteral("./@unit"));
    return info;
}

bool KXCoverAreaInfo::isCoverArea() const
{
    if (m_unit == QLatin1String("all"))
        return true;
    if (m_unit == QLatin1String("RESIDENCE"))
        return m_coverArea == KXUserSettingManager::residenceID();
    if (m_unit == QLatin1String("AREA"))
        return m_coverArea == KXUserSettingManager::areaID();
    return false;
}
