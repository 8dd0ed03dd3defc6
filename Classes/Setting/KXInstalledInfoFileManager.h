#pragma once

#include <QString>

namespace platform {
class Authorization;
}

// The shared installation record of the maker's printer software. VantoMenu stores the area ID
// under "RES" and the residence list's path under "PATH".
class KXInstalledInfoFileManager
{
public:
    // "RES", or a null string when the record or the key is missing.
    static QString residenceID();
    // Plain writes, keeping the record's other keys: "RES" (then "PATH"), and "PATH" alone.
    static bool saveResidenceID(const QString &areaID);
    static bool savePath();

    // Privileged write with the caller's administrator rights: one run of the root helper
    // (platform::Authorization::regionRecordHelper()), which replaces the record by exactly "PATH"
    // and "RES" with mode 664 and owner root:admin. NO when the rights are missing, the helper is
    // refused or cannot run, or it did not exit 0 (an ID that is not one, an unsafe folder).
    static bool writeFile(platform::Authorization *authorization, const QString &areaID);
};
