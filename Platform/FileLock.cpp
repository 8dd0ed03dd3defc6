/*
 * Opens or creates a lock file, checks it and waits for its flock; on failure the descriptor stays
 * -1.
 */
#include "Platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const QString &path, int mode)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL shows whether this call made the file: the mode is set on a new file only.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0)
        ::fchmod(fd, mode_t(mode)); // the umask does not narrow it
    else if (errno == EEXIST)
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    int result;
    // Blocks without a time limit; a wait interrupted by a signal is started again.
    while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // gives the flock back
}

} // namespace platform
