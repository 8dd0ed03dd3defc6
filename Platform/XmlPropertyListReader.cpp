/*
 * Turns the bytes of an XML property list into nested QVariant values: lists, maps, strings,
 * integers, doubles, booleans, UTC dates and byte arrays. The bytes are first decoded into one
 * QString, which the parser then walks from front to back, keeping a stack of the containers still
 * open. A finished value goes into the innermost open container, or becomes the result when none
 * is open. An invalid QVariant means failure at each stage, so the first error ends the read and
 * no partial result comes out.
 */
#include "Platform/XmlPropertyListReader.h"

#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTimeZone>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {

// The text of the document, from its byte-order mark, else from its encoding declaration; a null
// QString when the bytes are not valid in that encoding.
QString decode(const QByteArray &data)
{
    struct Mark
    {
        const char *bytes;
        int size;
        QStringConverter::Encoding encoding;
    };
    // The order matters: the UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so it
    // must be tried first. The last two entries are not marks but a two-byte less-than sign, which
    // reveals the byte order of unmarked UTF-16. Sizes are explicit because the strings contain
    // zero bytes.
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", 3, QStringConverter::Utf8},
        {"\xFF\xFE\x00\x00", 4, QStringConverter::Utf32LE},
        {"\x00\x00\xFE\xFF", 4, QStringConverter::Utf32BE},
        {"\xFF\xFE", 2, QStringConverter::Utf16LE},
        {"\xFE\xFF", 2, QStringConverter::Utf16BE},
        {"<\x00", 2, QStringConverter::Utf16LE},
        {"\x00<", 2, QStringConverter::Utf16BE},
    };
    QByteArrayView bytes(data);
    std::optional<QStringDecoder> decoder;
    for (const Mark &mark : marks) {
        if (bytes.startsWith(QByteArrayView(mark.bytes, mark.size))) {
            // Stateless makes an incomplete sequence at the end of the data an error instead of
            // something held back for a next call, so input cut off inside a character is refused.
            decoder.emplace(mark.encoding, QStringConverter::Flag::Stateless);
            // A real mark is cut off, but a matched less-than sign is the start of the text and
            // must stay for the parser.
            if (mark.bytes[0] != '<' && mark.bytes[1] != '<')
                bytes = bytes.sliced(mark.size);
            break;
        }
    }
    if (!decoder) {
        // <?xml version="1.0" encoding="NAME"?> of an ASCII-compatible encoding.
        QByteArray name = "UTF-8";
        if (bytes.startsWith("<?xml")) {
            // An unclosed declaration gives index -1, which becomes an empty view here; no
            // encoding is found in it and UTF-8 stays in force.
            const QByteArrayView declaration = bytes.first(qMax<qsizetype>(bytes.indexOf("?>"), 0));
            const qsizetype at = declaration.indexOf("encoding");
            if (at >= 0) {
                const QByteArrayView rest = declaration.sliced(at + 8).trimmed();
                if (rest.startsWith('=')) {
                    const QByteArrayView value = rest.sliced(1).trimmed();
                    if (!value.isEmpty() && (value[0] == '"' || value[0] == '\'')) {
                        const qsizetype end = value.indexOf(value[0], 1);
                        // The closing quote is at 1 for an empty name and at -1 when missing; both
                        // cases keep UTF-8.
                        if (end > 1)
                            name = value.sliced(1, end - 1).toByteArray();
                    }
                }
            }
        }
        decoder.emplace(name.constData(), QStringConverter::Flag::Stateless);
        // The decoder is invalid when Qt does not know the declared name; guessing another
        // encoding could garble the text, so the read fails.
        if (!decoder->isValid())
            return {};
    }
    QString text = decoder->decode(bytes);
    if (decoder->hasError())
        return {};
    // Null is reserved for failure, so an empty but valid text must come back as non-null.
    return text.isNull() ? QStringLiteral("") : text;
}

