#pragma once

#include <QString>

class QMenu;

class KXStringUtility
{
public:
    // -1, 0 or 1, comparing the dot-separated parts numerically; missing parts count as 0.
    static int compareVersion(const QString &version, const QString &otherVersion);
    // Reads "<4 chars><ref>-<5 chars><entry><1 char>"; pieces that are missing read as 0.
    static void analyzeAppRefString(const QString &refString, int *ref, int *entry);
    // Replaces "LOCAL..." and "FNC_..." titles by their localised texts, submenus included.
    static void localize(QMenu *menu);
    // Non-empty dot-separated runs of decimal digits.
    static bool isVersionNumberString(const QString &text);
};
