#pragma once

#include "Region/KXResidenceInfo.h"

#include <QList>
#include <QString>

// The residence list (the names of every residence and its areas), read from a file of the maker.
class KXResidenceInfoManager
{
public:
    // Replaces the list by the residences of the file at the suite path; a file that cannot be
    // read or parsed gives an empty list.
    void readResidenceInfoFromPath(const QString &path);

    QString format() const { return m_format; }
    QString version() const { return m_version; }
    QList<KXResidenceInfoPtr> residenceList() const { return m_residenceList; }

    KXResidenceInfoPtr residenceWithID(const QString &residenceID) const;
    // By the name in the interface language.
    KXResidenceInfoPtr residenceWithName(const QString &residenceName) const;
    // The first area with that ID in any residence, residences in order.
    KXResidenceAreaInfoPtr residenceAreaInfoWithAreaID(const QString &areaID) const;

    // The residence and area to show for stored IDs: found as they are; an area alone brings the
    // first residence that has it; neither brings the first residence and its "Others" area; a
    // residence alone brings its "Others" area. Either may come back null.
    void getDisplayResidenceInfo(KXResidenceInfoPtr *residenceInfo, KXResidenceAreaInfoPtr *areaInfo,
                                 const QString &residenceID, const QString &areaID) const;

private:
    QString m_format;
    QString m_version;
    QList<KXResidenceInfoPtr> m_residenceList;
};
