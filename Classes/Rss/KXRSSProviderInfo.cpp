/*
 * Turns cached feed files into sites and joins the items of those sites into one list.
 */
#include "Rss/KXRSSProviderInfo.h"

#include <QFileInfo>

void KXRSSProviderInfo::addFeedInfo(const QString &path, const QString &siteID, const QDateTime &readDate)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        return;
    auto site = std::make_shared<KXRSSSiteInfo>();
    site->readRssFile(path, m_providerType, siteID, readDate);
    site->setCacheFilePath(path);
    m_rssSiteList.insert(siteID, site);
}

QList<std::shared_ptr<KXRSSItem>> KXRSSProviderInfo::allItems() const
{
    QList<std::shared_ptr<KXRSSItem>> items;
    // Sites come in the text order of their numbers, so "10" precedes "2"; dates play no part.
    for (const std::shared_ptr<KXRSSSiteInfo> &site : m_rssSiteList)
        items += site->items();
    return items;
}