// Just the four white space characters of XML; QChar::isSpace would also take others, such as the
// no-break space.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Integers in decimal, or hexadecimal after "0x"; a leading zero is decimal. Values up to 2^64-1
// are kept, those above 2^63-1 as unsigned; others are refused.
QVariant parseInteger(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    int base = 10;
    // The sign is already gone, so "-0x10" gives -16. A bare "0x" is too short for this branch,
    // stays decimal and is refused at the 'x'.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return {};
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = c.isDigit() ? c.digitValue() : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
                                                             ? c.toLower().unicode() - u'a' + 10
                                                             : -1;
        // QChar::isDigit also accepts digits of other scripts; the ASCII test refuses those.
        if (digit < 0 || c.unicode() > 0x7F)
            return {};
        // Tested before multiplying, since unsigned overflow would wrap unnoticed. With
        // 1844674407370955161 read so far in base 10, a next digit 5 gives exactly 2^64-1 and
        // passes, while 6 lowers the limit to 1844674407370955160 and is refused.
        if (magnitude > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            return {};
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    if (negative) {
        // The negative range reaches one further than the positive one: a magnitude of 2^63 is
        // allowed. Negating while still unsigned avoids the signed overflow that negating -2^63
        // would cause.
        if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
            return {};
        return QVariant(qlonglong(0 - magnitude));
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return QVariant(qulonglong(magnitude));
    return QVariant(qlonglong(magnitude));
}

QVariant parseReal(QStringView text)
{
    text = text.trimmed();
    const QString lower = text.toString().toLower();
    if (lower == u"nan")
        return QVariant(std::numeric_limits<double>::quiet_NaN());
    if (lower == u"inf" || lower == u"+inf" || lower == u"infinity" || lower == u"+infinity")
        return QVariant(std::numeric_limits<double>::infinity());
    if (lower == u"-inf" || lower == u"-infinity")
        return QVariant(-std::numeric_limits<double>::infinity());
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // Infinity and NaN come only from the spellings matched above; a number too large for a double
    // is refused rather than turned into infinity.
    if (!ok || !std::isfinite(value))
        return {};
    return QVariant(value);
}

// "YYYY-MM-DDTHH:MM:SS[.fraction]Z", the year of four or more digits and optionally negative.
QVariant parseDate(QStringView text)
{
    text = text.trimmed();
    qsizetype at = 0;
    // Reads up to maxDigits ASCII digits at the cursor and leaves it behind them; fails when there
    // are fewer than minDigits. The callers' limits of 9 and 18 digits keep the result within int
    // and qint64 respectively.
    auto number = [&](int minDigits, int maxDigits, qint64 *value) {
        qsizetype digits = 0;
        qint64 result = 0;
        while (at < text.size() && digits < maxDigits && text[at].unicode() >= '0' && text[at].unicode() <= '9') {
            result = result * 10 + (text[at].unicode() - '0');
            ++at;
            ++digits;
        }
        *value = result;
        return digits >= minDigits;
    };
    // Moves the cursor even on a mismatch, so a caller must give up after a failure and cannot try
    // another character.
    auto expect = [&](char16_t c) { return at < text.size() && text[at++] == c; };
    const bool negativeYear = !text.isEmpty() && text[0] == u'-';
    if (negativeYear)
        ++at;
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(4, 9, &year) || !expect(u'-') || !number(2, 2, &month) || !expect(u'-') || !number(2, 2, &day)
        || !expect(u'T') || !number(2, 2, &hour) || !expect(u':') || !number(2, 2, &minute) || !expect(u':')
        || !number(2, 2, &second))
        return {};
    qint64 msecs = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        qint64 fraction = 0;
        const qsizetype start = at;
        if (!number(1, 18, &fraction))
            return {};
        const qsizetype digits = at - start;
        // Rounded to milliseconds, the precision of QDateTime.
        double scaled = double(fraction) / std::pow(10.0, double(digits)) * 1000.0;
        msecs = qint64(std::llround(scaled));
        // Digits beyond the eighteenth are passed over without affecting the value.
        while (at < text.size() && text[at].isDigit())
            ++at;
    }
    if (!expect(u'Z') || at != text.size())
        return {};
    const QDate date{static_cast<int>(negativeYear ? -year : year), static_cast<int>(month), static_cast<int>(day)};
    const QTime time{static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)};
    // Refuses impossible values that have the right number of digits, such as month 13, February
    // 30 or second 60.
    if (!date.isValid() || !time.isValid())
        return {};
    // The milliseconds are added afterwards because rounding can give 1000: ".9996" becomes 999.6,
    // then 1000, and carries into the next second. A QTime could not hold that.
    return QVariant(QDateTime(date, time, QTimeZone::utc()).addMSecs(msecs));
}

