#pragma once

#include <QString>

class KXBundleUtility
{
public:
    // CFBundleShortVersionString when it is a version number (cut to three parts), else
    // CFBundleVersion; a null string when there is no bundle or neither key.
    static QString versionStringWithAppPath(const QString &appPath);
};
