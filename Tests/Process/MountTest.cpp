/*
 * Checks that an image is unpacked at one fixed mount point, that a later mount replaces an
 * earlier one, and that unmounting removes the point. The images are tar archives under .dmg
 * names, written by makeImage or by calling tar directly. TestRoot supplies the real location of
 * the mount point, while KXSystemUtility reports it as a plain /Volumes path. The second test
 * covers input that is no archive, and members that point outside the mount point.
 */
#include "SystemUtilities/KXSystemUtility.h"

#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A tar archive of the given files (relative path -> content), made from a folder of its own.
QString makeImage(const QTemporaryDir &dir, const QString &name, const QMap<QString, QByteArray> &files,
                  const QStringList &extraTarArguments = {})
{
    // Each image has its own source folder, so several images can share one temporary directory
    // without mixing their files.
    const QString source = dir.filePath(name + ".src");
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = source + "/" + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file closes at the end of each pass, so its content is written out before tar reads
        // it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    // The archive lies beside the source folder, not in it, so tar does not pack its own output.
    const QString image = dir.filePath(name);
    QProcess tar;
    tar.setWorkingDirectory(source);
    tar.start("tar", QStringList{"-cf", image} + extraTarArguments + QStringList{"."});
    EXPECT_TRUE(tar.waitForFinished());
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    return image;
}

} // namespace

TEST(KXSystemUtility, MountsAnImageArchiveAtTheFixedMountPointAndUnmountsIt)
{
    TestRoot root;
    QTemporaryDir dir;
    const QString image = makeImage(dir, "Fernly.dmg", {{"SetupInfo.plist", "<plist/>"}, {"Fernly.pkg/Contents/x", "1"}});
    // The same place seen from the test: file checks need this path under the test root, not the
    // one installMountPoint returns.
    const QString mountPoint = root.path("/Volumes/OBv2InstallMountPoint");

    EXPECT_TRUE(KXSystemUtility::installMountPoint().isNull());
    ASSERT_TRUE(KXSystemUtility::mountInstallPoint(image));
    EXPECT_EQ(KXSystemUtility::installMountPoint(), "/Volumes/OBv2InstallMountPoint");
    EXPECT_TRUE(QFileInfo(mountPoint + "/SetupInfo.plist").isFile());
    EXPECT_TRUE(QFileInfo(mountPoint + "/Fernly.pkg/Contents/x").isFile());

    // Mounting again replaces what was mounted.
    const QString other = makeImage(dir, "Other.dmg", {{"Other.txt", "2"}});
    ASSERT_TRUE(KXSystemUtility::mountInstallPoint(other));
    EXPECT_TRUE(QFileInfo(mountPoint + "/Other.txt").isFile());
    EXPECT_FALSE(QFileInfo::exists(mountPoint + "/SetupInfo.plist"));

    EXPECT_TRUE(KXSystemUtility::unmountInstallPoint());
    EXPECT_TRUE(KXSystemUtility::installMountPoint().isNull());
    EXPECT_FALSE(QFileInfo::exists(mountPoint));
    // Unmounting twice must succeed, so callers need not ask first whether something is mounted.
    EXPECT_TRUE(KXSystemUtility::unmountInstallPoint()) << "nothing mounted: the point is gone";
}

TEST(KXSystemUtility, AFailedMountLeavesNoMountPointAndNoMemberEscapesIt)
{
    TestRoot root;
    QTemporaryDir dir;
    const QString mountPoint = root.path("/Volumes/OBv2InstallMountPoint");
    QFile junk(dir.filePath("junk.dmg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not an archive");
    junk.close();
    EXPECT_FALSE(KXSystemUtility::mountInstallPoint(junk.fileName()));
    EXPECT_FALSE(QFileInfo::exists(mountPoint));
    EXPECT_FALSE(KXSystemUtility::mountInstallPoint(dir.filePath("missing.dmg")));
    EXPECT_FALSE(QFileInfo::exists(mountPoint));

    // An archive with a member named "../escaped" and an absolute one.
    const QString hostile = dir.filePath("hostile.dmg");
    // From a/b the name "../escaped" leads to a/escaped, so tar finds a real file for both
    // members; -P makes it store the two names unchanged.
    QDir().mkpath(dir.filePath("a/b"));
    QFile outside(dir.filePath("a/escaped"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("x");
    outside.close();
    QProcess tar;
    tar.setWorkingDirectory(dir.filePath("a/b"));
    tar.start("tar", {"-cPf", hostile, "../escaped", dir.filePath("a/escaped")});
    ASSERT_TRUE(tar.waitForFinished());
    ASSERT_EQ(tar.exitCode(), 0);
    // The original has to go, or the check below could not tell it from a file written by
    // unpacking.
    QFile::remove(dir.filePath("a/escaped"));

    // The result is left open on purpose: refusing the archive or skipping its members are both
    // fine, as long as nothing lands outside.
    KXSystemUtility::mountInstallPoint(hostile);
    // One step up from /Volumes/OBv2InstallMountPoint is /Volumes, where the relative member would
    // end up.
    EXPECT_FALSE(QFileInfo::exists(root.path("/Volumes/escaped")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a/escaped")));
    KXSystemUtility::unmountInstallPoint();
    EXPECT_FALSE(QFileInfo::exists(mountPoint));
}
