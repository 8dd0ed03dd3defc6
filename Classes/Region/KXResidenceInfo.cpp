/*
 * Holds one residence and finds its areas by exact ID, the first match winning; a found area is
 * shared by pointer with the caller.
 */
#include "Region/KXResidenceInfo.h"

KXResidenceInfo::KXResidenceInfo(const QString &residenceID, const QString &residenceName,
                                 const QString &residenceENName, const QList<KXResidenceAreaInfoPtr> &areaList)
    : m_residenceID(residenceID)
    , m_residenceName(residenceName)
    , m_residenceENName(residenceENName)
    , m_areaList(areaList)
{
}

bool KXResidenceInfo::isAreaID(const QString &areaID) const
{
    return residenceAreaInfoWithAreaID(areaID) != nullptr;
}

KXResidenceAreaInfoPtr KXResidenceInfo::residenceAreaInfoWithAreaID(const QString &areaID) const
{
    if (areaID.isEmpty())
        return nullptr;
    // Entries are dereferenced without a test, so the list must hold no null pointers.
    for (const KXResidenceAreaInfoPtr &area : m_areaList) {
        if (area->areaID() == areaID)
            return area;
    }
    return nullptr;
}
