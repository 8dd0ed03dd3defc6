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

    // Privileged write with the caller's administrator rights: replaces the record by exactly "PATH"
    // and "RES" (defaults), then sets its mode (chmod 664) and owner (chown). Stops at the first
    // tool that does not run or exit 0; YES only when all three did.
    static bool writeFile(platform::Authorization *authorization, const QString &areaID);

    // The record's text for a privileged write: exactly "PATH" and "RES", each value escaped as
    // XML text so that no value can add or change a key.
    static QString recordText(const QString &areaID);
};
