#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform {

// Property lists on libplist: XML and binary in, XML out. Types map to QVariant as
// string <-> QString, integer <-> qlonglong, real <-> double, true/false <-> bool,
// date <-> QDateTime (UTC), data <-> QByteArray, array <-> QVariantList, dict <-> QVariantMap.
// A file or buffer that is missing or malformed reads as an invalid QVariant.
class PropertyList
{
public:
    static QVariant fromData(const QByteArray &data);
    static QVariant readFile(const QString &path);
    static QVariantMap readDictionary(const QString &path, bool *ok = nullptr);

    // Serialises to an XML property list; an empty array when the value holds a type with no
    // property-list form.
    static QByteArray toXml(const QVariant &value, bool *ok = nullptr);
    // Written whole to a temporary file and renamed over the old one.
    static bool writeFile(const QString &path, const QVariant &value);
};

} // namespace platform
