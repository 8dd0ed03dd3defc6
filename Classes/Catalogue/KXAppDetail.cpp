/*
 * Builds a detail from its element: the ID comes from the attribute, the text from the element's
 * whole string value.
 */
#include "Catalogue/KXAppDetail.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXAppDetail> KXAppDetail::initWithNode(const platform::XmlNode &node)
{
    auto detail = std::make_shared<KXAppDetail>();
    detail->m_detailID = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@id")));
    detail->m_detailString = node.stringValue();
    return detail;
}
