#pragma once

#include "Rss/KXRSSSiteInfo.h"

#include <QMap>
#include <QString>

#include <memory>

// The cached sites of one news kind ("FXP" or "ETC"), by site number text.
class KXRSSProviderInfo
{
public:
    explicit KXRSSProviderInfo(const QString &providerType) : m_providerType(providerType) {}

    // Reads the file at path as the site siteID when it exists and is a file, replacing an
    // earlier one of that number.
    void addFeedInfo(const QString &path, const QString &siteID, const QDateTime &readDate);
    QList<std::shared_ptr<KXRSSItem>> allItems() const;

    QString providerType() const { return m_providerType; }
    const QMap<QString, std::shared_ptr<KXRSSSiteInfo>> &rssSiteList() const { return m_rssSiteList; }

private:
    QString m_providerType;
    QMap<QString, std::shared_ptr<KXRSSSiteInfo>> m_rssSiteList;
};
