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
    // The name shortened to what the file system of folder allows in one name (255 bytes when it
    // does not say), cut at a character boundary with its extension kept.
    static QString fittingFileName(const QString &folder, const QString &name);
    static QString shortenedFileName(const QString &name, qsizetype maximumBytes);
};
