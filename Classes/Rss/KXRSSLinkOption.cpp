/*
 * Reads the check number and the param text from a link option node of a feed item.
 */
#include "Rss/KXRSSLinkOption.h"

#include "Rss/KXRSSFeedPath.h"

#include "Platform/IntegerReader.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

KXRSSLinkOption::KXRSSLinkOption(const platform::XmlNode &node)
    : m_param(NodeValues::valueForXPath(node, KXRSSFeedPath::oblx(QStringLiteral("param"))))
{
    const QString check = NodeValues::valueForXPath(node, KXRSSFeedPath::oblx(QStringLiteral("check")));
    // Without a check element m_check keeps its 0.
    if (!check.isNull())
        m_check = platform::readInt(check);
}
