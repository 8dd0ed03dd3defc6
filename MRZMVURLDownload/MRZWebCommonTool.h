#pragma once

#include <QString>

class QObject;

namespace platform {
class Error;
}

class MRZWebCommonTool
{
public:
    // Removes the file or folder at path (a link itself, never what it points to). False, with
    // nothing removed, for a null path, an unreadable system version or a system older than
    // 10.5. The handler is not used.
    static bool removeFileItemAtPath(const QString &path, platform::Error *error, QObject *handler);
};
