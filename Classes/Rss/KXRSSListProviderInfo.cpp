/*
 * Turns a downloaded feed list into a news kind, a revision and its sites. parse() reads the file
 * and hands the bytes to parseData(), which builds the XML document for parseDocument() to walk.
 * The result is nullopt at the first step that fails.
 */
#include "Rss/KXRSSListProviderInfo.h"

#include "Define/KXDefine.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <QFile>

namespace {

// Feed lists are small; anything larger is not one.
constexpr qint64 maximumListSize = 4 * 1024 * 1024;

std::optional<KXRSSListProviderInfo> parseDocument(const platform::XmlDocument &document, const QString &language)
{
    if (document.isNull())
        return std::nullopt;
    const QList<platform::XmlNode> lists = document.documentNode().nodesForXPath(QStringLiteral("/rss_inf"));
    if (lists.isEmpty())
        return std::nullopt;
    const platform::XmlNode list = lists.first();
    KXRSSListProviderInfo provider;
    provider.type = NodeValues::valueForXPath(list, QStringLiteral("type"));
    // The type names the cached files: only the two known kinds are taken.
    if (provider.type != KXRSSRedirectContentsNameOfFXP && provider.type != KXRSSRedirectContentsNameOfETC)
        return std::nullopt;
    provider.revision = NodeValues::valueForXPath(list, QStringLiteral("revision"));
    // A site that cannot be read is left out and the others stay, so a list may come back with no
    // sites at all.
    for (const platform::XmlNode &node : list.nodesForXPath(QStringLiteral("site_set/site"))) {
        if (const auto site = KXRSSListSiteInfo::siteWithNode(node, language))
            provider.siteInfos.append(*site);
    }
    return provider;
}

} // namespace

std::optional<KXRSSListProviderInfo> KXRSSListProviderInfo::parse(const QString &path, const QString &language)
{
    QFile file(path);
    // The size is tested before anything is read; exactly 4194304 bytes still pass. A missing file
    // has size 0 and fails at open().
    if (file.size() > maximumListSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseData(file.readAll(), language);
}

std::optional<KXRSSListProviderInfo> KXRSSListProviderInfo::parseData(const QByteArray &data, const QString &language)
{
    return parseDocument(platform::XmlDocument::fromData(data, platform::XmlDocument::Mode::Downloaded), language);
}
