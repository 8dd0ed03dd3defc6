#pragma once

#include "Rss/KXRSSItem.h"

#include "Platform/XmlDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

// The channel of one site's feed, with the items meant for the user.
class KXRSSChannel
{
public:
    // Null unless the channel has a title and at least one item that is valid and shown at
    // readDate.
    static std::shared_ptr<KXRSSChannel> channelWithNode(const platform::XmlNode &node, const QString &providerType,
                                                         const QString &siteID, const QDateTime &readDate);

    QList<std::shared_ptr<KXRSSItem>> itemList() const { return m_itemList; }
    QString providerType() const { return m_providerType; }
    QString siteID() const { return m_siteID; }
    QString title() const { return m_title; }
    QString rssDescription() const { return m_rssDescription; }
    QDateTime lastBuildDate() const { return m_lastBuildDate; }
    QString link() const { return m_link; }
    QString language() const { return m_language; }
    QDateTime pubDate() const { return m_pubDate; }

private:
    KXRSSChannel() = default;

    QList<std::shared_ptr<KXRSSItem>> m_itemList;
    QString m_providerType;
    QString m_siteID;
    QString m_title;
    QString m_rssDescription;
    QDateTime m_lastBuildDate;
    QString m_link;
    QString m_language;
    QDateTime m_pubDate;
};
