/*
 * Builds the master from its root element, creating a view record for each view element, which in
 * turn reads its own categories. Views stay in document order, and viewInfoAtId searches them one
 * by one, so of two views with the same ID only the first is found.
 */
#include "Catalogue/KXCategoryMasterInfo.h"

#include "Catalogue/KXCategoryMasterViewInfo.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

std::shared_ptr<KXCategoryMasterInfo> KXCategoryMasterInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXCategoryMasterInfo>();
    info->m_revision = NodeValues::valueForXPath(node, QStringLiteral("revision"));
    if (node) {
        for (const platform::XmlNode &view : node.nodesForXPath(QStringLiteral("view_set/view")))
            info->m_viewInfos.append(KXCategoryMasterViewInfo::initWithNode(view));
    }
    return info;
}

std::shared_ptr<KXCategoryMasterViewInfo> KXCategoryMasterInfo::viewInfoAtId(int viewID) const
{
    for (const auto &view : m_viewInfos) {
        if (view->idNum() == viewID)
            return view;
    }
    return nullptr;
}
