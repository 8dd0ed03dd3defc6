/*
 * Launches a recorder program through KXSystemUtility and LaunchServices and checks the open,
 * reopen and update events it writes down. The path of the record file is put in an environment
 * variable, and the tests poll that file, one JSON object per line, for the record they need. As a
 * running instance takes over later opens, the tests wait for its event socket before launching
 * again and then compare process ids. Reading the records also collects those ids, which tells the
 * teardown what to end.
 */
#include "Platform/AppleEvent.h"
#include "Platform/EventSocket.h"
#include "SystemUtilities/KXSystemUtility.h"
#include "Platform/LaunchServices.h"
#include "Tests/Process/ProcessFixture.h"
#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>

#include <signal.h>

using namespace platform;

namespace {

const QString RecorderApp = QStringLiteral(VANTO_LAUNCH_RECORDER_APP);
// Built from the line above, so the definition order matters; the bundle and the plain executable
// are two ways to start one program.
const QString RecorderExecutable = RecorderApp + "/Contents/MacOS/LaunchRecorder";
const QString RecorderID = QStringLiteral("ork.morva.test.LaunchRecorder");

// Starts the stand-in program through the launch layers and reads what it recorded.
class Launch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be set before the first launch, because a started program can only inherit what is
        // in the environment by then.
        m_recordFile = m_runtime.path() + "/records.jsonl";
        qputenv("LAUNCH_RECORDER_FILE", m_recordFile.toUtf8());
    }
    void TearDown() override
    {
        // Holds only processes whose records were read; the set keeps an instance that wrote
        // several records from being signalled more than once.
        for (qint64 pid : std::as_const(m_pids))
            ::kill(pid_t(pid), SIGTERM);
        qunsetenv("LAUNCH_RECORDER_FILE");
    }

    QList<QJsonObject> records()
    {
        QList<QJsonObject> list;
        QFile file(m_recordFile);
        // No file yet means nothing has been recorded, which is a normal state while polling.
        if (!file.open(QIODevice::ReadOnly))
            return list;
        // The newline that ends the last record leaves an empty piece after the split, hence the
        // check for empty lines.
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                list.append(QJsonDocument::fromJson(line).object());
        }
        for (const QJsonObject &r : std::as_const(list))
            m_pids.insert(r.value("pid").toInteger());
        return list;
    }

    // The record number n (0-based), waited for.
    QJsonObject record(int n)
    {
        QList<QJsonObject> list;
        // Each poll stores its result in list, so the last read survives the wait. After 20
        // seconds without enough records the caller gets an empty object, and its checks on the
        // fields fail.
        spinUntil([&] { return (list = records()).size() > n; }, 20000);
        return list.size() > n ? list.at(n) : QJsonObject();
    }

    // A missing keyword gives an empty array, as undefined JSON values turn into an empty string.
    static QByteArray data(const QJsonObject &record, const char *keyword)
    {
        return QByteArray::fromBase64(record["params"][keyword]["data"].toString().toLatin1());
    }

    PrivateRuntime m_runtime;
    QString m_recordFile;
    QSet<qint64> m_pids;
};

} // namespace

// What the launched program reads back is what Lumora's option check reads: the data minus its
// last byte, as UTF-8.
TEST_F(Launch, TheOptionReachesAStartedProgramAndThenItsRunningInstance)
{
    KXSystemUtility::launchApplication(RecorderApp, "LaunchFromVantoMenu");
    const QJsonObject started = record(0);
    ASSERT_EQ(started["phase"], "launch");
    EXPECT_EQ(started["class"], "aevt");
    EXPECT_EQ(started["id"], "oapp");
    EXPECT_EQ(started["params"]["prdt"]["type"], "TEXT");
    const QByteArray bytes = data(started, "prdt");
    // The text has 19 characters, and the closing zero byte makes 20; the literal below is taken
    // with its own terminator to match.
    EXPECT_EQ(bytes.size(), 20);
    EXPECT_EQ(bytes, QByteArray("LaunchFromVantoMenu", 20));
    EXPECT_EQ(EventDescriptor(typeChar, bytes).text(), "LaunchFromVantoMenu");

    // Without this wait the second launch could come before the first instance listens, and would
    // not find it running.
    ASSERT_TRUE(spinUntil([] { return EventSocket::isRunning(RecorderID); }));
    // Four characters of three bytes, a space, and a word of 2 + 1 + 2 bytes: 18 bytes, or 19 with
    // the closing zero.
    const QString option = QString::fromUtf8("\xE3\x82\xB9\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x89 \xC3\xA9t\xC3\xA9");
    KXSystemUtility::launchApplicationWithNoActivate(RecorderApp, option);
    const QJsonObject reopened = record(1);
    EXPECT_EQ(reopened["phase"], "reopen");
    EXPECT_EQ(reopened["pid"], started["pid"]) << "the running instance took it";
    EXPECT_EQ(reopened["id"], "rapp");
    EXPECT_EQ(data(reopened, "prdt"), option.toUtf8() + QByteArray(1, '\0'));
    EXPECT_EQ(EventDescriptor(typeChar, data(reopened, "prdt")).text(), option);

    // The update event, as the Updater sends it, reaches the program's handler.
    EXPECT_TRUE(EventSocket::send(RecorderID, AppleEvent(fourCharCode("obEv"), fourCharCode("upDt"))));
    // Records count from 0 over the whole test, so the update is the third one, after the launch
    // and the reopen.
    const QJsonObject update = record(2);
    EXPECT_EQ(update["phase"], "update");
    EXPECT_EQ(update["class"], "obEv");
    EXPECT_EQ(update["id"], "upDt");
    EXPECT_EQ(update["pid"], started["pid"]);
}

