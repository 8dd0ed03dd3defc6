#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Reads the dates of feeds: RFC 822 dates ("Tue, 10 Jun 2003 04:00:00 GMT", with or without the
// weekday and the seconds, two- or four-digit years, zone names UT, GMT, Z and the US ones, or a
// numeric offset), then ISO 8601 ("2003-06-10T04:00:00Z", "2003-06-10 04:00:00 +0000", a date
// alone). Anything else, and any field out of range, gives no date. Answers are in UTC.
class KXRSSDateParser
{
public:
    KXRSSDateParser() = delete;

    static std::optional<QDateTime> dateWithString(const QString &text);
    static std::optional<QDateTime> rfc822Date(const QString &text);
    static std::optional<QDateTime> iso8601Date(const QString &text);
};
