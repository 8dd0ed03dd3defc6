/*
 * Decides whether the installed organiser can be sent delete requests, from two independent
 * sources: the presentation dictionary it supplies and the version read from its bundle. Both must
 * agree, and a gap in either one gives a plain no.
 */
#include "Others/KXMainAppDataManagerLumoraCategory.h"

#include "Share/Classes/KXBundleUtility.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXStringUtility.h"

#include <QFileInfo>

namespace exhibo {

bool KXMainAppDataManagerLumoraCategory::enableDeletePRInfo()
{
    const std::optional<QVariantMap> presentation = KXMainAppDataManager::presentationDic();
    if (!presentation)
        return false;
    const QVariant value = presentation->value(KXMainAppDeletePRInfoKey);
    // The type is checked before toBool() because QVariant would also turn a text such as "1" into
    // true; here a text never counts.
    const bool isTrue = (value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::LongLong) && value.toBool();
    if (!isTrue)
        return false;
    const QString version = appVersion();
    // An organiser that is not found gives an empty version and ends here, before the comparison.
    if (version.isEmpty() || !KXStringUtility::isVersionNumberString(version))
        return false;
    return KXStringUtility::compareVersion(version, QStringLiteral("1.1.0")) >= 0;
}

QString KXMainAppDataManagerLumoraCategory::appVersion()
{
    const QString path = KXMainAppDataManager::appPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    return KXBundleUtility::versionStringWithAppPath(path);
}

} // namespace exhibo
