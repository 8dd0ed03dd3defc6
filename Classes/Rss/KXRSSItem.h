#pragma once

#include "Rss/KXRSSFilter.h"
#include "Rss/KXRSSLinkOption.h"

#include "Platform/XmlDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One news entry of a feed.
class KXRSSItem
{
public:
    // Null when the item is not valid: no title, no publication date or one not before
    // 3000-01-01 00:00:00 UTC, or an expiry date that cannot be read.
    static std::shared_ptr<KXRSSItem> itemWithNode(const platform::XmlNode &node);

    // The item is shown: not expired at readDate and, when it has filters, one of them passes.
    bool condition(const QDateTime &readDate) const;
    // Publication dates from this one on are not taken.
    static QDateTime illegalDateLimit();
    static bool isIllegalDate(const QDateTime &date) { return !date.isValid() || date >= illegalDateLimit(); }

    QString providerType() const { return m_providerType; }
    QString siteID() const { return m_siteID; }
    void setSite(const QString &providerType, const QString &siteID);
    QString title() const { return m_title; }
    QDateTime pubDate() const { return m_pubDate; }
    QString rssDescription() const { return m_rssDescription; }
    QString link() const { return m_link; }
    QDateTime period() const { return m_period; }
    const QList<KXRSSFilter> &filterList() const { return m_filterList; }
    const std::optional<KXRSSLinkOption> &linkOption() const { return m_linkOption; }

private:
    KXRSSItem() = default;

    QString m_providerType;
    QString m_siteID;
    QList<KXRSSFilter> m_filterList;
    std::optional<KXRSSLinkOption> m_linkOption;
    QString m_title;
    QDateTime m_pubDate;
    QString m_rssDescription;
    QString m_link;
    QDateTime m_period;
};
