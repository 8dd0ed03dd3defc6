#pragma once

#include <QString>

// The user's region (residence ID and area ID) in VantoMenu's user defaults.
class KXUserSettingManager
{
public:
    // The stored string, or a null string.
    static QString residenceID();
    static QString areaID();

    // Store the value (a null string removes it), synchronise, then clear the news data, also when
    // the value did not change.
    static void saveResidenceID(const QString &residenceID);
    static void saveAreaID(const QString &areaID);
};
