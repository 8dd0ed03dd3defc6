/*
 * Keeps an area's ID and its two names exactly as passed in.
 */
#include "Region/KXResidenceAreaInfo.h"

KXResidenceAreaInfo::KXResidenceAreaInfo(const QString &areaID, const QString &areaName, const QString &areaENName)
    : m_areaID(areaID)
    , m_areaName(areaName)
    , m_areaENName(areaENName)
{
}
