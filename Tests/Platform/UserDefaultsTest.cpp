#include "Platform/PropertyList.h"
#include "Tests/TestSupport/TestRoot.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

using platform::UserDefaults;

TEST(UserDefaults, TypedValuesRoundTripIntoASecondInstance)
{
    TestRoot root;
    const QDateTime date(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    const QVariantList shortcuts{QVariantMap{{"AppID", "mKTE"}, {"FuncID", "Single"}},
                                 QVariantMap{{"AppID", "RSS"}, {"FuncID", "81"}}};
    {
        UserDefaults defaults("ork.test.domain");
        defaults.registerDefaults({{"VerticalOpen", true}, {"Registered", qlonglong(4)}});
        defaults.setBool("Flag", false);
        defaults.setInteger("Count", 7);
        defaults.setDouble("Time", 1.25);
        defaults.setObject("Date", date);
        defaults.setObject("Empty", QString(""));
        defaults.setObject("List", shortcuts);
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults again("ork.test.domain");
    EXPECT_EQ(again.objectForKey("Flag").typeId(), QMetaType::Bool);
    EXPECT_FALSE(again.boolForKey("Flag"));
    EXPECT_EQ(again.objectForKey("Count").typeId(), QMetaType::LongLong);
    EXPECT_EQ(again.integerForKey("Count"), 7);
    EXPECT_EQ(again.objectForKey("Time").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(again.doubleForKey("Time"), 1.25);
    EXPECT_EQ(again.objectForKey("Date").toDateTime(), date);
    EXPECT_TRUE(again.objectForKey("Empty").isValid());
    EXPECT_EQ(again.stringForKey("Empty"), QString(""));
    EXPECT_EQ(again.arrayForKey("List"), shortcuts);
    // Registered defaults are never written.
    EXPECT_FALSE(again.objectForKey("VerticalOpen").isValid());
    EXPECT_FALSE(UserDefaults::persistentDomainForName("ork.test.domain")->contains("Registered"));
}

TEST(UserDefaults, RegisteredDefaultsAnswerOnlyForAbsentKeys)
{
    TestRoot root;
    UserDefaults defaults("ork.test.reg");
    defaults.registerDefaults({{"Side", qlonglong(4)}});
    EXPECT_EQ(defaults.integerForKey("Side"), 4);
    defaults.setInteger("Side", 3);
    EXPECT_EQ(defaults.integerForKey("Side"), 3);
    defaults.removeObjectForKey("Side");
    EXPECT_EQ(defaults.integerForKey("Side"), 4);
    EXPECT_FALSE(defaults.boolForKey("Missing"));
    EXPECT_TRUE(defaults.stringForKey("Missing").isNull());
}

TEST(UserDefaults, AnotherProgramsWriteIsReReadNotClobbered)
{
    TestRoot root;
    UserDefaults mine("ork.test.shared");
    mine.setObject("Mine", "1");
    ASSERT_TRUE(mine.synchronize());

    UserDefaults other("ork.test.shared");
    other.setObject("Theirs", "2");
    ASSERT_TRUE(other.synchronize());

    EXPECT_EQ(mine.stringForKey("Theirs"), "2");
    mine.setObject("Mine", "3");
    ASSERT_TRUE(mine.synchronize());
    const QVariantMap stored = *UserDefaults::persistentDomainForName("ork.test.shared");
    EXPECT_EQ(stored.value("Mine"), "3");
    EXPECT_EQ(stored.value("Theirs"), "2");
}

TEST(UserDefaults, PersistentDomainIsAFileHoldingADictionary)
{
    TestRoot root;
    EXPECT_FALSE(UserDefaults::persistentDomainForName("ork.none").has_value());
    root.write("~/Library/Preferences/ork.bad.plist", "not a plist");
    EXPECT_FALSE(UserDefaults::persistentDomainForName("ork.bad").has_value());
    root.write("~/Library/Preferences/ork.array.plist", platform::PropertyList::toXml(QVariantList{1}));
    EXPECT_FALSE(UserDefaults::persistentDomainForName("ork.array").has_value());
    root.write("~/Library/Preferences/ork.good.plist", platform::PropertyList::toXml(QVariantMap{}));
    EXPECT_TRUE(UserDefaults::persistentDomainForName("ork.good").has_value());
}

TEST(UserDefaults, AMalformedFileIsNeverOverwrittenByARead)
{
    TestRoot root;
    const QString path = root.write("~/Library/Preferences/ork.broken.plist", "garbage");
    UserDefaults defaults("ork.broken");
    EXPECT_FALSE(defaults.objectForKey("x").isValid());
    EXPECT_TRUE(defaults.synchronize());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "garbage");
}

TEST(UserDefaults, ATypeChangeOfOneValueIsWrittenAndAnUnchangedValueIsNot)
{
    TestRoot root;
    UserDefaults defaults("ork.test.types");
    defaults.setInteger("Flag", 1);
    ASSERT_TRUE(defaults.synchronize());
    defaults.setBool("Flag", true);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults::persistentDomainForName("ork.test.types")->value("Flag").typeId(), QMetaType::Bool);

    const QString path = UserDefaults::preferencesFilePath("ork.test.types");
    QFile::remove(path + ".mark");
    ASSERT_TRUE(QFile::copy(path, path + ".mark"));
    const QDateTime before = QFileInfo(path).lastModified();
    const auto inode = QFileInfo(path).fileTime(QFileDevice::FileMetadataChangeTime);
    defaults.setBool("Flag", true);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileMetadataChangeTime), inode);
}
