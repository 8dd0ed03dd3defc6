/*
 * Runs the real VantoMenu program in a temporary home and system root, with a preference file and
 * a settings file that are hard to read, and checks that it still reaches its launcher. Both files
 * are written before the program starts. Afterwards the exit status, the screenshot and the
 * preference file saved by the program are examined.
 */
#include "Platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// A binary property list whose UTF-16 key and string hold U+0000: {"Vanto\0Key": "value\0tail",
// "Shortcuté": "\0"}.
const QByteArray kNulPreferences = QByteArray::fromHex(
    "62706c69737430306900560061006e0074006f0000004b006500796a00760061006c007500650000007400610069006c69005300"
    "68006f0072007400630075007400e95100d200020103081b304345000000000000010100000000000000050000000000000004"
    "000000000000004a");

// Creates the parent folders first, since opening a file for writing does not. A failed open or a
// short write gives false; the file is closed on return, before the program reads it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// VantoMenu starts to its launcher when its preference file holds strings with U+0000 and its
// settings file is nested far too deep; the NUL strings are still there after it saved.
TEST(DamagedPreferencesStart, StartsAndKeepsWhatItCannotUse)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/root");
    const QString home = dir.path() + QStringLiteral("/home");
    // The target does not exist yet, so cp makes the copy itself the new root instead of placing
    // it inside one.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(VANTO_DEMO_ROOT), root}), 0);
    QDir().mkpath(dir.path() + QStringLiteral("/run"));
    // The runtime folder must be accessible to its owner only, as the XDG rules demand.
    QFile::setPermissions(dir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString preferences = home + QStringLiteral("/Library/Preferences/ork.morva.RZ.VantoMenu.plist");
    ASSERT_TRUE(writeFile(preferences, kNulPreferences));
    const QString withNul = QStringLiteral("value") + QChar(0) + QStringLiteral("tail");
    // Checks the test data with the project's own reader first, so a later mismatch points to the
    // program and not to the bytes.
    ASSERT_EQ(platform::PropertyList::fromData(kNulPreferences).toMap().value(QStringLiteral("Vanto") + QChar(0) + "Key"),
              withNul);
    // The tags are balanced, 20000 opened and 20000 closed, so depth is the only thing wrong with
    // this file.
    ASSERT_TRUE(writeFile(root + QStringLiteral("/Library/Preferences/Morva/Vanto Menu/Setting.plist"),
                          "<plist>" + QByteArray("<array>").repeated(20000) + QByteArray("</array>").repeated(20000)
                              + "</plist>"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTO_SYSTEM_ROOT"), root);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path() + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString shot = dir.path() + QStringLiteral("/launcher.png");
    program.start(QStringLiteral(VANTO_MENU_EXECUTABLE), {QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(program.waitForFinished(90000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // The image is null if the file is missing or unreadable, so this shows that the launcher was
    // really drawn.
    EXPECT_FALSE(QImage(shot).isNull());
    const QVariantMap saved = platform::PropertyList::readDictionary(preferences);
    EXPECT_EQ(saved.value(QStringLiteral("Vanto") + QChar(0) + "Key"), withNul);
    // The expected string is one character long, U+0000 itself, and must not come back empty.
    EXPECT_EQ(saved.value(QStringLiteral("Shortcut\u00e9")), QString(QChar(0)));
}
