#pragma once

#include "Region/KXLoginListAreaInfo.h"

#include <QList>
#include <QString>

// A residence of the login list with its areas in file order.
class KXLoginListResidenceInfo
{
public:
    KXLoginListResidenceInfo(const QString &residenceID, const QList<KXLoginListAreaInfo> &areaList);

    QString residenceID() const { return m_residenceID; }
    QList<KXLoginListAreaInfo> areaList() const { return m_areaList; }

private:
    QString m_residenceID;
    QList<KXLoginListAreaInfo> m_areaList;
};
