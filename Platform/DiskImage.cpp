/*
 * Unpacks a tar archive into a newly made folder and removes such a folder again. attach() makes
 * the folder and hands its descriptor to unpack(), which gives the members one by one to
 * unpackEntry(); a single refused member fails the whole image, and removeTree() then clears what
 * was written. Below the mount point's parent, work is done relative to open folder descriptors
 * and without following links, so a link planted by an earlier member cannot redirect a later one.
 */
#include "Platform/DiskImage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace platform {

namespace {

struct ArchiveCloser
{
    void operator()(archive *a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// Owns one descriptor and closes it at the end of its scope; a negative value means that opening
// failed. Copying is disabled because two owners would close the same number twice.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// With O_NOFOLLOW and O_DIRECTORY, opening a symbolic link or a plain file fails instead of
// leading elsewhere.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The member's path as names below the mount point, "." removed (none for the mount point
// itself); nothing when it is absolute or climbs with "..".
std::optional<QList<QByteArray>> memberComponents(const char *pathname)
{
    // "./a//b" gives the names a and b; "/a" and "a/../b" give nothing, the latter even though it
    // would end up inside.
    if (!pathname || !*pathname || *pathname == '/')
        return std::nullopt;
    QList<QByteArray> parts;
    for (const QByteArray &part : QByteArray(pathname).split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        parts.append(part);
    }
    return parts;
}

// Whether a relative link target, read from the link's folder (depth folders below the mount
// point), stays inside the mount point.
bool linkStaysInside(const char *target, qsizetype depth)
{
    if (!target || !*target || *target == '/')
        return false;
    for (const QByteArray &part : QByteArray(target).split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // Depth is checked after each step, not just at the end. From depth 2, "../../x" goes 1,
        // 0, 1 and passes, while "../../../x" reaches -1 and fails, whatever follows.
        depth += part == ".." ? -1 : 1;
        if (depth < 0)
            return false;
    }
    return true;
}

// Opens (making when missing) the folders of the member's parent, never through a link.
int openParent(int top, const QList<QByteArray> &parts)
{
    // A duplicate, because the loop closes each folder as it moves on and top must stay open for
    // its owner. The caller owns the descriptor returned, or gets a negative value on failure.
    int current = ::fcntl(top, F_DUPFD_CLOEXEC, 0);
    for (qsizetype i = 0; current >= 0 && i + 1 < parts.size(); ++i) {
        const char *name = parts.at(i).constData();
        int next = ::openat(current, name, FolderFlags);
        // A folder is made just when the name is missing. A link or file in that place gives
        // another error, so next stays negative and the member is refused.
        if (next < 0 && errno == ENOENT && ::mkdirat(current, name, 0755) == 0)
            next = ::openat(current, name, FolderFlags);
        ::close(current);
        current = next;
    }
    return current;
}

bool copyData(archive *a, int fd)
{
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int status = archive_read_data_block(a, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return true;
        // Blocks come with their own offsets, since a sparse file may leave gaps; seeking past a
        // gap makes it read as zeros. A mere warning from libarchive counts as failure too.
        if (status != ARCHIVE_OK || ::lseek(fd, offset, SEEK_SET) != offset)
            return false;
        const char *bytes = static_cast<const char *>(block);
        while (size > 0) {
            // write() may take fewer bytes than asked, so the loop goes on with the rest.
            const ssize_t n = ::write(fd, bytes, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            bytes += n;
            size -= size_t(n);
        }
    }
}

bool unpackEntry(archive *a, archive_entry *entry, int top)
{
    const mode_t mode = archive_entry_mode(entry);
    const mode_t type = archive_entry_filetype(entry);
    // Hard links are tested apart from the type switch, since an entry for one can carry the type
    // of a regular file.
    if ((mode & (S_ISUID | S_ISGID)) || archive_entry_hardlink(entry))
        return false;
    const std::optional<QList<QByteArray>> components = memberComponents(archive_entry_pathname(entry));
    if (!components)
        return false;
    const QList<QByteArray> &parts = *components;
    if (parts.isEmpty())
        return type == AE_IFDIR; // "./": the mount point itself
    const Fd parent(openParent(top, parts));
    if (parent.get() < 0)
        return false;
    const char *name = parts.last().constData();
    switch (type) {
    case AE_IFDIR: {
        // The folder may exist already, for instance when "a/b" came before "a" and openParent()
        // made it. That is accepted as long as it is a real folder and not a link.
        if (::mkdirat(parent.get(), name, 0755) == 0)
            return true;
        const Fd existing(::openat(parent.get(), name, FolderFlags));
        return existing.get() >= 0;
    }
    case AE_IFREG: {
        // One executable bit is enough: 0700 becomes 0755 and 0640 becomes 0644, before the umask
        // applies.
        const mode_t fileMode = (mode & 0111) ? 0755 : 0644;
        // O_EXCL refuses a second member of the same name, so a file is not overwritten and a link
        // in its place is not written through.
        const Fd file(::openat(parent.get(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode));
        return file.get() >= 0 && copyData(a, file.get());
    }
    case AE_IFLNK:
        // The link's own name is not a folder, hence the minus one: "a/b/link" has three parts and
        // is read from depth 2.
        return linkStaysInside(archive_entry_symlink(entry), parts.size() - 1)
            && ::symlinkat(archive_entry_symlink(entry), parent.get(), name) == 0;
    default:
        return false; // devices, fifos, sockets
    }
}

bool unpack(const QString &imagePath, int top)
{
    const ArchivePtr a(archive_read_new());
    if (!a)
        return false;
    // Only compressions libarchive decodes itself: for others it would start a program found in PATH.
    for (int (*filter)(archive *) : {archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
                                     archive_read_support_filter_xz, archive_read_support_filter_zstd}) {
        // libarchive answers with a warning instead of ARCHIVE_OK when a filter would need an
        // outside program, so this test keeps such filters out.
        if (filter(a.get()) != ARCHIVE_OK)
            return false;
    }
    archive_read_support_format_tar(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(imagePath).constData(), 64 * 1024) != ARCHIVE_OK)
        return false;
    archive_entry *entry = nullptr;
    bool any = false;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        // An archive without members is a failure, not an empty image.
        if (status == ARCHIVE_EOF)
            return any;
        if (status != ARCHIVE_OK || !unpackEntry(a.get(), entry, top))
            return false;
        any = true;
    }
}

// Empties the folder, then removes it from its parent; links are removed, never followed.
bool removeTree(int parent, const char *name)
{
    const int fd = ::openat(parent, name, FolderFlags);
    // Not a folder that can be opened: a file or link is unlinked by name, and a name already gone
    // counts as removed.
    if (fd < 0)
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    // On success the stream owns fd and closedir() closes it; it is closed by hand only when
    // fdopendir() fails.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool removed = true;
    while (const dirent *item = ::readdir(dir)) {
        const QByteArray child(item->d_name);
        if (child == "." || child == "..")
            continue;
        // The recursive call stands first so that one failure does not stop the removal of the
        // remaining items.
        removed = removeTree(::dirfd(dir), item->d_name) && removed;
    }
    ::closedir(dir);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && removed;
}

} // namespace

bool DiskImage::attach(const QString &imagePath, const QString &mountPoint)
{
    if (imagePath.isEmpty() || mountPoint.isEmpty() || !QFileInfo(imagePath).isFile())
        return false;
    // Made absolute and cleaned so that it splits into parent and name: "/tmp/m/" becomes "/tmp"
    // and "m".
    const QFileInfo point(QDir::cleanPath(QDir::current().absoluteFilePath(mountPoint)));
    // exists() follows links and is false for a dangling one, so links are tested separately.
    if (point.exists() || point.isSymLink() || !QDir().mkpath(point.path()))
        return false;
    const QByteArray parentPath = QFile::encodeName(point.path());
    const QByteArray name = QFile::encodeName(point.fileName());
    const Fd parent(::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A fresh folder of this process's alone: never one that was there before.
    if (parent.get() < 0 || ::mkdirat(parent.get(), name.constData(), 0700) != 0)
        return false;
    bool unpacked = false;
    {
        // The inner block closes top before the folder is removed again.
        const Fd top(::openat(parent.get(), name.constData(), FolderFlags));
        unpacked = top.get() >= 0 && unpack(QFileInfo(imagePath).absoluteFilePath(), top.get());
    }
    if (!unpacked)
        removeTree(parent.get(), name.constData());
    return unpacked;
}

bool DiskImage::detach(const QString &mountPoint)
{
    if (mountPoint.isEmpty())
        return false;
    const QFileInfo point(QDir::cleanPath(QDir::current().absoluteFilePath(mountPoint)));
    const Fd parent(::open(QFile::encodeName(point.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Without its parent open nothing can be removed, so success depends on the path being absent
    // already.
    if (parent.get() < 0)
        return !point.exists() && !point.isSymLink();
    // The result is left aside: the check below looks at what is really on disk, and takes nothing
    // but ENOENT as proof that the name is gone.
    removeTree(parent.get(), QFile::encodeName(point.fileName()).constData());
    struct stat st;
    return ::fstatat(parent.get(), QFile::encodeName(point.fileName()).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
        && errno == ENOENT;
}

} // namespace platform
