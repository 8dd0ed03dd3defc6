/*
 * Reads one region entry from an XML node, the node's text as the region and its unit attribute as
 * the kind. The entry is tested against the IDs that KXUserSettingManager gives at the moment of
 * the call, so nothing about the user is kept here.
 */
#include "Catalogue/KXCoverAreaInfo.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Region/KXUserSettingManager.h"

std::shared_ptr<KXCoverAreaInfo> KXCoverAreaInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXCoverAreaInfo>();
    info->m_coverArea = node.stringValue();
    info->m_unit = NodeValues::valueForXPath(node, QStringLiteral("./@unit"));
    return info;
}

namespace {

// An ID that is not stored equals no text, not even an empty one.
bool isStoredID(const QString &text, const QString &storedID)
{
    return !storedID.isNull() && text == storedID;
}

} // namespace

bool KXCoverAreaInfo::isCoverArea() const
{
    if (m_unit == QLatin1String("all"))
        return true;
    if (m_unit == QLatin1String("RESIDENCE"))
        return isStoredID(m_coverArea, KXUserSettingManager::residenceID());
    if (m_unit == QLatin1String("AREA"))
        return isStoredID(m_coverArea, KXUserSettingManager::areaID());
    // A missing or differently written unit covers nothing: the comparisons are case-sensitive, so
    // "All" ends here.
    return false;
}
