#pragma once

#include <QString>
#include <QStringList>

// A residence of the retail photo list with the IDs of its areas.
class KXRetailPhotoResidenceInfo
{
public:
    KXRetailPhotoResidenceInfo(const QString &residenceID, const QStringList &areaIDList);

    QString residenceID() const { return m_residenceID; }
    QStringList areaIDList() const { return m_areaIDList; }

private:
    QString m_residenceID;
    QStringList m_areaIDList;
};
