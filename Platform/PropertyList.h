#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform {

// Property lists: XML and binary in, XML out, read and written by our own code so that every value
// read is written back as it was. Types map to QVariant as string <-> QString (U+0000 included),
// integer <-> qlonglong (qulonglong above 2^63-1), real <-> double, true/false <-> bool,
// date <-> QDateTime (UTC, to the millisecond), data <-> QByteArray, array <-> QVariantList,
// dict <-> QVariantMap. A file or buffer that is missing, malformed or nested deeper than
// maximumDepth reads as an invalid QVariant.
class PropertyList
{
public:
    static constexpr int maximumDepth = 512;

    static QVariant fromData(const QByteArray &data);
    static QVariant readFile(const QString &path);
    static QVariantMap readDictionary(const QString &path, bool *ok = nullptr);

    // Serialises to an XML property list; an empty array when the value holds a type with no
    // property-list form.
    static QByteArray toXml(const QVariant &value, bool *ok = nullptr);
    // Written whole to a temporary file and renamed over the old one (AtomicFileWriter).
    static bool writeFile(const QString &path, const QVariant &value);

    // A date given as seconds from 2001-01-01 00:00:00 UTC; invalid when it has no QDateTime form.
    static QVariant dateFromReferenceSeconds(double seconds);
};

} // namespace platform