// White space is dropped first because the strict decoder would refuse the line breaks of wrapped
// data. Empty text gives an empty byte array, which is still a valid value.
QVariant parseData(QStringView text)
{
    QByteArray base64;
    base64.reserve(text.size());
    for (QChar c : text) {
        if (isSpace(c))
            continue;
        // Must precede the narrowing to char, which would otherwise turn U+0141 into 'A' and
        // accept it as base64.
        if (c.unicode() > 0x7F)
            return {};
        base64.append(char(c.unicode()));
    }
    auto result = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return {};
    return QVariant(*result);
}

// A single-use parser: m_at only moves forward through m_text, and m_stack holds one Frame per
// open container, innermost last. Helpers returning false may leave the cursor anywhere, as
// parse() then gives up.
class Parser
{
public:
    explicit Parser(QString text)
        : m_text(std::move(text))
    {
    }

    QVariant parse();

private:
    enum class Kind { Array, Dict, Plist };
    // State of one open container. An array uses list, a dictionary uses map with key and haveKey,
    // and a plist keeps its single value in list.
    struct Frame
    {
        Kind kind;
        QString tag;
        QVariantList list;
        QVariantMap map;
        QString key;
        // True between a key and its value; a dictionary may not close while it is set.
        bool haveKey = false;
        bool haveValue = false; // a <plist> holds one value
    };
    struct Tag
    {
        QString name;
        bool closing = false;
        bool empty = false; // <name/>
    };

    bool atEnd() const { return m_at >= m_text.size(); }
    bool lookingAt(QStringView s) const { return QStringView(m_text).mid(m_at).startsWith(s); }
    bool skipPast(QStringView s);
    // White space, comments, processing instructions and a document type between markup.
    bool skipMisc();
    bool readTag(Tag *tag);
    // Character data up to </name>, with references and CDATA sections resolved.
    bool readText(const QString &name, QString *text);
    bool readReference(QString *text);
    bool addValue(QVariant value);
    QVariant leafValue(const Tag &tag);

    QString m_text;
    qsizetype m_at = 0;
    std::vector<Frame> m_stack;
    QVariant m_root;
    bool m_haveRoot = false;
};

// Searches from the cursor and moves just behind the match; without a match the cursor stays where
// it was.
bool Parser::skipPast(QStringView s)
{
    const qsizetype end = m_text.indexOf(s, m_at);
    if (end < 0)
        return false;
    m_at = end + s.size();
    return true;
}

// Stops at the first thing it does not skip, or at the end, and returns true for both. False means
// an unterminated construct. Stray text between elements is thus left for readTag, which refuses
// it.
bool Parser::skipMisc()
{
    for (;;) {
        while (!atEnd() && isSpace(m_text[m_at]))
            ++m_at;
        if (lookingAt(u"<!--")) {
            if (!skipPast(u"-->"))
                return false;
        } else if (lookingAt(u"<?")) {
            if (!skipPast(u"?>"))
                return false;
        } else if (lookingAt(u"<!DOCTYPE")) {
            // An internal subset in brackets may hold '>'.
            while (!atEnd() && m_text[m_at] != u'>' && m_text[m_at] != u'[')
                ++m_at;
            // Jumps to the closing bracket first, so the '>' of a declaration inside the subset is
            // not taken for the end of the document type.
            if (!atEnd() && m_text[m_at] == u'[' && !skipPast(u"]"))
                return false;
            if (!skipPast(u">"))
                return false;
        } else {
            return true;
        }
    }
}

