#pragma once

#include <QString>

// The system tools that the suite runs by their usual paths ("/usr/bin/defaults", "/bin/chmod",
// "/usr/sbin/chown"), mapped in one table onto this system: to a tool of the suite's own in the
// main bundle, or to where the system keeps its equivalent.
class KXSystemToolPaths
{
public:
    // The executable to run for the tool path; the path itself when the table does not name it,
    // an empty string when the table names it and none of its places holds an executable.
    static QString toolPath(const QString &suiteToolPath);
    // Folder of the suite's own tools: "Resources/Tools" of the main bundle.
    static QString bundledToolsPath();
    // Owner argument for installed records: "root:admin" where the group "admin" exists, else
    // "root:root".
    static QString resourceOwner();
};
