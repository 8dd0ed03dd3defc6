#pragma once

#include <QString>

namespace platform {

// The user's temporary folder: a private folder (mode 0700, owned by the user) inside the
// system's temporary folder, so that files with fixed names in it cannot be planted or read by
// other users. A folder of that name that is not ours (another owner, a symbolic link) is never
// used; a fresh private folder of this process takes its place.
class TemporaryDirectory
{
public:
    // Absolute path without a trailing slash; empty when no private folder can be made.
    static QString path();
};

} // namespace platform
