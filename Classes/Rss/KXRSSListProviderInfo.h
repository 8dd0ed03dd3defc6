#pragma once

#include "Rss/KXRSSListSiteInfo.h"

#include <QList>
#include <QString>

#include <optional>

// One downloaded feed list: its news kind and its sites in document order.
struct KXRSSListProviderInfo
{
    QString type;
    QString revision;
    QList<KXRSSListSiteInfo> siteInfos;

    // Nullopt for a file that is not a feed list or whose type is not "FXP" or "ETC".
    static std::optional<KXRSSListProviderInfo> parse(const QString &path, const QString &language);
    static std::optional<KXRSSListProviderInfo> parseData(const QByteArray &data, const QString &language);
};
