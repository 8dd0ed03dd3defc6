#include "Rss/KXRSSSiteInfo.h"

#include <QFileInfo>

void KXRSSSiteInfo::readRssFile(const QString &path, const QString &providerType, const QString &siteID,
                                const QDateTime &readDate)
{
    m_providerType = providerType;
    m_siteID = siteID;
    m_channel.reset();
    if (QFileInfo(path).size() > maximumFeedSize)
        return;
    const platform::XmlDocument document = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Downloaded);
    if (document.isNull())
        return;
    const QList<platform::XmlNode> channels = document.documentNode().nodesForXPath(QStringLiteral("/rss/channel"));
    if (!channels.isEmpty())
        m_channel = KXRSSChannel::channelWithNode(channels.first(), providerType, siteID, readDate);
}

QList<std::shared_ptr<KXRSSItem>> KXRSSSiteInfo::items() const
{
    return m_channel ? m_channel->itemList() : QList<std::shared_ptr<KXRSSItem>>();
}

QDateTime KXRSSSiteInfo::lastPubDate() const
{
    QDateTime latest;
    for (const std::shared_ptr<KXRSSItem> &item : items()) {
        if (!latest.isValid() || item->pubDate() > latest)
            latest = item->pubDate();
    }
    return latest;
}
