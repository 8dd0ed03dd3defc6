/*
 * Builds a master view from its element: the ID, then the category records, which load their own
 * functions as they are created.
 */
#include "Catalogue/KXCategoryMasterViewInfo.h"

#include "Catalogue/KXCategoryMasterCategoryInfo.h"
#include "Catalogue/KXCategoryMasterOrder.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXCategoryMasterViewInfo> KXCategoryMasterViewInfo::initWithNode(const platform::XmlNode &node)
{
    auto view = std::make_shared<KXCategoryMasterViewInfo>();
    view->m_idNum = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@id")));
    if (node) {
        for (const platform::XmlNode &category : node.nodesForXPath(QStringLiteral("category_set/category")))
            view->m_categoryInfos.append(KXCategoryMasterCategoryInfo::initWithNode(category));
    }
    // Sorting waits until the list is complete; categories with the same order value stay in
    // document order.
    sortRecords(view->m_categoryInfos, sortForCategoryOrder);
    return view;
}
