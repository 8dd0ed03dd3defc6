#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces a file whole: the bytes go to a hidden temporary file in the same folder, named after
// the file and the writing process (".<name>.tmp-<pid>-<random>"), which is synced and renamed
// over the file. Temporary files that writers killed mid-write left behind are removed first.
// A new file gets mode 0666 less the umask; a replaced one keeps its mode.
class AtomicFileWriter
{
public:
    static bool write(const QString &path, const QByteArray &bytes);
    // Removes the temporary files of the named file whose writing process no longer runs.
    static void removeStaleTemporaries(const QString &path);
};

} // namespace platform
