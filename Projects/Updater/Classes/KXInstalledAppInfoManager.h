#pragma once

#include <QString>

namespace updater {

// The installed-applications list, as far as the Updater reads it.
class KXInstalledAppInfoManager
{
public:
    KXInstalledAppInfoManager() = delete;

    // The resolved application path of the entry of that key; null when the list, its
    // "Applications" dictionary or the entry is missing.
    static QString appPathForKey(const QString &key);
};

} // namespace updater
