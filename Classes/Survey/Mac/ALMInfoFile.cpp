/*
 * Reads and replaces the counter file as a whole, with the conversion to and from its bytes left
 * to CSurveyStoreData. Reads accept only a regular file of limited size and return all of it or
 * nothing. Writes go through a temporary file beside the target, which is synced, closed and then
 * renamed into place. Each write first clears temporaries left by processes that have ended.
 */
#include "Classes/Survey/Mac/ALMInfoFile.h"

#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Classes/Survey/fromWin/CSurveyStoreData.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor that closes itself.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    // Closes now and answers whether that succeeded (a failed close can mean lost data).
    bool close()
    {
        const int fd = m_fd;
        // Forgetting the descriptor first keeps the destructor from closing the same number twice.
        m_fd = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool readAll(int fd, unsigned char *into, size_t length)
{
    while (length > 0) {
        const ssize_t got = ::read(fd, into, length);
        if (got < 0 && errno == EINTR)
            continue;
        // A return of 0 means the file ended early, for instance because it shrank after its size
        // was taken, so a short record is refused.
        if (got <= 0)
            return false;
        into += got;
        length -= size_t(got);
    }
    return true;
}

bool writeAll(int fd, const unsigned char *from, size_t length)
{
    while (length > 0) {
        const ssize_t put = ::write(fd, from, length);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        from += put;
        length -= size_t(put);
    }
    return true;
}

// Removes the temporary files ("<path>.<pid>.<n>.tmp") of writers that no longer run.
void removeStaleTemporaries(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + '.';
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test keeps prefix and suffix from overlapping and leaves at least one
        // character between them.
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0
            || name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        char *end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // For "VantoMenu.ctr.512.3.tmp" the number read is 512 and end points at the dot after it.
        // This process's own files are skipped because another thread may still be writing one.
        if (pid <= 0 || *end != '.' || pid == long(::getpid()))
            continue;
        // Signal 0 only tests whether the process exists. A failure other than ESRCH, such as
        // EPERM for another user's process, means it may be running, so its file stays.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// Creates a new file beside path, named after it, this process and a counter.
int createTemporary(const std::string &path, std::string &temporary)
{
    static std::atomic<unsigned> counter {0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The atomic counter gives threads of one process different names.
        temporary = path + '.' + std::to_string(::getpid()) + '.' + std::to_string(counter++) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // O_EXCL turns a name already taken into EEXIST, and only then is the next number tried;
        // other errors return -1 at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

ALMInfoFile::ALMInfoFile() : m_path(ALMGetObLxInfoFilePath()) {}

bool ALMInfoFile::Exists() const
{
    struct stat info;
    // lstat does not follow a symbolic link, so a link counts as absent, matching the O_NOFOLLOW
    // in ReadAndAllocData().
    return !m_path.empty() && ::lstat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

bool ALMInfoFile::Create()
{
    return WriteFromData(CSurveyStoreData());
}

std::vector<unsigned char> ALMInfoFile::ReadAndAllocData() const
{
    if (m_path.empty())
        return {};
    // A regular file, opened without following a symbolic link.
    FileDescriptor file(::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    // The checks use the open descriptor, so they describe the very file that is read. O_NONBLOCK
    // above keeps the open from waiting on a pipe, which is then rejected here as not regular.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0
        || uint64_t(info.st_size) > MAX_FILE_SIZE)
        return {};
    std::vector<unsigned char> data(size_t(info.st_size));
    if (!readAll(file.get(), data.data(), data.size()))
        return {};
    return data;
}

bool ALMInfoFile::ReadToData(CSurveyStoreData &data) const
{
    const std::vector<unsigned char> bytes = ReadAndAllocData();
    // A failed read arrives here as zero bytes, so the answer is left to the data object.
    return data.SetDataFromServeyStoreDataStructure(bytes.data(), bytes.size());
}

bool ALMInfoFile::WriteFromData(const CSurveyStoreData &data)
{
    std::vector<unsigned char> record(data.GetServeyStoreDataStructureSize());
    // A result of 0 from the conversion counts as success; otherwise the file is not touched.
    return data.GetServeyStoreDataStructure(record.data(), record.size()) == 0
        && WriteFromData(record.data(), record.size());
}

bool ALMInfoFile::WriteFromData(const unsigned char *bytes, size_t length)
{
    if (m_path.empty() || (!bytes && length > 0))
        return false;
    removeStaleTemporaries(m_path);
    std::string temporary;
    FileDescriptor file(createTemporary(m_path, temporary));
    if (file.get() < 0)
        return false;
    // The file keeps the permissions it had; a new one is readable and writable by every user of
    // the shared folder, whatever the umask.
    struct stat old;
    ::fchmod(file.get(), ::lstat(m_path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0666);
    // The order matters: the contents are synced and the close checked before the rename makes
    // them visible, so a failure at any step leaves the old file in place.
    const bool written = writeAll(file.get(), bytes, length) && ::fsync(file.get()) == 0 && file.close()
                      && ::rename(temporary.c_str(), m_path.c_str()) == 0;
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}
