/*
 * Picks one address for a site out of several, each of which can name a number of languages. The
 * whole set is searched for the language, with the default remembered on the way.
 */
#include "Rss/KXRSSListSiteInfo.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

std::optional<KXRSSListSiteInfo> KXRSSListSiteInfo::siteWithNode(const platform::XmlNode &node, const QString &language)
{
    KXRSSListSiteInfo site;
    site.siteId = NodeValues::valueForXPath(node, QStringLiteral("./@num"));
    if (site.siteId.isNull())
        return std::nullopt;
    QString defaultUrl;
    bool hasDefault = false;
    for (const platform::XmlNode &url : node.nodesForXPath(QStringLiteral("url_set/url"))) {
        for (const platform::XmlNode &lang : url.nodesForXPath(QStringLiteral("lang_set/lang"))) {
            const QString code = lang.stringValue();
            if (!language.isEmpty() && code == language) {
                site.siteUrl = NodeValues::valueForXPath(url, QStringLiteral("dst"));
                // An exact match ends the search even without a dst; the default is not tried
                // then.
                return site.siteUrl.isNull() ? std::nullopt : std::optional(site);
            }
            if (code == QLatin1String("default")) {
                defaultUrl = NodeValues::valueForXPath(url, QStringLiteral("dst"));
                hasDefault = true;
            }
        }
    }
    if (!hasDefault || defaultUrl.isNull())
        return std::nullopt;
    // With urls marked "en", "default" and "fr", language "fr" takes the third and "de" the
    // second.
    site.siteUrl = defaultUrl;
    return site;
}
