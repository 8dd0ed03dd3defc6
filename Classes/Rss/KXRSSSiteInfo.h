#pragma once

#include "Rss/KXRSSChannel.h"

#include <QDateTime>
#include <QString>

#include <memory>

// One cached site feed and the channel read from it.
class KXRSSSiteInfo
{
public:
    // Cached feeds larger than this are not read.
    static constexpr qint64 maximumFeedSize = 16 * 1024 * 1024;

    // The file is a feed document (an "rss" root with a channel) of at most maximumFeedSize.
    static bool isFeedFile(const QString &path);

    // Reads the file; a missing, unreadable or invalid one leaves the site without a channel.
    void readRssFile(const QString &path, const QString &providerType, const QString &siteID,
                     const QDateTime &readDate);

    QString providerType() const { return m_providerType; }
    QString siteID() const { return m_siteID; }
    QString cacheFilePath() const { return m_cacheFilePath; }
    void setCacheFilePath(const QString &path) { m_cacheFilePath = path; }
    std::shared_ptr<KXRSSChannel> channel() const { return m_channel; }
    // The channel's items; empty without a channel.
    QList<std::shared_ptr<KXRSSItem>> items() const;
    // The latest publication date of the items; null when there are none.
    QDateTime lastPubDate() const;

private:
    QString m_providerType;
    QString m_siteID;
    QString m_cacheFilePath;
    std::shared_ptr<KXRSSChannel> m_channel;
};
