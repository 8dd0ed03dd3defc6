/*
 * Checks how UserDefaults instances and other programs share one property list file per domain. A
 * change stays pending in its instance until synchronize() writes it, and that write must keep
 * what others have stored meanwhile. persistentDomainForName reads the stored file, so tests use
 * it to see what was really saved, without registered defaults. Each test makes its TestRoot
 * first, since the preferences paths resolve inside it.
 */
#include "Platform/PropertyList.h"
#include "Tests/TestSupport/TestRoot.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>

#include <limits>

using platform::UserDefaults;

TEST(UserDefaults, TypedValuesRoundTripIntoASecondInstance)
{
    TestRoot root;
    const QDateTime date(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    const QVariantList shortcuts{QVariantMap{{"AppID", "mKTE"}, {"FuncID", "Single"}},
                                 QVariantMap{{"AppID", "RSS"}, {"FuncID", "81"}}};
    {
        // The block ends this instance before the next one opens, so the values read below can
        // only come from the file.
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
    // A false stored as the integer 0 would still answer boolForKey correctly, so the type is
    // checked too.
    EXPECT_EQ(again.objectForKey("Flag").typeId(), QMetaType::Bool);
    EXPECT_FALSE(again.boolForKey("Flag"));
    EXPECT_EQ(again.objectForKey("Count").typeId(), QMetaType::LongLong);
    EXPECT_EQ(again.integerForKey("Count"), 7);
    EXPECT_EQ(again.objectForKey("Time").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(again.doubleForKey("Time"), 1.25);
    EXPECT_EQ(again.objectForKey("Date").toDateTime(), date);
    // QString treats null and empty as equal, so this check is the one that tells a stored empty
    // string from an absent key.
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
    // Removing the stored value uncovers the registered 4 again; it does not leave the key empty.
    defaults.removeObjectForKey("Side");
    EXPECT_EQ(defaults.integerForKey("Side"), 4);
    EXPECT_FALSE(defaults.boolForKey("Missing"));
    // An absent string is null, not merely empty.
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

    // No synchronize() on this instance comes in between, so a plain read has to notice that the
    // file changed.
    EXPECT_EQ(mine.stringForKey("Theirs"), "2");
    mine.setObject("Mine", "3");
    ASSERT_TRUE(mine.synchronize());
    // Had the second save written back only what this instance first knew, "Theirs" would be lost.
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
    // A well-formed list is still no domain, because the top object must be a dictionary; an empty
    // dictionary, further down, is enough.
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
    // Nothing is pending, so synchronize() succeeds without writing, even though the file cannot
    // be read.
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
    // The integer 1 and true compare equal as QVariants, so a check for changes by value alone
    // would skip this write.
    defaults.setBool("Flag", true);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults::persistentDomainForName("ork.test.types")->value("Flag").typeId(), QMetaType::Bool);

    const QString path = UserDefaults::preferencesFilePath("ork.test.types");
    QFile::remove(path + ".mark");
    ASSERT_TRUE(QFile::copy(path, path + ".mark"));
    const QDateTime before = QFileInfo(path).lastModified();
    // This holds the metadata change time, not an inode number. It also moves when a new file is
    // renamed into place, so together with the modification time it shows that nothing was
    // written.
    const auto inode = QFileInfo(path).fileTime(QFileDevice::FileMetadataChangeTime);
    defaults.setBool("Flag", true);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileMetadataChangeTime), inode);
}

TEST(UserDefaults, TwoProgramsSavingOneDomainAtOnceKeepEveryKey)
{
    TestRoot root;
    QList<QProcess *> writers;
    for (const char *prefix : {"A", "B"}) {
        auto *writer = new QProcess;
        // Both writers are started before either is waited for, so their saves can overlap. A
        // child takes over this process's environment as it is at the start.
        writer->start(PREFERENCE_WRITER, {"ork.test.race", prefix, "200"});
        writers.append(writer);
    }
    for (QProcess *writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().constData();
        delete writer;
    }
    const QVariantMap stored = *UserDefaults::persistentDomainForName("ork.test.race");
    // Two writers with 200 keys each make 400. A smaller number means that one save dropped keys
    // the other had just written.
    EXPECT_EQ(stored.size(), 400);
    EXPECT_EQ(stored.value("A199"), qlonglong(199));
    EXPECT_EQ(stored.value("B0"), qlonglong(0));
}

TEST(UserDefaults, AnUnreadableFileIsKeptBesideTheNewOne)
{
    TestRoot root;
    const QString path = root.write("~/Library/Preferences/ork.broken.plist", "garbage");
    // The first name for a kept copy is already taken, so the unreadable file must move on to
    // ".unreadable.1" and leave the older copy alone.
    root.write("~/Library/Preferences/ork.broken.plist.unreadable", "older garbage");
    UserDefaults defaults("ork.broken");
    // Unlike a mere read, a pending change has to replace the file, which is why its old content
    // is set aside.
    defaults.setObject("Key", "value");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults::persistentDomainForName("ork.broken"), (QVariantMap{{"Key", "value"}}));
    QFile older(path + ".unreadable");
    QFile kept(path + ".unreadable.1");
    ASSERT_TRUE(older.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older garbage");
    EXPECT_EQ(kept.readAll(), "garbage");
}

