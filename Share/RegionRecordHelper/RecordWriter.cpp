/*
 * Writes a small property list into a fixed folder below a system root and puts it in place in one
 * step. writeRecord checks its arguments, walks to the folder, builds the XML with libplist, fills
 * a temporary file and renames it over the record. The steps after the walk work relative to the
 * folder's open descriptor instead of a path, so the folder that was checked is the one written
 * to. Fd closes the descriptors on every return.
 */
#include "Share/RegionRecordHelper/RecordWriter.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regionrecord {

namespace {

// Owns one descriptor, with -1 for none. Copying is barred because two owners would close the same
// number twice; move assignment closes its own descriptor and takes over the other's.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd &operator=(Fd &&other) noexcept
    {
        reset(other.m_fd);
        other.m_fd = -1;
        return *this;
    }
    int get() const { return m_fd; }
    // The caller must close the result; the destructor then finds -1 and does nothing.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Asks the open descriptor, so the answer is about the very folder in use. Group write is accepted
// only for group 0: root:root with mode 0775 passes, while the same mode with another group fails.
bool isRootsAlone(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != 0)
        return false;
    return !(st.st_mode & S_IWOTH) && (!(st.st_mode & S_IWGRP) || st.st_gid == 0);
}

int openFolder(int parent, const char *name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The record's folder, or -1 when a component is a link, not a folder or not root's alone.
int recordFolder(const std::string &root)
{
    Fd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return -1;
    for (const char *name : RecordFolders) {
        int next = openFolder(folder.get(), name);
        // Only a missing folder is created, and it is then opened and checked like one that was
        // already there.
        if (next < 0 && errno == ENOENT && ::mkdirat(folder.get(), name, 0755) == 0)
            next = openFolder(folder.get(), name);
        if (next < 0)
            return -1;
        // The next name is looked up relative to this folder, so it has to replace its parent,
        // which the assignment closes.
        folder = Fd(next);
        if (!isRootsAlone(folder.get()))
            return -1;
    }
    return folder.release();
}

// The dictionary takes over its value nodes, so one plist_free covers them; the XML buffer is
// separate and freed by itself. Empty text means no XML was made, which writeRecord counts as a
// failed write.
std::string recordText(const char *areaID)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "PATH", plist_new_string(ResidenceListPath));
    plist_dict_set_item(dict, "RES", plist_new_string(areaID));
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dict, &xml, &length);
    plist_free(dict);
    std::string text = xml ? std::string(xml, length) : std::string();
    plist_to_xml_free(xml);
    return text;
}

bool writeAll(int fd, const std::string &text)
{
    // A write may take only part of the text: if 200 of 300 bytes are taken, done becomes 200 and
    // the next call offers the last 100.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could go round without progress.
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

gid_t recordGroup()
{
    const struct group *admin = ::getgrnam("admin");
    return admin ? admin->gr_gid : 0;
}

// A new file of a name nobody could guess, in the folder; -1 when none could be made.
int newFile(int folder, std::string *name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        unsigned char random[8];
        if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return -1;
        // Eight bytes become 16 hex digits plus the terminator. Each snprintf writes two digits
        // and a null, which the next one overwrites.
        char suffix[2 * sizeof random + 1];
        for (size_t i = 0; i < sizeof random; ++i)
            std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
        *name = std::string(".") + RecordName + "." + suffix;
        // O_EXCL reports a name already taken as EEXIST, the only error that leads to another
        // attempt. Mode 0600 keeps the file private until writeRecord has filled it.
        const int fd = ::openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool isValidAreaID(const char *id)
{
    const size_t length = std::strlen(id);
    if (length == 0 || length > 64)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = id[i];
        // Spelt-out ranges do not depend on the locale, and bytes outside ASCII fail them.
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // The position matters for '_' and '-': "A-1" passes, "-A1" fails at i = 0.
        if (!alnum && (i == 0 || (c != '_' && c != '-')))
            return false;
    }
    return true;
}

Status writeRecord(const std::string &root, const char *areaID)
{
    // Checked before the folder walk, so a bad ID creates no folders.
    if (root.empty() || root.front() != '/' || !isValidAreaID(areaID))
        return Usage;
    const Fd folder(recordFolder(root));
    if (folder.get() < 0)
        return NotPermitted;

    const std::string text = recordText(areaID);
    std::string name;
    const Fd file(newFile(folder.get(), &name));
    if (file.get() < 0)
        return CannotWrite;
    // The order matters: content, mode and owner are set and flushed before the rename, so the
    // record's name does not point at a half-written file. A failing step skips the rest.
    const bool written = !text.empty() && writeAll(file.get(), text) && ::fchmod(file.get(), 0664) == 0
        && ::fchown(file.get(), 0, recordGroup()) == 0 && ::fsync(file.get()) == 0
        && ::renameat(folder.get(), name.c_str(), folder.get(), RecordName) == 0;
    // The rename comes last, so after a failure the old record is untouched and only the temporary
    // file has to go.
    if (!written) {
        ::unlinkat(folder.get(), name.c_str(), 0);
        return CannotWrite;
    }
    ::fsync(folder.get());
    return Written;
}

} // namespace regionrecord
