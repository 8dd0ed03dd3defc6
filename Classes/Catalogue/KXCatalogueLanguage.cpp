/*
 * Finds the text element of a catalogue node by trying the interface language and then English.
 */
#include "Catalogue/KXCatalogueLanguage.h"

#include "Define/KXDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Region/KXRegionListFile.h"
#include "SystemUtilities/KXSystemUtility.h"

namespace {

// Only a plain language tag is formatted into the query.
platform::XmlNode stringNodeForLanguage(const platform::XmlNode &node, const QString &language)
{
    // The tag lands between quotes in the XPath, where a quote of its own would change the query.
    // A rejected tag counts as no match, so the English lookup still runs.
    if (!KXRegionListFile::isLanguageTag(language))
        return {};
    return NodeValues::nodeForXPath(node, QStringLiteral("string_set/string[@lang='%1']").arg(language));
}

} // namespace

platform::XmlNode KXCatalogueLanguage::stringNode(const platform::XmlNode &node)
{
    if (const platform::XmlNode found = stringNodeForLanguage(node, KXSystemUtility::languageCode()))
        return found;
    return stringNodeForLanguage(node, KXEnglishLangName);
}
