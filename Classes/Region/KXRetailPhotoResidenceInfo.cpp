/*
 * Carries a residence ID and its area IDs as given.
 */
#include "Region/KXRetailPhotoResidenceInfo.h"

KXRetailPhotoResidenceInfo::KXRetailPhotoResidenceInfo(const QString &residenceID, const QStringList &areaIDList)
    : m_residenceID(residenceID)
    , m_areaIDList(areaIDList)
{
}
