#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPointF>
#include <QTemporaryDir>
#include <QTimeZone>

TEST(PropertyList, EveryTypeRoundTripsThroughXml)
{
    const QDateTime date(QDate(2026, 12, 18), QTime(10, 30, 15), QTimeZone::utc());
    const QVariantMap value{
        {"bool", true}, {"false", false}, {"int", qlonglong(-42)}, {"big", qlonglong(1) << 40},
        {"real", 2.5}, {"string", QStringLiteral("Grüße & <x>")}, {"empty", QString("")},
        {"date", date}, {"data", QByteArray("\x00\x01\xff", 3)},
        {"array", QVariantList{QVariantMap{{"AppID", "mKTE"}, {"FuncID", "Single"}}, qlonglong(1)}},
        {"dict", QVariantMap{{"nested", QVariantList{}}}},
    };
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
    bool ok = true;
    EXPECT_TRUE(platform::PropertyList::readDictionary("/nonexistent/file.plist", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(PropertyList, WriteFileRefusesValuesWithoutPlistForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/x.plist");
    EXPECT_FALSE(platform::PropertyList::writeFile(path, QVariant::fromValue(QPointF(1, 2))));
    EXPECT_TRUE(platform::PropertyList::writeFile(path, QVariantMap{{"k", "v"}}));
    EXPECT_EQ(platform::PropertyList::readDictionary(path), (QVariantMap{{"k", "v"}}));
}
