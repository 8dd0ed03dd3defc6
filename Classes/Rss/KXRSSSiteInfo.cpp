/*
 * Loads one cached feed file into a channel and answers questions about its items. The size limit
 * and the search for the channel sit in one helper, so isFeedFile accepts a file by the same test
 * that readRssFile uses.
 */
#include "Rss/KXRSSSiteInfo.h"

#include <QFileInfo>

#include <optional>

namespace {

std::optional<platform::XmlNode> channelOfFile(const QString &path)
{
    // A file of exactly 16777216 bytes still passes; one byte more is refused before any parsing.
    if (QFileInfo(path).size() > KXRSSSiteInfo::maximumFeedSize)
        return std::nullopt;
    const platform::XmlDocument document = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Downloaded);
    if (document.isNull())
        return std::nullopt;
    const QList<platform::XmlNode> channels = document.documentNode().nodesForXPath(QStringLiteral("/rss/channel"));
    if (channels.isEmpty())
        return std::nullopt;
    return channels.first();
}

} // namespace

bool KXRSSSiteInfo::isFeedFile(const QString &path)
{
    return channelOfFile(path).has_value();
}

void KXRSSSiteInfo::readRssFile(const QString &path, const QString &providerType, const QString &siteID,
                                const QDateTime &readDate)
{
    m_providerType = providerType;
    m_siteID = siteID;
    // Dropped first, so a failed reread cannot leave the earlier channel's items behind.
    m_channel.reset();
    if (const std::optional<platform::XmlNode> channel = channelOfFile(path))
        m_channel = KXRSSChannel::channelWithNode(*channel, providerType, siteID, readDate);
}

QList<std::shared_ptr<KXRSSItem>> KXRSSSiteInfo::items() const
{
    return m_channel ? m_channel->itemList() : QList<std::shared_ptr<KXRSSItem>>();
}

QDateTime KXRSSSiteInfo::lastPubDate() const
{
    QDateTime latest;
    for (const std::shared_ptr<KXRSSItem> &item : items()) {
        // The first item seeds the result; dates of 3, 7 and 5 May give 7 May.
        if (!latest.isValid() || item->pubDate() > latest)
            latest = item->pubDate();
    }
    return latest;
}
