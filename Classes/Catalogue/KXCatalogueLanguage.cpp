#include "KXCatalogueLanguage.h"

#include "KXDefine.h"
#include "KXNSXMLNodeCategory.h"

#include "Bundle.h"

namespace {

// Interim: the interface language code as interfaceLanguageCode() will answer it.
QString interfaceLanguageCode()
{
    return platform::Bundle::mainBundle().localizedString(QStringLiteral("LANGUAGE_STRING"), QString());
}

platform::XmlNode stringNodeForLanguage(const platform::XmlNode &node, const QString &language)
{
    return NodeValues::nodeForXPath(node, QStringLiteral("string_set/string[@lang='%1']").arg(language));
}

} // namespace

platform::XmlNode KXCatalogueLanguage::stringNode(const platform::XmlNode &node)
{
    if (const platform::XmlNode found = stringNodeForLanguage(node, interfaceLanguageCode()))
        return found;
    return stringNodeForLanguage(node, KXEnglishLangName);
}
