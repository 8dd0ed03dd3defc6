/*
 * Turns feed date text into a UTC QDateTime, trying RFC 822 first and then ISO 8601. Each form
 * makes its own Reader and takes the fields from left to right; the Reader only moves forward, so
 * the order of the calls is the grammar. A field that doesn't fit ends the attempt with nullopt,
 * and so does text left over after the zone. Both forms end in utcDate, which checks the calendar
 * date and applies the zone offset.
 */
#include "Rss/KXRSSDateParser.h"

namespace {

// A cursor over the text with the few readers both forms need.
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text.trimmed()) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // A null QChar at the end lets accept and the zone tests run there without a bounds check of
    // their own.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    bool skipSpaces()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && (peek() == u' ' || peek() == u'\t'))
            ++m_pos;
        return m_pos > start;
    }
    bool accept(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    // Between min and max digits; -1 when there are fewer or more.
    int digits(int min, int max, int *count = nullptr)
    {
        int value = 0;
        int n = 0;
        while (!atEnd() && peek().isDigit() && peek().unicode() < 128) {
            // An extra digit fails the field instead of being left for the next one: with max 2,
            // 123 gives -1. count is not written in that case.
            if (++n > max)
                return -1;
            value = value * 10 + (peek().unicode() - '0');
            ++m_pos;
        }
        if (count)
            *count = n;
        return n < min ? -1 : value;
    }
    // Exactly count digits, whatever follows; -1 when there are fewer.
    int fixedDigits(int count)
    {
        int value = 0;
        // numericOffset needs this for +0530, where digits(2, 2) would fail on the third digit.
        for (int n = 0; n < count; ++n) {
            if (atEnd() || !peek().isDigit() || peek().unicode() >= 128)
                return -1;
            value = value * 10 + (peek().unicode() - '0');
            ++m_pos;
        }
        return value;
    }
    QString letters()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && peek().unicode() < 128 && peek().isLetter())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

