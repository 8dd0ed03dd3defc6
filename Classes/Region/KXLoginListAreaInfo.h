#pragma once

#include "Region/KXLoginListTypeInfo.h"

#include <QList>
#include <QString>

// An area of the login list with its model types in file order.
class KXLoginListAreaInfo
{
public:
    KXLoginListAreaInfo(const QString &areaID, const QList<KXLoginListTypeInfo> &loginTypeList);

    QString areaID() const { return m_areaID; }
    QList<KXLoginListTypeInfo> loginTypeList() const { return m_loginTypeList; }

private:
    QString m_areaID;
    QList<KXLoginListTypeInfo> m_loginTypeList;
};
