#pragma once

#include <QString>

namespace platform {

// The per-user folder of the suite's sockets: "$XDG_RUNTIME_DIR/morva", or "~/.morva-runtime"
// without a usable XDG_RUNTIME_DIR. Every folder on the way that this code makes has mode 0700, and a
// folder is only used when it is a real folder of this user that no one else can enter.
class RuntimeFolder
{
public:
    // The folder (with a sub-folder when given), made as needed; empty when it cannot be made safe.
    static QString path(const QString &subfolder = QString());
    // The socket of a name in the folder; empty when the name is not a plain file name
    // (letters, digits, '.', '_', '-', not starting with '.'), the folder is unusable or the path
    // is too long for a socket address.
    static QString socketPath(const QString &name, const QString &subfolder = QString());
    static bool isPlainName(const QString &name);
    // Whether the peer of a connected local socket runs as this user.
    static bool isSameUserPeer(qintptr socketDescriptor);
};

} // namespace platform
