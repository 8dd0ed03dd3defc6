/*
 * Keeps an area ID and its login types as handed in.
 */
#include "Region/KXLoginListAreaInfo.h"

KXLoginListAreaInfo::KXLoginListAreaInfo(const QString &areaID, const QList<KXLoginListTypeInfo> &loginTypeList)
    : m_areaID(areaID)
    , m_loginTypeList(loginTypeList)
{
}
