#include "Classes/Survey/Mac/ALMLock.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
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

void ALMLockLock(ALMLock *lock)
{
    if (!lock)
        return;
    lock->mutex.lock();
    if (lock->lockPath.empty())
        return;
    // Read-only is enough for flock, and lets every user lock a file another user created.
    lock->fd = ::open(lock->lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (lock->fd < 0)
        return;
    while (::flock(lock->fd, LOCK_EX) != 0 && errno == EINTR) {
    }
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
