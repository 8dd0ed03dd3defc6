/*
 * Builds an entry from its element: the attribute gives the ID, the element's text the key that
 * KXAppReference hands out.
 */
#include "Catalogue/KXAppEntry.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXAppEntry> KXAppEntry::initWithNode(const platform::XmlNode &node)
{
    auto entry = std::make_shared<KXAppEntry>();
    entry->m_entryID = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@id")));
    entry->m_entry = node.stringValue();
    return entry;
}
