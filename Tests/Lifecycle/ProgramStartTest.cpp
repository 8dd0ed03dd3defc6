#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

// The real program on a copy of the demo root, offscreen, in a private home and runtime folder.
class ProgramStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(VANTO_DEMO_ROOT),
                                                           root()}),
                  0);
        QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
        QDir().mkpath(m_dir.path() + QStringLiteral("/run"));
        QFile::setPermissions(m_dir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString root() const { return m_dir.path() + QStringLiteral("/root"); }

    void prepare(QProcess &process) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTO_SYSTEM_ROOT"), root());
        env.insert(QStringLiteral("HOME"), m_dir.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program ends with exit(); what Qt's plug-ins keep until then is no leak of ours.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(VANTO_MENU_EXECUTABLE));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    QTemporaryDir m_dir;
};

TEST_F(ProgramStartTest, StartsToTheLauncherWithOpenStripsAndQuits)
{
    const QString shot = m_dir.path() + QStringLiteral("/launcher.png");
    QProcess program;
    prepare(program);
    program.setArguments({QStringLiteral("--screenshot"), shot});
    program.start();
    ASSERT_TRUE(program.waitForFinished(90000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // Both strips open: wider and taller than the closed launcher's centre.
    EXPECT_GT(image.width(), 112);
    EXPECT_GT(image.height(), 112);
    // The start-up stored its state: first launch done, strips open as the timer left them.
    const QString prefs = m_dir.path() + QStringLiteral("/home/Library/Preferences/ork.morva.RZ.VantoMenu.plist");
    QFile file(prefs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<key>ApplyFirstLaunchVantoMenuSetting</key>\n\t<false/>")) << text.constData();
}

TEST_F(ProgramStartTest, ASecondStartReachesTheRunningInstance)
{
    QProcess first;
    prepare(first);
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    // The first instance listens once it is up.
    QThread::msleep(3000);
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    prepare(second);
    second.start();
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}
