#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The news state file: the last completed run's stamp and settings, the new-news flag and the
// newest publication date seen per site. Every write re-reads the whole file and replaces it
// atomically; a missing or unreadable file reads as empty.
class KXUpdateRSSInfo
{
public:
    KXUpdateRSSInfo() = delete;

    static QString filePath();
    // The whole file; nullopt when it is missing or holds no dictionary.
    static std::optional<QVariantMap> rssInfoAllData();
    static QVariant valueForPrefKey(const QString &key);
    // Nothing when the key is empty or the value is invalid.
    static void setValue(const QVariant &value, const QString &prefName);

    // Only moves a site's date forward; nothing for an empty type or site, or an invalid date.
    static void updatePubDateWithProviderType(const QString &providerType, const QString &siteID,
                                              const QDateTime &pubDate);
    // Null when none is stored.
    static QDateTime pubDateWithProviderType(const QString &providerType, const QString &siteID);

private:
    static bool write(const QVariantMap &data);
};
