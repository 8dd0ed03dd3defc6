/*
 * Runs an XPath query from a node and turns a query error into a null result.
 */
#include "Share/Classes/KXNSXMLNodeCategory.h"

namespace NodeValues {

platform::XmlNode nodeForXPath(const platform::XmlNode &node, const QString &xpath, QString *error)
{
    QString message;
    const platform::XmlNode found = node.firstNodeForXPath(xpath, &message);
    if (!message.isEmpty()) {
        // Written on failure only; after a query without an error *error still holds what the
        // caller had in it.
        if (error)
            *error = message;
        return {};
    }
    return found;
}

QString valueForXPath(const platform::XmlNode &node, const QString &xpath, QString *error)
{
    const platform::XmlNode found = nodeForXPath(node, xpath, error);
    return found ? found.stringValue() : QString();
}

} // namespace NodeValues
