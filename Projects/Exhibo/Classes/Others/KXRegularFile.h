#pragma once

#include <QFile>
#include <QString>

namespace exhibo {

// Opening a file named by the organiser's lists for reading: only a regular file, never a pipe,
// socket or device (which could block a worker for good), and without waiting on open.
class KXRegularFile
{
public:
    KXRegularFile() = delete;

    // False, with the file closed, when the path names no regular file or it cannot be opened.
    static bool open(const QString &path, QFile *file);
};

} // namespace exhibo
