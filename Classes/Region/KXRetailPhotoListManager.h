#pragma once

#include "Region/KXRetailPhotoResidenceInfo.h"

#include <QList>
#include <QString>

// The retail photo list: in which regions the retail photo site is shown.
class KXRetailPhotoListManager
{
public:
    // Replaces the list by the residences of the file at the suite path (empty when it cannot be
    // read or parsed).
    void readResidenceInfoFromPath(const QString &path);

    // YES when a residence of exactly that ID lists the area or "DEFAULT".
    bool isDisplayWithResidenceID(const QString &residenceID, const QString &areaID) const;

    QList<KXRetailPhotoResidenceInfo> residenceList() const { return m_residenceList; }

private:
    QList<KXRetailPhotoResidenceInfo> m_residenceList;
};