TEST_F(Launch, APlainExecutableStartsWithANonAsciiOptionAndASecondStartGoesToTheFirst)
{
    const QString option = QString::fromUtf8("\xE5\x86\x99\xE7\x9C\x9F\xE3\x82\x92\xE8\xA6\x8B\xE3\x82\x8B");
    KXSystemUtility::launchApplication(RecorderExecutable, option);
    const QJsonObject started = record(0);
    ASSERT_EQ(started["phase"], "launch");
    EXPECT_EQ(data(started, "prdt"), option.toUtf8() + QByteArray(1, '\0'));

    // A plain executable is started anew; the instance that finds its own program running hands
    // the open over as a reopen and ends.
    ASSERT_TRUE(spinUntil([] { return EventSocket::isRunning(RecorderID); }));
    KXSystemUtility::launchApplication(RecorderExecutable, "second");
    const QJsonObject second = record(1);
    EXPECT_EQ(second["phase"], "reopen");
    EXPECT_EQ(second["pid"], started["pid"]);
    // Six letters and the closing zero byte.
    EXPECT_EQ(data(second, "prdt"), QByteArray("second", 7));
}

TEST_F(Launch, TheUserRegistrationProgramGetsItsOpenEventAndAnEmptyPathStartsNothing)
{
    KXSystemUtility::launchUserRegister(QString());
    KXSystemUtility::launchUserRegister("");
    // That nothing starts can only be seen by giving a wrongly started program time to write its
    // record.
    QThread::msleep(300);
    EXPECT_TRUE(records().isEmpty());

    KXSystemUtility::launchUserRegister(RecorderApp);
    const QJsonObject started = record(0);
    ASSERT_EQ(started["phase"], "launch");
    EXPECT_EQ(started["class"], "aevt");
    EXPECT_EQ(started["id"], "oapp");
    // The exact key list also shows that no "prdt" option is sent along.
    EXPECT_EQ(started["params"].toObject().keys(), QStringList{"orbm"});
    EXPECT_EQ(started["params"]["orbm"]["type"], "appa");
    const QVariant options = PropertyList::fromData(data(started, "orbm"));
    EXPECT_EQ(options.toMap(), (QVariantMap{{"IsSkipOSInfoDialog", qlonglong(0)}}));
    // Comparing variants converts between number types, so the map comparison alone would accept a
    // plain int.
    EXPECT_EQ(options.toMap().value("IsSkipOSInfoDialog").typeId(), QMetaType::LongLong);
}

TEST_F(Launch, WhatIsNotAnApplicationIsNotStarted)
{
    EXPECT_EQ(LaunchServices::openApplication(m_runtime.path() + "/missing.app", {}, {}),
              LaunchServices::ApplicationNotFound);
    // No program has run in this test, so the record file does not exist; the next line passes a
    // folder that exists but is no application.
    EXPECT_EQ(LaunchServices::openApplication(m_recordFile, {}, {}), LaunchServices::ApplicationNotFound);
    EXPECT_EQ(LaunchServices::openApplication(m_runtime.path(), {}, {}), LaunchServices::ApplicationNotFound);
    EXPECT_EQ(LaunchServices::openApplication(QString(), {}, {}), LaunchServices::ApplicationNotFound);
}