TEST(UserDefaults, AFailedSaveAnswersNoAndKeepsTheChangePending)
{
    TestRoot root;
    const QString path = UserDefaults::preferencesFilePath("ork.test.refused");
    // A folder in the file's place refuses the rename of the new file (even to root).
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    UserDefaults defaults("ork.test.refused");
    defaults.setObject("Key", "value");
    EXPECT_FALSE(defaults.synchronize());
    // The failed save leaves the value readable from this instance.
    EXPECT_EQ(defaults.stringForKey("Key"), "value");
    ASSERT_TRUE(QDir(path).removeRecursively());
    // The value is not set again, so it can only reach the file if the failed save kept it
    // pending.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults::persistentDomainForName("ork.test.refused"), (QVariantMap{{"Key", "value"}}));
}

TEST(UserDefaults, RemovalsAndUnsavedValuesSurviveAnotherInstancesWrite)
{
    TestRoot root;
    UserDefaults first("ork.test.two");
    first.setObject("Gone", "x");
    ASSERT_TRUE(first.synchronize());
    UserDefaults second("ork.test.two");
    // Reading here makes the second instance hold "Gone", which it must later let go.
    EXPECT_EQ(second.stringForKey("Gone"), "x");

    // Both changes stay unsaved while the second instance writes, so the file still contains
    // "Gone" after that write.
    first.removeObjectForKey("Gone");
    first.setObject("Unsaved", "mine");
    second.setObject("Other", "theirs");
    ASSERT_TRUE(second.synchronize());
    EXPECT_EQ(first.stringForKey("Unsaved"), "mine") << "a value not yet saved outlives another write";
    // The pending removal hides the value that is still in the file.
    EXPECT_FALSE(first.objectForKey("Gone").isValid());
    ASSERT_TRUE(first.synchronize());
    EXPECT_FALSE(second.objectForKey("Gone").isValid()) << "a removal reaches the second instance";
    // Another save from the instance that once held "Gone" must not bring it back.
    second.setObject("More", "1");
    ASSERT_TRUE(second.synchronize());
    const QVariantMap stored = *UserDefaults::persistentDomainForName("ork.test.two");
    EXPECT_FALSE(stored.contains("Gone"));
    EXPECT_EQ(stored.value("Unsaved"), "mine");
    EXPECT_EQ(stored.value("Other"), "theirs");
}

// Another program's values pass through a save of ours exactly as they were.
TEST(UserDefaults, OtherProgramsValuesAreWrittenBackAsTheyWere)
{
    TestRoot root;
    // These values are easily damaged by reading and writing: a fraction of a second in 1900, a
    // number above the signed range, a NUL inside text, and empty data.
    const QVariantMap theirs{
        {"Old", QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 500), QTimeZone::utc())},
        {"Far", QDateTime(QDate(3000, 1, 1), QTime(0, 0), QTimeZone::utc())},
        {"Huge", std::numeric_limits<qulonglong>::max()},
        {"Nul", QStringLiteral("a") + QChar(0) + "b"},
        {"Empty", QByteArray("")},
    };
    root.write("~/Library/Preferences/ork.test.theirs.plist", platform::PropertyList::toXml(theirs));
    UserDefaults defaults("ork.test.theirs");
    // 2^64-1 does not fit the signed result and is answered as the largest qint64. The stored
    // number must stay unsigned and whole, as the last comparison checks.
    EXPECT_EQ(defaults.integerForKey("Huge"), std::numeric_limits<qint64>::max());
    defaults.setObject("Mine", "1");
    ASSERT_TRUE(defaults.synchronize());
    QVariantMap expected = theirs;
    expected.insert("Mine", "1");
    EXPECT_EQ(UserDefaults::persistentDomainForName("ork.test.theirs"), expected);
}

TEST(UserDefaults, AKilledWritersTemporaryFileIsGoneAfterTheNextWrite)
{
    TestRoot root;
    QProcess dead;
    dead.start("sleep", {"30"});
    ASSERT_TRUE(dead.waitForStarted());
    const QString deadPid = QString::number(dead.processId());
    dead.kill();
    // Waiting also collects the dead child. Until then its process id would still exist and the
    // writer would look alive.
    ASSERT_TRUE(dead.waitForFinished());
    const QString folder = root.path("~/Library/Preferences");
    // The process id is part of the temporary file's name, which lets a later writer tell a
    // leftover from a file still in use.
    const QString stale = root.write("~/Library/Preferences/.ork.test.tmp.plist.tmp-" + deadPid + "-x1", "partial");
    // A running process's (pid 1 always runs).
    const QString live = root.write("~/Library/Preferences/.ork.test.tmp.plist.tmp-1-x2", "in progress");
    UserDefaults defaults("ork.test.tmp");
    defaults.setObject("Key", "value");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(live));
    // Only the file of the running process remains, so this save left no temporary file of its
    // own. Hidden is needed because the names begin with a dot.
    EXPECT_EQ(QDir(folder).entryList({".ork.test.tmp.plist.tmp-*"}, QDir::Files | QDir::Hidden).size(), 1);
}
