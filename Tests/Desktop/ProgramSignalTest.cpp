#include "Tests/Desktop/ProgramRoot.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The signals a desktop ends a program with (a service stop, Ctrl-C, logout) reach VantoMenu's
// terminate path: the survey writes its counter file and the program exits normally.
class ProgramSignalTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ProgramSignalTest, EndsThroughItsTerminatePath)
{
    ProgramRoot root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(root.installSurveyPlugIn());
    const QString counterFile = root.path(QStringLiteral("/Library/Caches/Morva/Vanto Menu/VantoMenu.ctr"));
    {
        // The first launch, with its questions answered, is behind the run that gets the signal.
        QProcess first;
        root.start(first, {QStringLiteral("--screenshot"), root.path(QStringLiteral("/first.png"))});
        ASSERT_TRUE(first.waitForFinished(90000));
        ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    }
    const QByteArray before = contents(counterFile);
    ASSERT_FALSE(before.isEmpty());

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    root.start(program);
    ASSERT_TRUE(program.waitForStarted());
    // Its signal handler is in place once it listens for events; the signal is served from the
    // event loop, after the start-up's own turn.
    ASSERT_TRUE(spinUntil([&] { return QFileInfo::exists(root.eventSocket()); }, 60000));
    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam()), 0);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "not killed by the signal";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_NE(contents(counterFile), before) << "the survey wrote this run's marks on the way out";
    EXPECT_FALSE(QFileInfo::exists(root.eventSocket())) << "the event socket was closed";
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });
