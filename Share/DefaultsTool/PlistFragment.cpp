/*
 * Turns a property-list fragment, an XML text whose root element is the value itself, into a
 * QVariant. parse() reads the document and gives the root to valueOf, which chooses the conversion
 * by element name; dictionaryOf and arrayOf call it again for their children. An invalid QVariant
 * means failure at each level, so the first bad element ends the walk and its message reaches the
 * caller.
 */
#include "Share/DefaultsTool/PlistFragment.h"

#include "Platform/IntegerReader.h"
#include "Platform/XmlDocument.h"

#include <QByteArray>
#include <QDateTime>

namespace {

// Declared ahead because it and the container functions call each other. Here error must not be
// null: it is written without a test.
QVariant valueOf(const platform::XmlNode &node, QString *error);

QVariant dictionaryOf(const platform::XmlNode &node, QString *error)
{
    QVariantMap map;
    const QList<platform::XmlNode> children = node.childElements();
    for (qsizetype i = 0; i < children.size(); i += 2) {
        // Three children fail at i = 2, where i + 1 reaches the size and the key has no value.
        if (children.at(i).name() != QLatin1String("key") || i + 1 >= children.size()) {
            *error = QStringLiteral("a dict holds key and value pairs");
            return {};
        }
        const QVariant value = valueOf(children.at(i + 1), error);
        // Empty strings, dicts and arrays are still valid variants, so this stops on errors only.
        if (!value.isValid())
            return {};
        // When a key is repeated, the later value replaces the earlier one.
        map.insert(children.at(i).stringValue(), value);
    }
    return map;
}

QVariant arrayOf(const platform::XmlNode &node, QString *error)
{
    QVariantList list;
    for (const platform::XmlNode &child : node.childElements()) {
        const QVariant value = valueOf(child, error);
        if (!value.isValid())
            return {};
        list.append(value);
    }
    return list;
}

QVariant valueOf(const platform::XmlNode &node, QString *error)
{
    const QString name = node.name();
    const QString text = node.stringValue();
    if (name == QLatin1String("dict"))
        return dictionaryOf(node, error);
    if (name == QLatin1String("array"))
        return arrayOf(node, error);
    if (name == QLatin1String("string"))
        return text;
    if (name == QLatin1String("integer"))
        return qlonglong(platform::readInteger(text));
    if (name == QLatin1String("real")) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        // Text that is no number leaves the chain and ends at the shared error below, as an
        // invalid date does.
        if (ok)
            return value;
    } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
        return name == QLatin1String("true");
    } else if (name == QLatin1String("date")) {
        const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        if (date.isValid())
            return date.toUTC();
    } else if (name == QLatin1String("data")) {
        // Encoded data may be wrapped over lines: simplified() turns line breaks and tabs into
        // spaces, which are then removed.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1().simplified().replace(' ', ""));
        if (decoded)
            return decoded.decoded;
    }
    *error = QStringLiteral("not a property-list value: <%1>").arg(name);
    return {};
}

} // namespace

QVariant PlistFragment::parse(const QString &text, QString *error)
{
    // A local message gives valueOf a place to write even when the caller passes no error pointer.
    QString message;
    const platform::XmlDocument document =
        platform::XmlDocument::fromData(text.toUtf8(), platform::XmlDocument::Mode::Plain, QString(), &message);
    QVariant value;
    if (!document.isNull() && document.rootElement())
        value = valueOf(document.rootElement(), &message);
    else if (message.isEmpty())
        message = QStringLiteral("not well-formed");
    if (!value.isValid() && error)
        *error = message;
    return value;
}
