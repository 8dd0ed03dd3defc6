#pragma once

#include "Region/KXResidenceAreaInfo.h"

#include <QList>
#include <QString>

#include <memory>

// A residence of the residence list with its areas in file order.
class KXResidenceInfo
{
public:
    KXResidenceInfo(const QString &residenceID, const QString &residenceName, const QString &residenceENName,
                    const QList<KXResidenceAreaInfoPtr> &areaList);

    QString residenceID() const { return m_residenceID; }
    // Name in the interface language, and for language "EN".
    QString residenceName() const { return m_residenceName; }
    QString residenceENName() const { return m_residenceENName; }
    QList<KXResidenceAreaInfoPtr> areaList() const { return m_areaList; }
    QString residenceDisplayName() const { return m_residenceName; }

    bool isAreaID(const QString &areaID) const;
    // The area with that ID; null for a null or empty ID.
    KXResidenceAreaInfoPtr residenceAreaInfoWithAreaID(const QString &areaID) const;

private:
    QString m_residenceID;
    QString m_residenceName;
    QString m_residenceENName;
    QList<KXResidenceAreaInfoPtr> m_areaList;
};

using KXResidenceInfoPtr = std::shared_ptr<const KXResidenceInfo>;
