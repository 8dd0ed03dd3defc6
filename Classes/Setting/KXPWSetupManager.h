#pragma once

#include <QString>
#include <QVariant>

// What the maker's setup tool recorded: its set-up record and its consent file. Every question
// reads the file anew; a missing file or key answers a null string, an invalid value or NO.
class KXPWSetupManager
{
public:
    // "Model": the device that was set up.
    static QString deviceID();
    // "Time" as stored.
    static QVariant installTime();
    static QString areaID();
    // "RES", but "asia" whenever "AREA" is "JP" (a record without "RES" still answers null).
    static QString residenceID();
    // "userReg" as stored.
    static QVariant userReg();
    // YES when "sendInfoAgree" of the consent file holds the integer 1.
    static bool sendInfoAgree();
};