// Expects the cursor on a less-than sign and leaves it behind the closing '>'. Only the name and
// the two flags are kept.
bool Parser::readTag(Tag *tag)
{
    if (atEnd() || m_text[m_at] != u'<')
        return false;
    ++m_at;
    tag->closing = !atEnd() && m_text[m_at] == u'/';
    if (tag->closing)
        ++m_at;
    const qsizetype start = m_at;
    while (!atEnd() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_' || m_text[m_at] == u'-'))
        ++m_at;
    tag->name = m_text.mid(start, m_at - start);
    if (tag->name.isEmpty())
        return false;
    // Attributes (the plist element's version) are skipped, minding quoted '>'.
    QChar quote;
    while (!atEnd()) {
        const QChar c = m_text[m_at];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            // The slash of an empty element is found by looking back from '>'. A slash at the end
            // of a quoted attribute does not count, since the quote stands between them.
            tag->empty = m_at > start && m_text[m_at - 1] == u'/';
            ++m_at;
            return !(tag->closing && tag->empty);
        } else if (c == u'<') {
            return false;
        }
        ++m_at;
    }
    return false;
}

bool Parser::readReference(QString *text)
{
    const qsizetype end = m_text.indexOf(u';', m_at);
    // The limit keeps a bare '&' from pairing with a distant semicolon; the longest plain code
    // point form, "&#x10FFFF;", has its semicolon at offset 9 and fits.
    if (end < 0 || end - m_at > 12)
        return false;
    const QStringView name = QStringView(m_text).mid(m_at + 1, end - m_at - 1);
    m_at = end + 1;
    static const struct { const char16_t *name; char16_t c; } entities[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto &entity : entities) {
        if (name == QStringView(entity.name)) {
            text->append(QChar(entity.c));
            return true;
        }
    }
    if (name.size() < 2 || name[0] != u'#')
        return false;
    const bool hex = name[1] == u'x';
    const QStringView digits = name.mid(hex ? 2 : 1);
    // toUInt would accept a sign, which a character reference may not have.
    if (digits.isEmpty() || digits[0] == u'+' || digits[0] == u'-')
        return false;
    bool ok = false;
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    // Surrogate values are not characters by themselves. Codes above 0xFFFF are fine: fromUcs4
    // turns 0x1F600 into the pair D83D DE00.
    if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    const char32_t c = code;
    text->append(QString::fromUcs4(&c, 1));
    return true;
}

// Starts behind the opening tag and consumes the closing one. Pieces are joined in order, so text
// around a comment or reference becomes one string. A child element makes it fail.
bool Parser::readText(const QString &name, QString *text)
{
    const QString closing = QStringLiteral("</") + name;
    for (;;) {
        if (atEnd())
            return false;
        const QChar c = m_text[m_at];
        if (c == u'&') {
            if (!readReference(text))
                return false;
        } else if (c != u'<') {
            const qsizetype start = m_at;
            while (!atEnd() && m_text[m_at] != u'<' && m_text[m_at] != u'&')
                ++m_at;
            text->append(QStringView(m_text).mid(start, m_at - start));
        } else if (lookingAt(u"<![CDATA[")) {
            const qsizetype start = m_at + 9;
            const qsizetype end = m_text.indexOf(u"]]>", start);
            if (end < 0)
                return false;
            text->append(QStringView(m_text).mid(start, end - start));
            m_at = end + 3;
        } else if (lookingAt(u"<!--")) {
            if (!skipPast(u"-->"))
                return false;
        } else if (lookingAt(closing)) {
            // The test above matches only a prefix, so "string" would also match a closing
            // "strings"; reading the tag and comparing its full name settles it.
            Tag tag;
            return readTag(&tag) && tag.closing && tag.name == name;
        } else {
            return false;
        }
    }
}

// Unknown names give an invalid value, and so does "key", which parse() handles itself where a key
// is due. A key in an array, or a second key in a row, is therefore refused.
QVariant Parser::leafValue(const Tag &tag)
{
    const QString &name = tag.name;
    if (name == u"true" || name == u"false") {
        QString text;
        if (!tag.empty && (!readText(name, &text) || !text.trimmed().isEmpty()))
            return {};
        return QVariant(name == u"true");
    }
    QString text;
    if (!tag.empty && !readText(name, &text))
        return {};
    if (name == u"string")
        return QVariant(text.isNull() ? QStringLiteral("") : text);
    if (name == u"integer")
        return parseInteger(text);
    if (name == u"real")
        return parseReal(text);
    if (name == u"date")
        return parseDate(text);
    if (name == u"data")
        return parseData(text);
    return {};
}

