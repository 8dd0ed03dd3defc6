/*
 * Keeps a property list of nested dictionaries on disk: provider type, then site ID, then the
 * newest publication date, beside plain top-level values. Nothing is cached, so a getter reads the
 * file afresh, and a setter reads it, changes one entry and writes the whole map back.
 */
#include "Rss/KXUpdateRSSInfo.h"

#include "Define/KXDefine.h"
#include "Rss/KXRSSDefine.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFileInfo>

QString KXUpdateRSSInfo::filePath()
{
    return platform::SystemRoot::resolve(KXUpdateRSSInfoFilePath);
}

std::optional<QVariantMap> KXUpdateRSSInfo::rssInfoAllData()
{
    const QVariant data = platform::PropertyList::readFile(filePath());
    // Checked before converting because toMap() would turn a missing file and a root of another
    // type into the same empty map.
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return data.toMap();
}

QVariant KXUpdateRSSInfo::valueForPrefKey(const QString &key)
{
    return rssInfoAllData().value_or(QVariantMap()).value(key);
}

void KXUpdateRSSInfo::setValue(const QVariant &value, const QString &prefName)
{
    if (prefName.isEmpty() || !value.isValid())
        return;
    QVariantMap data = rssInfoAllData().value_or(QVariantMap());
    data.insert(prefName, value);
    write(data);
}

void KXUpdateRSSInfo::updatePubDateWithProviderType(const QString &providerType, const QString &siteID,
                                                    const QDateTime &pubDate)
{
    if (providerType.isEmpty() || siteID.isEmpty() || !pubDate.isValid())
        return;
    QVariantMap data = rssInfoAllData().value_or(QVariantMap());
    QVariantMap provider = data.value(providerType).toMap();
    QVariantMap site = provider.value(siteID).toMap();
    const QDateTime stored = site.value(KXUpdatePubDateKey).toDateTime();
    // An equal date returns too, which spares rewriting the file when a site has nothing newer.
    if (stored.isValid() && stored >= pubDate)
        return;
    // The maps above are copies, so each changed level has to be put back into its parent before
    // the write.
    site.insert(KXUpdatePubDateKey, pubDate.toUTC());
    provider.insert(siteID, site);
    data.insert(providerType, provider);
    write(data);
}

QDateTime KXUpdateRSSInfo::pubDateWithProviderType(const QString &providerType, const QString &siteID)
{
    const QVariant date = valueForPrefKey(providerType).toMap().value(siteID).toMap().value(KXUpdatePubDateKey);
    return date.typeId() == QMetaType::QDateTime ? date.toDateTime() : QDateTime();
}

bool KXUpdateRSSInfo::write(const QVariantMap &data)
{
    const QString path = filePath();
    // The first write may come before the folder exists.
    QDir().mkpath(QFileInfo(path).path());
    return platform::PropertyList::writeFile(path, data);
}
