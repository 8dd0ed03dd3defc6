/*
 * Reads a func element of the master into a record with its sort order and IDs.
 */
#include "Catalogue/KXCategoryMasterFuncInfo.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXCategoryMasterFuncInfo> KXCategoryMasterFuncInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXCategoryMasterFuncInfo>();
    info->m_order = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@order")));
    info->m_appID = NodeValues::valueForXPath(node, QStringLiteral("./@app"));
    // The function ID is the element's text here, whereas a category file's func carries it in the
    // "id" attribute.
    info->m_funcID = node.stringValue();
    return info;
}
