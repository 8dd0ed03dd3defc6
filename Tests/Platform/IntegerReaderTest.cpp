/*
 * Pins how text becomes a 64-bit or 32-bit integer. Leading blanks and one sign are accepted,
 * reading ends at the first character that is no digit, and text without digits gives 0. Numbers
 * out of range stop at the nearest limit.
 */
#include "Platform/IntegerReader.h"

#include <gtest/gtest.h>

#include <QString>

#include <limits>

TEST(IntegerReader, ReadsLikeThePlatform)
{
    struct Case { const char16_t *text; qint64 value; };
    // "1 2" gives 1 because a blank ends the number once digits have begun.
    const Case cases[] = {
        {u" -1", -1}, {u"+7", 7}, {u"12ab", 12}, {u"", 0}, {u"abc", 0}, {u"  \t42", 42},
        {u"-", 0}, {u"007", 7}, {u"1 2", 1}, {u"99999999999999999999", std::numeric_limits<qint64>::max()},
        {u"-99999999999999999999", std::numeric_limits<qint64>::min()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        // One step inside each limit, and the limit itself.
        {u"9223372036854775806", std::numeric_limits<qint64>::max() - 1},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"9223372036854775808", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775807", std::numeric_limits<qint64>::min() + 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::readInteger(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(IntegerReader, IntSaturatesAt32Bits)
{
    // 2147483648 is one past the largest int. The neighbours inside each limit must stay exact, so
    // clamping one step early fails too.
    EXPECT_EQ(platform::readInt(u"2147483648"), std::numeric_limits<int>::max());
    EXPECT_EQ(platform::readInt(u"-2147483649"), std::numeric_limits<int>::min());
    EXPECT_EQ(platform::readInt(u"-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(platform::readInt(u"2147483646"), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(platform::readInt(u"2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(platform::readInt(u"-2147483647"), std::numeric_limits<int>::min() + 1);
}