int monthNumber(const QString &name)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i) {
        // The whole name must match, so JUN gives 6 while June gives 0.
        if (name.compare(QLatin1String(months[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

bool isWeekday(const QString &name)
{
    static const char *const days[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    for (const char *day : days) {
        if (name.compare(QLatin1String(day), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Offset in seconds of a zone name; nullopt for an unknown name.
std::optional<int> zoneNameOffset(const QString &name)
{
    struct Zone
    {
        const char *name;
        int hours;
    };
    static const Zone zones[] = {{"ut", 0},   {"utc", 0},  {"gmt", 0},  {"z", 0},
                                 {"est", -5}, {"edt", -4}, {"cst", -6}, {"cdt", -5},
                                 {"mst", -7}, {"mdt", -6}, {"pst", -8}, {"pdt", -7}};
    for (const Zone &zone : zones) {
        if (name.compare(QLatin1String(zone.name), Qt::CaseInsensitive) == 0)
            return zone.hours * 3600;
    }
    return std::nullopt;
}

// "+hhmm" or, with colon allowed, "+hh:mm"; the sign has been read by the caller.
std::optional<int> numericOffset(Reader &reader, bool colonAllowed)
{
    // Noted before accept moves past the sign. For -0530 the result is -(5 * 3600 + 30 * 60) =
    // -19800.
    const bool negative = reader.peek() == u'-';
    if (!reader.accept(u'+') && !reader.accept(u'-'))
        return std::nullopt;
    const int hours = reader.fixedDigits(2);
    if (colonAllowed)
        reader.accept(u':');
    const int minutes = reader.fixedDigits(2);
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return negative ? -seconds : seconds;
}

// "hh:mm[:ss]"; false when a field is missing or out of range.
bool readTime(Reader &reader, QTime *time)
{
    const int hour = reader.digits(2, 2);
    if (hour < 0 || !reader.accept(u':'))
        return false;
    const int minute = reader.digits(2, 2);
    int second = 0;
    if (minute < 0)
        return false;
    if (reader.accept(u':')) {
        second = reader.digits(2, 2);
        if (second < 0)
            return false;
    }
    *time = QTime(hour, minute, second);
    // QTime rejects what the digit counts let through, such as 24:00 or a seconds value of 60.
    return time->isValid();
}

std::optional<QDateTime> utcDate(const QDate &date, const QTime &time, int offsetSeconds)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The time is read as local to the offset, so 04:00 at -18000 becomes 09:00 UTC.
    const QDateTime local(date, time, Qt::OffsetFromUTC, offsetSeconds);
    if (!local.isValid())
        return std::nullopt;
    return local.toUTC();
}

} // namespace

std::optional<QDateTime> KXRSSDateParser::dateWithString(const QString &text)
{
    // An ISO date fails here at once, since its four-digit year overruns the two-digit day, so
    // this order can't misread it.
    if (auto date = rfc822Date(text))
        return date;
    return iso8601Date(text);
}

std::optional<QDateTime> KXRSSDateParser::rfc822Date(const QString &text)
{
    Reader reader(text);
    const QString word = reader.letters();
    // The weekday is optional and is not compared with the date; if there are letters, they must
    // be a known three-letter day followed by a comma or a space.
    if (!word.isEmpty()) {
        const bool comma = reader.accept(u',');
        const bool space = reader.skipSpaces();
        if (!isWeekday(word) || !(comma || space))
            return std::nullopt;
    }
    const int day = reader.digits(1, 2);
    if (day < 0 || !reader.skipSpaces())
        return std::nullopt;
    const int month = monthNumber(reader.letters());
    if (month == 0 || !reader.skipSpaces())
        return std::nullopt;
    int yearDigits = 0;
    int year = reader.digits(2, 4, &yearDigits);
    // Three-digit years are refused, as they are neither a full year nor one for the two-digit
    // rule.
    if (year < 0 || yearDigits == 3 || !reader.skipSpaces())
        return std::nullopt;
    // 49 becomes 2049 and 50 becomes 1950.
    if (yearDigits == 2)
        year += year < 50 ? 2000 : 1900;
    QTime time;
    // A space must follow the time, so a date without a zone is refused in this form.
    if (!readTime(reader, &time) || !reader.skipSpaces())
        return std::nullopt;
    std::optional<int> offset;
    if (reader.peek() == u'+' || reader.peek() == u'-')
        offset = numericOffset(reader, false);
    else
        offset = zoneNameOffset(reader.letters());
    if (!offset || !reader.atEnd())
        return std::nullopt;
    return utcDate(QDate(year, month, day), time, *offset);
}

std::optional<QDateTime> KXRSSDateParser::iso8601Date(const QString &text)
{
    Reader reader(text);
    const int year = reader.digits(4, 4);
    if (year < 0 || !reader.accept(u'-'))
        return std::nullopt;
    const int month = reader.digits(2, 2);
    if (month < 0 || !reader.accept(u'-'))
        return std::nullopt;
    const int day = reader.digits(2, 2);
    if (day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    // A date alone counts as midnight UTC.
    if (reader.atEnd())
        return utcDate(date, QTime(0, 0), 0);
    if (!reader.accept(u'T') && !reader.skipSpaces())
        return std::nullopt;
    QTime time;
    if (!readTime(reader, &time))
        return std::nullopt;
    if (reader.accept(u'.')) {
        int fractionDigits = 0;
        const int fraction = reader.digits(1, 9, &fractionDigits);
        if (fraction < 0)
            return std::nullopt;
        // Scales the fraction to milliseconds: 5 becomes 500, and 123456 is cut to 123. The limit
        // of nine digits keeps the value inside an int.
        int millis = fraction;
        for (int n = fractionDigits; n > 3; --n)
            millis /= 10;
        for (int n = fractionDigits; n < 3; ++n)
            millis *= 10;
        time = time.addMSecs(millis);
    }
    reader.skipSpaces();
    // No zone at all leaves the offset at 0, so the time is taken as UTC.
    int offset = 0;
    if (reader.accept(u'Z')) {
        offset = 0;
    } else if (!reader.atEnd()) {
        const std::optional<int> numeric = numericOffset(reader, true);
        if (!numeric)
            return std::nullopt;
        offset = *numeric;
    }
    if (!reader.atEnd())
        return std::nullopt;
    return utcDate(date, time, offset);
}