bool Parser::addValue(QVariant value)
{
    if (m_stack.empty()) {
        if (m_haveRoot)
            return false;
        m_root = std::move(value);
        m_haveRoot = true;
        return true;
    }
    Frame &top = m_stack.back();
    switch (top.kind) {
    case Kind::Plist:
        if (top.haveValue)
            return false;
        top.list.append(std::move(value));
        top.haveValue = true;
        return true;
    case Kind::Array:
        top.list.append(std::move(value));
        return true;
    case Kind::Dict:
        if (!top.haveKey)
            return false;
        // A repeated key replaces the earlier value. Clearing haveKey makes the next element have
        // to be a key again.
        top.map.insert(top.key, std::move(value));
        top.haveKey = false;
        return true;
    }
    return false;
}

// Each round handles one tag. For a plist holding a dictionary with key "a" and integer 1, two
// frames are pushed, the key is noted and 1 is inserted under it; closing the dictionary hands its
// map to the plist frame, and closing that makes the map the root. The plist wrapper is optional.
QVariant Parser::parse()
{
    for (;;) {
        if (!skipMisc())
            return {};
        if (atEnd())
            break;
        if (m_haveRoot)
            return {}; // markup after the document's value
        Tag tag;
        if (!readTag(&tag))
            return {};
        if (tag.closing) {
            if (m_stack.empty() || m_stack.back().tag != tag.name)
                return {};
            // The frame is popped before addValue runs, so the finished container goes to its
            // parent and not into itself.
            Frame frame = std::move(m_stack.back());
            m_stack.pop_back();
            QVariant value;
            if (frame.kind == Kind::Array)
                value = QVariant(std::move(frame.list));
            else if (frame.kind == Kind::Dict && !frame.haveKey)
                value = QVariant(std::move(frame.map));
            else if (frame.kind == Kind::Plist && frame.haveValue)
                value = frame.list.first();
            // The value is still invalid when a dictionary ends with a key lacking its value or a
            // plist ends empty. An empty array or dictionary is valid.
            if (!value.isValid() || !addValue(std::move(value)))
                return {};
            continue;
        }
        const bool isContainer = tag.name == u"array" || tag.name == u"dict" || tag.name == u"plist";
        if (!isContainer) {
            if (!m_stack.empty() && m_stack.back().kind == Kind::Dict && !m_stack.back().haveKey) {
                // A dictionary holds a key before each value.
                if (tag.name != u"key")
                    return {};
                QString key;
                if (!tag.empty && !readText(tag.name, &key))
                    return {};
                m_stack.back().key = key;
                m_stack.back().haveKey = true;
                continue;
            }
            QVariant value = leafValue(tag);
            if (!value.isValid() || !addValue(std::move(value)))
                return {};
            continue;
        }
        // A container opened in a dictionary without a pending key is not refused here but when it
        // is complete, by addValue.
        const Kind kind = tag.name == u"array" ? Kind::Array : tag.name == u"dict" ? Kind::Dict : Kind::Plist;
        if (kind == Kind::Plist && !m_stack.empty())
            return {};
        if (tag.empty) {
            // Empty containers never get a frame, so they are added at once and do not count
            // towards the depth limit.
            if (kind == Kind::Plist || !addValue(kind == Kind::Array ? QVariant(QVariantList()) : QVariant(QVariantMap())))
                return {};
            continue;
        }
        // The plist frame counts as one level here.
        if (int(m_stack.size()) >= PropertyList::maximumDepth)
            return {};
        m_stack.push_back(Frame{kind, tag.name, {}, {}, {}, false, false});
    }
    // The text ended with containers still open, or held no value at all.
    if (!m_stack.empty() || !m_haveRoot)
        return {};
    return m_root;
}

} // namespace

QVariant XmlPropertyListReader::read(const QByteArray &data)
{
    QString text = decode(data);
    if (text.isNull())
        return {};
    return Parser(std::move(text)).parse();
}

} // namespace platform
