#pragma once

#include "Platform/XmlDocument.h"

// Texts of catalogue elements by language.
class KXCatalogueLanguage
{
public:
    // The "string_set/string" child of node for the interface language, else the one for "EN";
    // null with neither.
    static platform::XmlNode stringNode(const platform::XmlNode &node);
};
