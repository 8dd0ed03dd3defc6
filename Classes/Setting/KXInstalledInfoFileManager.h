#pragma once

#include <QString>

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

    // The record's text for a privileged write: exactly "PATH" and "RES", each value escaped as
    // XML text so that no value can add or change a key.
    static QString recordText(const QString &areaID);
};
