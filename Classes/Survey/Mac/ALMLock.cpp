#include "Classes/Survey/Mac/ALMLock.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

struct ALMLock {
    std::mutex mutex;
    std::string lockPath;
    int fd = -1;
};

ALMLock *ALMLockCreate(const std::string &guardedPath)
{
    auto *lock = new ALMLock;
    if (!guardedPath.empty())
        lock->lockPath = guardedPath + ".lock";
    return lock;
}

void ALMLockRelease(ALMLock *lock)
{
    delete lock;
}

namespace {

// Opens the lock file without following a symbolic link (nor waiting on a planted FIFO). One this
// process creates is made usable by every user of the shared folder (read-only is enough for
// flock), whatever the umask.
int openLockFile(const std::string &path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::fchmod(fd, 0666);
    else if (errno == EEXIST)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

} // namespace

bool ALMLockLock(ALMLock *lock)
{
    if (!lock)
        return false;
    lock->mutex.lock();
    if (lock->lockPath.empty())
        return false;
    lock->fd = openLockFile(lock->lockPath);
    if (lock->fd < 0)
        return false;
    int result;
    while ((result = ::flock(lock->fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        ::close(lock->fd);
        lock->fd = -1;
        return false;
    }
    return true;
}

void ALMLockUnlock(ALMLock *lock)
{
    if (!lock)
        return;
    if (lock->fd >= 0) {
        ::close(lock->fd); // closing the last descriptor gives the flock back
        lock->fd = -1;
    }
    lock->mutex.unlock();
}
