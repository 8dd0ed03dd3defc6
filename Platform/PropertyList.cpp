/*
 * Reads property lists into QVariant trees and writes such trees as XML. When reading, the content
 * and not the file name decides between the binary and the XML reader. When writing, appendValue
 * walks the tree recursively and gives up at the first value that has no plist form; that fails
 * the whole conversion, which writeFile checks before it touches the disk.
 */
#include "Platform/PropertyList.h"

#include "Platform/AtomicFileWriter.h"
#include "Platform/BinaryPropertyListReader.h"
#include "Platform/XmlPropertyListReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <cmath>

namespace platform {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 kReferenceDateOffset = 978307200;

// Text content: markup characters as entities, and characters XML cannot carry as they are
// (U+0000 and the other controls, and CR, which a reader may fold into LF) as references.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    // start marks the plain run not yet copied. Runs are converted whole, so a surrogate pair is
    // never split: "a&b" yields "a", the entity, then "b".
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Tab and newline pass unchanged, while a carriage return becomes a numeric reference to
        // 13.
        const bool special = u == u'&' || u == u'<' || u == u'>' || (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
        if (!special)
            continue;
        out += QStringView(text).mid(start, i - start).toUtf8();
        start = i + 1;
        if (u == u'&')
            out += "&amp;";
        else if (u == u'<')
            out += "&lt;";
        else if (u == u'>')
            out += "&gt;";
        else
            out += "&#" + QByteArray::number(int(u)) + ';';
    }
    out += QStringView(text).mid(start).toUtf8();
    return out;
}

QByteArray dateText(const QDateTime &date)
{
    // The text ends in "Z", so the fields have to be taken from the UTC time.
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    QByteArray text;
    if (day.year() < 0)
        text += '-';
    // The sign is written apart so that the padding counts digits only: year -44 becomes "-0044".
    text += QByteArray::number(std::abs(day.year())).rightJustified(4, '0');
    text += '-' + QByteArray::number(day.month()).rightJustified(2, '0');
    text += '-' + QByteArray::number(day.day()).rightJustified(2, '0');
    text += 'T' + QByteArray::number(time.hour()).rightJustified(2, '0');
    text += ':' + QByteArray::number(time.minute()).rightJustified(2, '0');
    text += ':' + QByteArray::number(time.second()).rightJustified(2, '0');
    if (time.msec() != 0) {
        QByteArray fraction = QByteArray::number(time.msec()).rightJustified(3, '0');
        // Trailing zeros are dropped but leading ones count: 250 ms gives ".25" and 5 ms gives
        // ".005".
        while (fraction.endsWith('0'))
            fraction.chop(1);
        text += '.' + fraction;
    }
    return text + 'Z';
}

QByteArray realText(double value)
{
    if (std::isnan(value))
        return "nan";
    // QByteArray::number would write "inf", so the infinities are spelled out here.
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    // The fewest digits that still read back as the same double, so 0.1 stays "0.1".
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The content goes in as it is, so callers must escape free text first.
void appendElement(QByteArray &out, int indent, const char *name, const QByteArray &content)
{
    out += QByteArray(indent, '\t') + '<' + name + '>' + content + "</" + name + ">\n";
}

// Appends the value's XML at the indentation; false when it holds a type with no plist form.
bool appendValue(QByteArray &out, const QVariant &value, int indent)
{
    const QByteArray tabs(indent, '\t');
    // The stored type decides, without guessing from the content: the string "1" stays a string.
    switch (value.typeId()) {
    case QMetaType::Bool:
        out += tabs + (value.toBool() ? "<true/>\n" : "<false/>\n");
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        appendElement(out, indent, "integer", QByteArray::number(value.toLongLong()));
        return true;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned 64-bit values need their own path, since 18446744073709551615 would come out
        // negative through toLongLong.
        appendElement(out, indent, "integer", QByteArray::number(value.toULongLong()));
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        appendElement(out, indent, "real", realText(value.toDouble()));
        return true;
    case QMetaType::QString:
        appendElement(out, indent, "string", escaped(value.toString()));
        return true;
    case QMetaType::QByteArray:
        // Base64 contains no markup characters, so no escaping is needed.
        appendElement(out, indent, "data", value.toByteArray().toBase64());
        return true;
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        // An invalid date has no text form and fails the whole tree.
        if (!date.isValid())
            return false;
        appendElement(out, indent, "date", dateText(date));
        return true;
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out += tabs + "<array/>\n";
            return true;
        }
        out += tabs + "<array>\n";
        for (const QVariant &item : list) {
            // What was appended before a failure stays in the buffer; toXml discards it.
            if (!appendValue(out, item, indent + 1))
                return false;
        }
        out += tabs + "</array>\n";
        return true;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // A hash becomes a map here, so its keys are written in sorted order and equal contents
        // give equal output.
        const QVariantMap map = value.toMap();
        if (map.isEmpty()) {
            out += tabs + "<dict/>\n";
            return true;
        }
        out += tabs + "<dict>\n";
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            appendElement(out, indent + 1, "key", escaped(it.key()));
            if (!appendValue(out, it.value(), indent + 1))
                return false;
        }
        out += tabs + "</dict>\n";
        return true;
    }
    default:
        // An invalid QVariant ends up here too, so a null inside a list or dictionary fails the
        // conversion.
        return false;
    }
}

} // namespace

QVariant PropertyList::fromData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    if (BinaryPropertyListReader::isBinary(data))
        return BinaryPropertyListReader::read(data);
    return XmlPropertyListReader::read(data);
}

QVariant PropertyList::readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an invalid QVariant, just as empty data does.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromData(file.readAll());
}

QVariantMap PropertyList::readDictionary(const QString &path, bool *ok)
{
    const QVariant value = readFile(path);
    // The flag tells an empty dictionary apart from a missing file or a root of another type, as
    // the returned map is empty in each case.
    const bool isDictionary = value.typeId() == QMetaType::QVariantMap;
    if (ok)
        *ok = isDictionary;
    return isDictionary ? value.toMap() : QVariantMap();
}

QByteArray PropertyList::toXml(const QVariant &value, bool *ok)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    const bool written = appendValue(xml, value, 0);
    if (ok)
        *ok = written;
    // On failure the result is still a well-formed plist, holding an empty array, so only the flag
    // reveals the loss.
    if (!written)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array/>\n</plist>\n";
    return xml + "</plist>\n";
}

bool PropertyList::writeFile(const QString &path, const QVariant &value)
{
    bool ok = false;
    const QByteArray xml = toXml(value, &ok);
    // Leaves before any directory is made, so an existing file stays as it was.
    if (!ok)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFileWriter::write(path, xml);
}

QVariant PropertyList::dateFromReferenceSeconds(double seconds)
{
    // About 30 million years either way, well inside QDateTime's range.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15)
        return {};
    // Rounds to the nearest millisecond, then moves to the Unix epoch: 1.5 becomes 1500 +
    // 978307200000 = 978307201500, half past the first second of 2001 in UTC.
    const qint64 msecs = qint64(std::llround(seconds * 1000.0)) + kReferenceDateOffset * 1000;
    return QVariant(QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc()));
}

} // namespace platform
