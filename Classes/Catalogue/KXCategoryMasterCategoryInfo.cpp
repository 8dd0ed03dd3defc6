/*
 * Builds a category of the master from its element: order, name, label in the chosen language, and
 * the functions, which are read in document order and then sorted.
 */
#include "Catalogue/KXCategoryMasterCategoryInfo.h"

#include "Catalogue/KXCatalogueLanguage.h"
#include "Catalogue/KXCategoryMasterFuncInfo.h"
#include "Catalogue/KXCategoryMasterOrder.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXCategoryMasterCategoryInfo> KXCategoryMasterCategoryInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXCategoryMasterCategoryInfo>();
    info->m_order = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@order")));
    info->m_name = NodeValues::valueForXPath(node, QStringLiteral("name"));
    const platform::XmlNode strings = KXCatalogueLanguage::stringNode(node);
    if (strings)
        info->m_label = NodeValues::valueForXPath(strings, QStringLiteral("label"));
    if (node) {
        for (const platform::XmlNode &func : node.nodesForXPath(QStringLiteral("func_set/func")))
            info->m_funcInfos.append(KXCategoryMasterFuncInfo::initWithNode(func));
    }
    // The sort is stable, so functions with equal order values keep their document order: orders
    // 2, 1, 2 become 1, then the first 2, then the second.
    sortRecords(info->m_funcInfos, sortForOrder<KXCategoryMasterFuncInfo>);
    return info;
}

// A plain function with a fixed record type can be passed to sortRecords by name, without template
// arguments.
int sortForCategoryOrder(const std::shared_ptr<KXCategoryMasterCategoryInfo> &first,
                         const std::shared_ptr<KXCategoryMasterCategoryInfo> &second, void *context)
{
    return sortForOrder(first, second, context);
}
