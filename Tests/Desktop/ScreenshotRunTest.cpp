#include "Tests/Desktop/ProgramRoot.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

// A picture run that writes no picture fails, and says why.
TEST(ScreenshotRun, ARefusedStartUpFailsWithItsReason)
{
    ProgramRoot root;
    ASSERT_TRUE(root.isValid());
    // No system version to check: the start-up is refused.
    ASSERT_TRUE(QFile::remove(root.path(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist"))));
    const QString shot = root.path(QStringLiteral("/launcher.png"));
    QProcess program;
    root.start(program, {QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(program.waitForFinished(90000));
    const QByteArray err = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1) << err.constData();
    EXPECT_TRUE(err.contains("VantoMenu cannot start: this version of the system is not supported")) << err.constData();
    EXPECT_TRUE(err.contains("No picture written to " + shot.toLocal8Bit())) << err.constData();
    EXPECT_FALSE(QFile::exists(shot));
}
