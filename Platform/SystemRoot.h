#pragma once

#include <QString>

namespace platform {

// The one place where the suite's absolute paths meet the file system. Paths keep the spelling the
// suite uses ("/Library/...", "~/Library/..."); they are resolved against the system root
// (VANTO_SYSTEM_ROOT, else the root fixed at configure time) and "~" against $HOME.
class SystemRoot
{
public:
    static QString root();
    static QString resolve(const QString &path);
};

} // namespace platform
