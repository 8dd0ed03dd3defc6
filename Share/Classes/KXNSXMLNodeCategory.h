#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

// XPath accessors on XML nodes, with the node as context.
namespace NodeValues {

// String value of the first node the query finds, or a null string. An XPath error gives a null
// string and goes to *error; a query that finds nothing leaves *error empty.
QString valueForXPath(const platform::XmlNode &node, const QString &xpath, QString *error = nullptr);
// The first node the query finds, or a null node.
platform::XmlNode nodeForXPath(const platform::XmlNode &node, const QString &xpath, QString *error = nullptr);

} // namespace NodeValues
