#pragma once

#include <QString>

namespace platform {

// An exclusive flock on a lock file, held while the object lives. The lock file is created when
// missing (with the given mode, whatever the umask) and never reached through a symbolic link.
class FileLock
{
public:
    explicit FileLock(const QString &path, int mode = 0600);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace platform
