/*
 * Runs one table of feed date texts through KXRSSDateParser::dateWithString(). A case holds either
 * the expected moment in UTC or null for a text that must be refused, and the one test body
 * handles both kinds.
 */
#include "Rss/KXRSSDateParser.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    const char *text;
    const char *utc; // ISO form of the answer, or nullptr for no date
};

class DateParserTest : public ::testing::TestWithParam<DateCase>
{
};

// Strict has limits. The weekday has to be a known name, so "Today" is refused, but it need not
// fit the date: 1 June 2003 was a Sunday and is accepted as "tue".
TEST_P(DateParserTest, ReadsFeedDatesStrictly)
{
    const DateCase &c = GetParam();
    const std::optional<QDateTime> date = KXRSSDateParser::dateWithString(QString::fromUtf8(c.text));
    if (!c.utc) {
        // The message is built only when the check fails, and the date then has a value, so
        // dereferencing it is allowed.
        EXPECT_FALSE(date.has_value()) << c.text << " read as " << date->toString(Qt::ISODate).toStdString();
        return;
    }
    ASSERT_TRUE(date.has_value()) << c.text;
    // The answer must be in UTC itself, not merely the same moment in local time; otherwise the
    // text compared below would depend on the machine's time zone.
    EXPECT_EQ(date->timeSpec(), Qt::UTC);
    EXPECT_EQ(date->toString(Qt::ISODateWithMs).toStdString(), c.utc) << c.text;
}

// The zone offset is subtracted: 08:15 at -0130 becomes 09:45, and at +0900 it becomes 23:15 of
// the day before. EST is five hours behind, which carries the last second of 1999 into 2000.
// Two-digit years 99 and 03 mean 1999 and 2003. An ISO text without a zone counts as UTC, while
// the RFC 822 form without one is refused. A fraction of .25 gives 250 milliseconds; ten fraction
// digits are too many.
INSTANTIATE_TEST_SUITE_P(
    Rfc822AndIso8601, DateParserTest,
    ::testing::Values(
        DateCase{"Tue, 10 Jun 2003 04:00:00 GMT", "2003-06-10T04:00:00.000Z"},
        DateCase{"10 Jun 2003 04:00:00 GMT", "2003-06-10T04:00:00.000Z"},
        DateCase{"Tue, 10 Jun 2003 04:00 GMT", "2003-06-10T04:00:00.000Z"},
        DateCase{"Tue,10 Jun 2003 04:00:00 UT", "2003-06-10T04:00:00.000Z"},
        DateCase{"  tue, 1 JUN 03 04:00:00 z ", "2003-06-01T04:00:00.000Z"},
        DateCase{"Fri, 31 Dec 99 23:59:59 EST", "2000-01-01T04:59:59.000Z"},
        DateCase{"Sun, 02 Mar 2025 08:15:00 PDT", "2025-03-02T15:15:00.000Z"},
        DateCase{"Sun, 02 Mar 2025 08:15:00 +0900", "2025-03-01T23:15:00.000Z"},
        DateCase{"Sun, 02 Mar 2025 08:15:00 -0130", "2025-03-02T09:45:00.000Z"},
        DateCase{"Fri, 31 Dec 2999 23:59:59 GMT", "2999-12-31T23:59:59.000Z"},
        DateCase{"2003-06-10T04:00:00Z", "2003-06-10T04:00:00.000Z"},
        DateCase{"2003-06-10T04:00:00.25+02:00", "2003-06-10T02:00:00.250Z"},
        DateCase{"3000-01-01 00:00:00 +0000", "3000-01-01T00:00:00.000Z"},
        DateCase{"2003-06-10", "2003-06-10T00:00:00.000Z"},
        DateCase{"2003-06-10T04:00", "2003-06-10T04:00:00.000Z"},
        // Garbage and fields out of range.
        DateCase{"soon", nullptr}, DateCase{"", nullptr}, DateCase{"Tue, 10 Jun 2003", nullptr},
        DateCase{"Tue, 10 Jun 2003 04:00:00", nullptr}, DateCase{"Tue, 10 Jun 2003 04:00:00 XYZ", nullptr},
        DateCase{"Tue, 31 Feb 2003 04:00:00 GMT", nullptr}, DateCase{"Tue, 10 Jun 2003 24:00:00 GMT", nullptr},
        DateCase{"Tue, 10 Jun 2003 04:60:00 GMT", nullptr}, DateCase{"Tue, 10 Jun 203 04:00:00 GMT", nullptr},
        DateCase{"Tue, 10 Jnu 2003 04:00:00 GMT", nullptr}, DateCase{"Today, 10 Jun 2003 04:00:00 GMT", nullptr},
        DateCase{"Tue, 10 Jun 2003 04:00:00 GMT trailing", nullptr},
        DateCase{"Tue, 10 Jun 2003 04:00:00 +2500", nullptr}, DateCase{"Tue10 Jun 2003 04:00:00 GMT", nullptr},
        DateCase{"2003-13-10T04:00:00Z", nullptr}, DateCase{"2003-06-10T04:00:00+0", nullptr},
        DateCase{"2003-06-10X04:00:00Z", nullptr}, DateCase{"99999999999999999999 Jun 2003 04:00 GMT", nullptr},
        DateCase{"2003-06-10T04:00:00.1234567890Z", nullptr}, DateCase{"١٠ Jun 2003 04:00:00 GMT", nullptr}));

} // namespace
