#pragma once

#include <QString>

namespace exhibo {

// What Lumora asks of the installed organiser beyond KXMainAppDataManager.
class KXMainAppDataManagerLumoraCategory
{
public:
    KXMainAppDataManagerLumoraCategory() = delete;

    // The organiser carries out "DeletePR": "DeletePRInfo" true in its "Presentation" and its
    // version 1.1.0 or later.
    static bool enableDeletePRInfo();
    // The organiser's version when its path is known and exists; null otherwise.
    static QString appVersion();
};

} // namespace exhibo
