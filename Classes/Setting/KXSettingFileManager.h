#pragma once

#include <QString>

// The product's shared settings file (Setting.plist), written by the installer. Every question
// reads the file anew.
class KXSettingFileManager
{
public:
    // "INSTALLVERSION", "RES" and "AREA", or a null string when the file or key is missing.
    static QString installVersion();
    static QString residenceID();
    static QString areaID();
    // YES when "sendAgreeInfo" holds the integer 1.
    static bool sendInfoAgree();
    // The boolean "SelectRegion", NO when missing.
    static bool selectRegion();

    // Creates "/Library/Preferences/Morva" and then the settings folder where missing, without
    // intermediate folders; the result of the last creation attempted (YES when none was needed).
    static bool makeSettingDirectory();
    // Store "RES" or "AREA" (nothing for a null string) and clear the news data when the stored
    // value was missing or differed. NO when the folder or the file could not be written.
    static bool saveResidenceID(const QString &residenceID);
    static bool saveAreaID(const QString &areaID);
};
