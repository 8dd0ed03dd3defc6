#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

// terminate() runs should-terminate, then will-terminate, then ends the process with status 0,
// before the event loop as well as inside it; nothing after a terminate that goes ahead runs.
TEST(Application, TerminateEndsTheProcessBeforeAndInsideTheEventLoop)
{
    struct Case
    {
        const char *mode;
        QByteArray lines;
    };
    const Case cases[] = {
        {"before", "willFinish\nshouldTerminate\nwillTerminate\n"},
        {"inside", "willFinish\ndidFinish\nshouldTerminate\nwillTerminate\n"},
        {"refused", "willFinish\ndidFinish\nshouldTerminate\nrefused\nshouldTerminate\nwillTerminate\n"},
    };
    for (const Case &c : cases) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(VANTO_APPLICATION_PROBE), {c.mode});
        ASSERT_TRUE(probe.waitForFinished(30000)) << c.mode;
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << c.mode;
        EXPECT_EQ(probe.exitCode(), 0) << c.mode << "\n" << probe.readAllStandardError().toStdString();
        EXPECT_EQ(probe.readAllStandardOutput(), c.lines) << c.mode;
    }
}
