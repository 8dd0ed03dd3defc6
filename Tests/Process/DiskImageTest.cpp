#include "Platform/DiskImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using platform::DiskImage;

namespace {

// A tar archive (gzip- or xz-compressed for the names ".tgz" and ".txz") written by Python's tarfile
// from member lines "type name [target] [mode]", where
// type is f (file), d (folder), l (symbolic link), h (hard link), c (character device) or p (fifo),
// so that members no test may create on disk (devices, set-uid files of root) can be had.
QString makeArchive(const QTemporaryDir &dir, const QString &name, const QStringList &members)
{
    static const char *script = R"(
import io, sys, tarfile
kinds = {'f': tarfile.REGTYPE, 'd': tarfile.DIRTYPE, 'l': tarfile.SYMTYPE, 'h': tarfile.LNKTYPE,
         'c': tarfile.CHRTYPE, 'p': tarfile.FIFOTYPE}
with tarfile.open(sys.argv[1], 'w:xz' if sys.argv[1].endswith('.txz') else 'w:gz' if sys.argv[1].endswith('.tgz') else 'w') as archive:
    for line in sys.argv[2:]:
        kind, member, target, mode = (line.split(' ') + ['', ''])[:4]
        info = tarfile.TarInfo(member)
        info.type = kinds[kind]
        info.mode = int(mode, 8) if mode else 0o644
        info.uid = info.gid = 0
        data = b''
        if kind in 'lh':
            info.linkname = target
        elif kind == 'f':
            data = b'content of ' + member.encode()
            info.size = len(data)
        archive.addfile(info, io.BytesIO(data))
)";
    const QString path = dir.filePath(name);
    QProcess python;
    python.start("python3", QStringList{"-c", script, path} + members);
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return path;
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

TEST(DiskImage, UnpacksFilesFoldersAndInnerLinksWithModesOfItsOwn)
{
    QTemporaryDir dir;
    const QString image = makeArchive(dir, "good.tar",
                                      {"d ./", "d App.app", "f App.app/run - 0777", "f App.app/Info.plist - 0666",
                                       "d App.app/Versions/A", "l App.app/Versions/Current A",
                                       "l App.app/Versions/A/top ../../run"});
    const QString point = dir.filePath("Volumes/Point");
    ASSERT_FALSE(DiskImage::attach(makeArchive(dir, "setuid.tar", {"f run - 4755"}), point));
    ASSERT_TRUE(DiskImage::attach(image, point));
    EXPECT_EQ(modeOf(point) & 07777, 0700u) << "a private mount point";
    EXPECT_EQ(modeOf(point + "/App.app/run") & 07777, 0755u);
    EXPECT_EQ(modeOf(point + "/App.app/Info.plist") & 07777, 0644u);
    EXPECT_TRUE(QFileInfo(point + "/App.app/Versions/Current").isSymLink());
    EXPECT_EQ(QFileInfo(point + "/App.app/Versions/A/top").canonicalFilePath(),
              QFileInfo(point + "/App.app/run").canonicalFilePath());

    // The mount point exists now: it is never reused, and what it holds stays.
    EXPECT_FALSE(DiskImage::attach(image, point));
    EXPECT_TRUE(QFileInfo(point + "/App.app/Info.plist").isFile());
    EXPECT_TRUE(DiskImage::detach(point));
    EXPECT_FALSE(QFileInfo::exists(point));

    for (const char *compressed : {"good.tgz", "good.txz"}) {
        ASSERT_TRUE(DiskImage::attach(makeArchive(dir, compressed, {"f Setup.plist"}), point)) << compressed;
        EXPECT_TRUE(QFileInfo(point + "/Setup.plist").isFile());
        EXPECT_TRUE(DiskImage::detach(point));
    }
}

// Each of these refuses the whole image: attach fails and leaves no mount point, and nothing lands
// outside it.
TEST(DiskImage, RefusesDevicesSetUidMembersAndEveryWayOut)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("outside"));
    const QString point = dir.filePath("Volumes/Point");
    const QStringList hostile[] = {
        {"f ok", "c dev/null"},
        {"p fifo"},
        {"f ok", "f tool - 4755"},
        {"f tool - 2755"},
        {"l etc /etc", "f etc/vanto-escaped"},
        {"l etc /etc"},
        {"l up ../../outside"},
        {"d sub", "l sub/up ../../outside"},
        {"f ok", "h hard ok"},
        {"f ../outside/escaped"},
        {"f /tmp/vanto-absolute-member"},
        {"d sub", "l inner sub", "f inner/through-a-link"},
        {"f twice", "f twice"},
        {},
    };
    for (const QStringList &members : hostile) {
        const QString image = makeArchive(dir, "hostile.tar", members);
        EXPECT_FALSE(DiskImage::attach(image, point)) << members.join(", ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(point) || QFileInfo(point).isSymLink()) << members.join(", ").toStdString();
        EXPECT_TRUE(QDir(dir.filePath("outside")).isEmpty()) << members.join(", ").toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists("/etc/vanto-escaped"));
    EXPECT_FALSE(QFileInfo::exists("/tmp/vanto-absolute-member"));
}

// A link put into the mounted folder, or at the mount point itself, is removed, never followed.
TEST(DiskImage, DetachRemovesLinksNotWhatTheyPointAt)
{
    QTemporaryDir dir;
    const QString keep = dir.filePath("keep");
    QDir().mkpath(keep);
    QFile kept(keep + "/precious");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("x");
    kept.close();

    const QString point = dir.filePath("Point");
    ASSERT_TRUE(DiskImage::attach(makeArchive(dir, "a.tar", {"d folder", "f folder/file"}), point));
    QDir(point + "/folder").removeRecursively();
    ASSERT_TRUE(QFile::link(keep, point + "/folder"));
    EXPECT_TRUE(DiskImage::detach(point));
    EXPECT_FALSE(QFileInfo::exists(point));
    EXPECT_TRUE(QFileInfo(keep + "/precious").isFile());

    ASSERT_TRUE(QFile::link(keep, point));
    EXPECT_TRUE(DiskImage::detach(point));
    EXPECT_FALSE(QFileInfo(point).isSymLink());
    EXPECT_TRUE(QFileInfo(keep + "/precious").isFile());
}
