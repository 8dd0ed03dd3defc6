/*
 * Holds a residence ID together with the areas parsed for it, unchanged.
 */
#include "Region/KXLoginListResidenceInfo.h"

KXLoginListResidenceInfo::KXLoginListResidenceInfo(const QString &residenceID,
                                                   const QList<KXLoginListAreaInfo> &areaList)
    : m_residenceID(residenceID)
    , m_areaList(areaList)
{
}
