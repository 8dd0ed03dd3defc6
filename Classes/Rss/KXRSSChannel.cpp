/*
 * Turns a feed's channel element into an object with its texts, its dates and the items that apply
 * at a given time. Items are parsed, filtered by the read date and tagged with their site, in that
 * order.
 */
#include "Rss/KXRSSChannel.h"

#include "Rss/KXRSSDateParser.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

namespace {

QDateTime dateAt(const platform::XmlNode &node, const QString &path)
{
    const QString text = NodeValues::valueForXPath(node, path);
    // A missing or unparsable date gives an invalid QDateTime and does not reject the channel.
    return text.isEmpty() ? QDateTime() : KXRSSDateParser::dateWithString(text).value_or(QDateTime());
}

} // namespace

std::shared_ptr<KXRSSChannel> KXRSSChannel::channelWithNode(const platform::XmlNode &node, const QString &providerType,
                                                            const QString &siteID, const QDateTime &readDate)
{
    if (!node)
        return nullptr;
    // std::make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<KXRSSChannel> channel(new KXRSSChannel);
    channel->m_providerType = providerType;
    channel->m_siteID = siteID;
    channel->m_title = NodeValues::valueForXPath(node, QStringLiteral("title"));
    channel->m_link = NodeValues::valueForXPath(node, QStringLiteral("link"));
    channel->m_language = NodeValues::valueForXPath(node, QStringLiteral("language"));
    channel->m_rssDescription = NodeValues::valueForXPath(node, QStringLiteral("description"));
    channel->m_pubDate = dateAt(node, QStringLiteral("pubDate"));
    channel->m_lastBuildDate = dateAt(node, QStringLiteral("lastBuildDate"));
    for (const platform::XmlNode &itemNode : node.nodesForXPath(QStringLiteral("item"))) {
        const std::shared_ptr<KXRSSItem> item = KXRSSItem::itemWithNode(itemNode);
        // The null test must come before condition(). A refused item is skipped without affecting
        // the others.
        if (!item || !item->condition(readDate))
            continue;
        item->setSite(providerType, siteID);
        channel->m_itemList.append(item);
    }
    // Tested after the loop, since only then is it known whether an item passed.
    if (channel->m_title.isEmpty() || channel->m_itemList.isEmpty())
        return nullptr;
    return channel;
}
