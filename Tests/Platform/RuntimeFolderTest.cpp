/*
 * Checks where RuntimeFolder places its folder and socket paths, which permissions the folders
 * get, and when it answers with an empty path. Each test makes a TestRoot for its home folder and
 * then sets or unsets XDG_RUNTIME_DIR through a RuntimeDirectory. The environment belongs to the
 * whole process, so that object must stay alive until the last check.
 */
#include "Platform/RuntimeFolder.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using platform::RuntimeFolder;

namespace {

// Sets XDG_RUNTIME_DIR (or unsets it, for a null value) while it lives.
class RuntimeDirectory
{
public:
    // The old state is saved in the initializers, before the body changes the variable. An empty
    // but non-null value sets the variable to an empty string.
    explicit RuntimeDirectory(const QString &value)
        : m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        , m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        if (value.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", value.toUtf8());
    }
    ~RuntimeDirectory()
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_old);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    // Kept apart from m_old because a variable set to nothing and one not set both read as empty.
    bool m_had;
    QByteArray m_old;
};

// Uses lstat, so a link reports its own mode and not its target's. A failed call gives 0, which
// never equals 0700.
mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(RuntimeFolder, WithoutARuntimeDirectoryAPrivateFolderInTheHomeFolder)
{
    TestRoot root;
    // With parentheses in place of the braces this line would declare a function.
    const RuntimeDirectory none{QString()};
    const QString folder = RuntimeFolder::path(QStringLiteral("events"));
    EXPECT_EQ(folder, root.home() + "/.morva-runtime/events");
    EXPECT_EQ(modeOf(root.home() + "/.morva-runtime"), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(RuntimeFolder::socketPath("ork.morva.Vanto", "events"), folder + "/ork.morva.Vanto");
}

TEST(RuntimeFolder, ARuntimeDirectoryOfThisUserHoldsTheFolder)
{
    TestRoot root;
    const QString runtime = root.home() + "/run";
    ASSERT_TRUE(QDir().mkpath(runtime));
    const RuntimeDirectory set(runtime);
    EXPECT_EQ(RuntimeFolder::path(), runtime + "/morva");
}

// A link planted where the folder goes, and a folder another user made there, are not used.
TEST(RuntimeFolder, APlantedFolderOrLinkIsRefused)
{
    TestRoot root;
    const RuntimeDirectory none{QString()};
    const QString base = root.home() + "/.morva-runtime";
    const QString elsewhere = root.home() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, base));
    EXPECT_TRUE(RuntimeFolder::path().isEmpty());
    ASSERT_TRUE(QFile::remove(base));
    // Only root may give a folder to another user, so these checks are skipped in an ordinary run.
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkpath(base));
        ASSERT_EQ(::chown(QFile::encodeName(base).constData(), 65534, 65534), 0);
        EXPECT_TRUE(RuntimeFolder::path().isEmpty());
        // A runtime directory of another user is passed over for the home folder's.
        ASSERT_TRUE(QDir().rmdir(base));
        ASSERT_TRUE(QDir().mkpath(elsewhere + "/run"));
        ASSERT_EQ(::chown(QFile::encodeName(elsewhere + "/run").constData(), 65534, 65534), 0);
        // Saves the unset state left by the outer object and restores it first, as locals are
        // destroyed in reverse order.
        const RuntimeDirectory other(elsewhere + "/run");
        EXPECT_EQ(RuntimeFolder::path(), base);
    }
}

TEST(RuntimeFolder, ASocketPathTooLongForAnAddressIsRefused)
{
    TestRoot root;
    const QString runtime = root.home() + "/" + QString(20, 'r');
    ASSERT_TRUE(QDir().mkpath(runtime));
    const RuntimeDirectory set(runtime);
    // "/morva/events/short" adds 19 bytes, so under 60 the short path stays below 79. The
    // 64-letter name adds 78 bytes, and a Linux socket address holds 108.
    ASSERT_LT(QFile::encodeName(runtime).size(), 60) << "the test's own folder is too long";
    EXPECT_TRUE(RuntimeFolder::socketPath(QString(64, 'n'), "events").isEmpty());
    EXPECT_FALSE(RuntimeFolder::socketPath("short", "events").isEmpty());
}
