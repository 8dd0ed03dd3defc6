/*
 * Exercises the property list reader and writer with XML and binary documents. Many tests write a
 * value with toXml, read it back with fromData and compare; BinaryPlist supplies binary input.
 * Types are often compared as well as values, because QVariant finds numbers of different types
 * equal. Refused input reads as an invalid QVariant.
 */
#include "Platform/PropertyList.h"
#include "Tests/Platform/BinaryPlist.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <QDateTime>
#include <QPointF>
#include <QTemporaryDir>
#include <QTimeZone>

TEST(PropertyList, EveryTypeRoundTripsThroughXml)
{
    const QDateTime date(QDate(2026, 12, 18), QTime(10, 30, 15), QTimeZone::utc());
    // The values cover what a text form could lose: a number above 32 bits, characters that XML
    // must escape, and bytes that are not text.
    const QVariantMap value{
        {"bool", true}, {"false", false}, {"int", qlonglong(-42)}, {"big", qlonglong(1) << 40},
        {"real", 2.5}, {"string", QStringLiteral("Grüße & <x>")}, {"empty", QString("")},
        {"date", date}, {"data", QByteArray("\x00\x01\xff", 3)},
        {"array", QVariantList{QVariantMap{{"AppID", "mKTE"}, {"FuncID", "Single"}}, qlonglong(1)}},
        {"dict", QVariantMap{{"nested", QVariantList{}}}},
    };
    // Starts false so that only toXml can make the check pass.
    bool ok = false;
    const QByteArray xml = platform::PropertyList::toXml(value, &ok);
    ASSERT_TRUE(ok);
    const QVariantMap back = platform::PropertyList::fromData(xml).toMap();
    EXPECT_EQ(back.value("bool").typeId(), QMetaType::Bool);
    EXPECT_EQ(back.value("int").typeId(), QMetaType::LongLong);
    EXPECT_EQ(back.value("real").typeId(), QMetaType::Double);
    EXPECT_EQ(back.value("date").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(back, value);
}

TEST(PropertyList, ReadsBinaryPlists)
{
    // bplist00 of {"a": 1, "s": "x", "t": true}
    const QByteArray binary = QByteArray::fromHex(
        "62706c6973743030d30102030405065161517351741001517809080f1113151719000000000000010100000000000000070000"
        "000000000000000000000000001a");
    EXPECT_EQ(platform::PropertyList::fromData(binary).toMap(),
              (QVariantMap{{"a", qlonglong(1)}, {"s", "x"}, {"t", true}}));
}

TEST(PropertyList, MalformedOrMissingReadsAsAbsent)
{
    EXPECT_FALSE(platform::PropertyList::fromData("<plist><dict><key>a</key>").isValid());
    EXPECT_FALSE(platform::PropertyList::fromData("").isValid());
    EXPECT_FALSE(platform::PropertyList::readFile("/nonexistent/file.plist").isValid());
    // Starts true, so the false below must have been set by the failed read.
    bool ok = true;
    EXPECT_TRUE(platform::PropertyList::readDictionary("/nonexistent/file.plist", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(PropertyList, WriteFileRefusesValuesWithoutPlistForm)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist beforehand, so a successful write also shows that missing
    // folders are made.
    const QString path = dir.filePath("sub/x.plist");
    EXPECT_FALSE(platform::PropertyList::writeFile(path, QVariant::fromValue(QPointF(1, 2))));
    EXPECT_TRUE(platform::PropertyList::writeFile(path, QVariantMap{{"k", "v"}}));
    EXPECT_EQ(platform::PropertyList::readDictionary(path), (QVariantMap{{"k", "v"}}));
}

namespace {

// Sends a value through XML and back. The check inside is an EXPECT because gtest's ASSERT needs a
// function returning void; after a failed write the read still runs and the caller compares its
// result.
QVariant readBack(const QVariant &value)
{
    bool ok = false;
    const QByteArray xml = platform::PropertyList::toXml(value, &ok);
    EXPECT_TRUE(ok);
    return platform::PropertyList::fromData(xml);
}

// Noon UTC on the given day, shifted by msec, which may be negative: utc(1800, 1, 1, -1) is
// 11:59:59.999 that day.
QDateTime utc(int year, int month, int day, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc()).addMSecs(msec);
}

// Nests depth arrays inside each other, the innermost empty; deepXml(2) holds two opening tags
// followed by two closing ones.
QByteArray deepXml(int depth)
{
    return "<plist version=\"1.0\">" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth)
           + "</plist>";
}

} // namespace

// Strings and keys holding U+0000 once aborted the process; they read with the NUL kept.
TEST(PropertyList, NulInBinaryStringsAndKeysIsKept)
{
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    BinaryPlist utf16String;
    // The inner calls run before addDict adds its own object, so the dictionary is last and
    // becomes the top object. The references are plain indexes, so the order of key and value does
    // not matter.
    utf16String.addDict({utf16String.addAsciiString("k")}, {utf16String.addUtf16String(withNul + QChar(0x4E2D))});
    BinaryPlist utf16Key;
    utf16Key.addDict({utf16Key.addUtf16String(withNul + QChar(0xE9))}, {utf16Key.addInteger(1)});
    BinaryPlist asciiString;
    // The length is given because a plain C string would end at the NUL.
    asciiString.addArray({asciiString.addAsciiString(QByteArray("a\0b", 3))});

    EXPECT_EQ(platform::PropertyList::fromData(utf16String.data()), QVariant(QVariantMap{{"k", withNul + QChar(0x4E2D)}}));
    EXPECT_EQ(platform::PropertyList::fromData(utf16Key.data()), QVariant(QVariantMap{{withNul + QChar(0xE9), qlonglong(1)}}));
    EXPECT_EQ(platform::PropertyList::fromData(asciiString.data()), QVariant(QVariantList{withNul}));
    // And they are written back with the NUL and what follows it.
    EXPECT_EQ(readBack(QVariantMap{{withNul, withNul}}), QVariant(QVariantMap{{withNul, withNul}}));
}

TEST(PropertyList, DocumentsNestedTooDeepAreMalformed)
{
    BinaryPlist binary;
    int inner = binary.addArray({});
    // Each pass wraps the array made before it, and the last one is the top object, so the
    // document is 100001 arrays deep. A reader that recursed without a limit could run out of
    // stack here.
    for (int i = 0; i < 100000; ++i)
        inner = binary.addArray({inner});
    EXPECT_FALSE(platform::PropertyList::fromData(binary.data()).isValid());
    EXPECT_FALSE(platform::PropertyList::fromData(deepXml(20000)).isValid());
    // Up to the limit they read.
    EXPECT_TRUE(platform::PropertyList::fromData(deepXml(platform::PropertyList::maximumDepth - 1)).isValid());
    // One level past the limit is refused just like a document far beyond it, so the limit holds
    // for XML at the edge too.
    EXPECT_FALSE(platform::PropertyList::fromData(deepXml(platform::PropertyList::maximumDepth + 1)).isValid());
}

TEST(PropertyList, BinaryCyclesAndSharedCollectionsAreMalformed)
{
    BinaryPlist shared;
    const int leaf = shared.addArray({});
    // Both references lead to the same empty array. That is no cycle, yet a collection reached
    // twice is refused.
    shared.addArray({leaf, leaf});
    EXPECT_FALSE(platform::PropertyList::fromData(shared.data()).isValid());
    // Leaves may be shared: writers store equal strings once.
    BinaryPlist strings;
    // The same shape as above with a string in place of the inner array, so only the kind of the
    // shared object decides.
    const int text = strings.addAsciiString("x");
    strings.addArray({text, text});
    EXPECT_EQ(platform::PropertyList::fromData(strings.data()), QVariant(QVariantList{"x", "x"}));
    // A reference to an object that does not exist, and a truncated file.
    BinaryPlist dangling;
    // The array is the only object and has index 0, so reference 7 points past the end.
    dangling.addArray({7});
    EXPECT_FALSE(platform::PropertyList::fromData(dangling.data()).isValid());
    // This document was read just above, so the missing last byte alone makes it fail. The format
    // keeps its trailer at the end of the file, where a reader starts.
    EXPECT_FALSE(platform::PropertyList::fromData(strings.data().chopped(1)).isValid());
}

TEST(PropertyList, ValuesSurviveAReadAndAWrite)
{
    const QString withNul = QStringLiteral("x") + QChar(0) + QStringLiteral("tail");
    // Each value sits at a place where a conversion could go wrong: dates far from today or with
    // fractions, integers around the signed and unsigned limits, empty values that must not turn
    // into absent ones, and text that XML would normalise or cannot hold directly.
    const struct
    {
        const char *name;
        QVariant value;
    } cases[] = {
        {"date 1900", utc(1900, 1, 1)},
        {"date 1931", utc(1931, 12, 31)},
        {"date 2070", utc(2070, 1, 1)},
        {"date 3000", utc(3000, 6, 1)},
        {"date with fraction", utc(2026, 12, 18, 250)},
        {"date before 1900 with fraction", utc(1800, 1, 1, -1)},
        {"integer 2^63-1", qlonglong(std::numeric_limits<qint64>::max())},
        {"integer -2^63", qlonglong(std::numeric_limits<qint64>::min())},
        {"integer 2^63", qulonglong(1) << 63},
        {"integer 2^64-1", std::numeric_limits<qulonglong>::max()},
        {"empty data", QByteArray("")},
        {"empty string", QString("")},
        {"string with U+0000", withNul},
        {"controls and CR", QStringLiteral("a\r\nb\tc\x01")},
        {"supplementary plane", QString::fromUcs4(U"\U0001F600")},
        {"real", 0.1},
        {"real infinity", std::numeric_limits<double>::infinity()},
        {"non-ASCII key", QVariantMap{{QStringLiteral("Größe 大きさ"), true}}},
        {"empty array", QVariantList{}},
        {"empty dict", QVariantMap{}},
    };
    for (const auto &c : cases) {
        // The value travels in an array of one, so the outer type can be checked before the item
        // is looked at.
        const QVariant back = readBack(QVariantList{c.value});
        ASSERT_EQ(back.typeId(), QMetaType::QVariantList) << c.name;
        // value(0) gives an invalid QVariant for an empty list, so a lost item fails the type
        // check instead of reading out of bounds.
        const QVariant item = back.toList().value(0);
        // 2^63-1 must come back signed and 2^63 unsigned; comparing the values alone would also
        // accept other number types.
        EXPECT_EQ(item.typeId(), c.value.typeId()) << c.name;
        EXPECT_EQ(item, c.value) << c.name;
    }
}

TEST(PropertyList, BinaryValuesBeyondThirtyTwoBitsAndSixtyThreeBits)
{
    BinaryPlist binary;
    // Binary dates count seconds from 1 January 2001. 1900 lies 36890 days earlier, and 36890 *
    // 86400 = 3187296000; the 3001 date is 365242 days later, which gives 31556908800.
    const double from2001to1900 = -3187296000.0;
    binary.addArray({binary.addDate(from2001to1900 + 0.5), binary.addDate(31556908800.0),
                     binary.addUInt128(0, std::numeric_limits<quint64>::max()), binary.addUInt128(~quint64(0), ~quint64(0)),
                     binary.addUInt128(1, 0)});
    // The other four objects are readable, as the next document shows, so a single value out of
    // range makes the whole document invalid.
    EXPECT_FALSE(platform::PropertyList::fromData(binary.data()).isValid()) << "2^64 has no 64-bit form";

    BinaryPlist inRange;
    inRange.addArray({inRange.addDate(from2001to1900 + 0.5), inRange.addDate(31556908800.0),
                      inRange.addUInt128(0, std::numeric_limits<quint64>::max()), inRange.addUInt128(~quint64(0), ~quint64(0))});
    // The half second becomes 500 ms. A high half of 0 with all low bits set is the unsigned
    // 2^64-1, while all 128 bits set is -1 in two's complement and reads as signed.
    const QVariantList expected{QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc()).addMSecs(500),
                                QDateTime(QDate(3001, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                std::numeric_limits<qulonglong>::max(), qlonglong(-1)};
    const QVariant value = platform::PropertyList::fromData(inRange.data());
    EXPECT_EQ(value, QVariant(expected));
    // The same values must also pass through the XML writer, so what was read from a binary file
    // can be saved.
    EXPECT_EQ(readBack(value), QVariant(expected));
}

TEST(PropertyList, XmlTextForms)
{
    // An expected QVariant() means the whole document is refused. A leading zero stays decimal, so
    // 0123 is 123, and 2^64 is one too large for any integer form. Blanks and line ends inside
    // data are skipped: "AA E=" is "AAE=", the bytes 0 and 1. &#xD800; names half of a surrogate
    // pair, which is no character.
    const struct
    {
        QByteArray xml;
        QVariant expected;
    } cases[] = {
        {"<integer>0123</integer>", qlonglong(123)},
        {"<integer> -42 </integer>", qlonglong(-42)},
        {"<integer>0x1F</integer>", qlonglong(31)},
        {"<integer>18446744073709551615</integer>", std::numeric_limits<qulonglong>::max()},
        {"<integer>18446744073709551616</integer>", QVariant()},
        {"<integer>-9223372036854775809</integer>", QVariant()},
        {"<integer></integer>", QVariant()},
        {"<integer>12a</integer>", QVariant()},
        {"<real>-infinity</real>", -std::numeric_limits<double>::infinity()},
        {"<real>1e3</real>", 1000.0},
        {"<date>2001-01-01T00:00:00Z</date>", QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc())},
        {"<date>2001-02-30T00:00:00Z</date>", QVariant()},
        {"<data>AA E=\n</data>", QByteArray("\0\1", 2)},
        {"<data>!!</data>", QVariant()},
        {"<data/>", QByteArray("")},
        {"<string>&lt;&#x4E2D;&#0;<![CDATA[<&>]]></string>", QStringLiteral("<\u4E2D") + QChar(0) + "<&>"},
        {"<string>&bogus;</string>", QVariant()},
        {"<string>&#xD800;</string>", QVariant()},
        {"<string>a<b/></string>", QVariant()},
        {"<dict><key>a</key></dict>", QVariant()},
        {"<dict><string>a</string><true/></dict>", QVariant()},
        {"<array><true/></array><true/>", QVariant()},
        {"<array></dict>", QVariant()},
    };
    for (const auto &c : cases) {
        // The DOCTYPE holds a quoted ">" inside its brackets. A reader that ended it at the first
        // ">" would take the rest for content, and every case would break.
        const QVariant value =
            platform::PropertyList::fromData("<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY x \">\">]>\n<plist>" + c.xml + "</plist>");
        // Separates a refused document from a value, and 1000.0 from an integer 1000.
        EXPECT_EQ(value.typeId(), c.expected.typeId()) << c.xml.constData();
        EXPECT_EQ(value, c.expected) << c.xml.constData();
    }
}

TEST(PropertyList, XmlInEveryEncodingWithAMarkReads)
{
    // The declaration says UTF-16 in all five encodings, UTF-8 and UTF-32 included, so the byte
    // order mark has to win over the declared name.
    const QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist version=\"1.0\">"
                                            "<dict><key>Name</key><string>Grüße 中</string></dict></plist>");
    const QVariant expected = QVariantMap{{"Name", QStringLiteral("Grüße 中")}};
    for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE,
                          QStringConverter::Utf32BE, QStringConverter::Utf8}) {
        // WriteBom puts the mark in front of the encoded text.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(document);
        EXPECT_EQ(platform::PropertyList::fromData(bytes), expected) << int(encoding);
    }
    // No mark is written here, so the declared ISO-8859-1 is what decides.
    QStringEncoder latin1(QStringConverter::Latin1);
    EXPECT_EQ(platform::PropertyList::fromData(latin1.encode(
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><string>Grüße</string></plist>"))),
              QVariant(QStringLiteral("Grüße")));
    // With neither mark nor declaration the bytes are taken as UTF-8, where 0xff never occurs.
    EXPECT_FALSE(platform::PropertyList::fromData("<plist><string>\xff</string></plist>").isValid()) << "not UTF-8";
}
