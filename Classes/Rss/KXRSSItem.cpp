/*
 * Builds news items from feed nodes and decides whether they are meant to be shown. itemWithNode
 * returns null when the title or pubDate is missing or a date is not acceptable, so its result
 * must be checked; setSite adds the provider separately, and condition applies the expiry and the
 * target filters.
 */
#include "Rss/KXRSSItem.h"

#include "Rss/KXRSSDateParser.h"
#include "Rss/KXRSSFeedPath.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

using KXRSSFeedPath::oblx;

std::shared_ptr<KXRSSItem> KXRSSItem::itemWithNode(const platform::XmlNode &node)
{
    std::shared_ptr<KXRSSItem> item(new KXRSSItem);
    item->m_title = NodeValues::valueForXPath(node, QStringLiteral("title"));
    if (item->m_title.isEmpty())
        return nullptr;
    const QString pubDate = NodeValues::valueForXPath(node, QStringLiteral("pubDate"));
    if (pubDate.isNull())
        return nullptr;
    // An unreadable date becomes an invalid QDateTime and goes to isIllegalDate like any other.
    item->m_pubDate = KXRSSDateParser::dateWithString(pubDate).value_or(QDateTime());
    if (isIllegalDate(item->m_pubDate))
        return nullptr;

    // The extension's link wins only if it has text, but its description wins whenever the value
    // isn't null, even if empty.
    const QString oblxLink = NodeValues::valueForXPath(node, oblx(QStringLiteral("link")));
    item->m_link = !oblxLink.isEmpty() ? oblxLink : NodeValues::valueForXPath(node, QStringLiteral("link"));
    const QString oblxDescription = NodeValues::valueForXPath(node, oblx(QStringLiteral("description")));
    item->m_rssDescription = !oblxDescription.isNull()
        ? oblxDescription
        : NodeValues::valueForXPath(node, QStringLiteral("description"));

    const QString period = NodeValues::valueForXPath(node, oblx(QStringLiteral("period")));
    if (!period.isNull()) {
        const std::optional<QDateTime> expiry = KXRSSDateParser::dateWithString(period);
        // A period that can't be read drops the item; without one the item never expires.
        if (!expiry)
            return nullptr;
        item->m_period = *expiry;
    }

    for (const platform::XmlNode &filter : node.nodesForXPath(oblx(QStringLiteral("target/filter"))))
        item->m_filterList.append(KXRSSFilter(filter));
    const platform::XmlNode linkOption = NodeValues::nodeForXPath(node, oblx(QStringLiteral("linkoption")));
    if (linkOption)
        item->m_linkOption.emplace(linkOption);
    return item;
}

bool KXRSSItem::condition(const QDateTime &readDate) const
{
    // An item read exactly at its expiry still passes.
    if (m_period.isValid() && readDate > m_period)
        return false;
    if (m_filterList.isEmpty())
        return true;
    for (const KXRSSFilter &filter : m_filterList) {
        // Filters are alternatives: one passing is enough, and the rest are not tried.
        if (filter.condition())
            return true;
    }
    return false;
}

QDateTime KXRSSItem::illegalDateLimit()
{
    return QDateTime(QDate(3000, 1, 1), QTime(0, 0), Qt::UTC);
}

void KXRSSItem::setSite(const QString &providerType, const QString &siteID)
{
    m_providerType = providerType;
    m_siteID = siteID;
}
