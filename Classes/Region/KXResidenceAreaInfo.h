#pragma once

#include <QString>

#include <memory>

// An area of a residence in the residence list.
class KXResidenceAreaInfo
{
public:
    KXResidenceAreaInfo(const QString &areaID, const QString &areaName, const QString &areaENName);

    QString areaID() const { return m_areaID; }
    // Name in the interface language, and for language "EN".
    QString areaName() const { return m_areaName; }
    QString areaENName() const { return m_areaENName; }
    QString residenceAreaDisplayName() const { return m_areaName; }

private:
    QString m_areaID;
    QString m_areaName;
    QString m_areaENName;
};

using KXResidenceAreaInfoPtr = std::shared_ptr<const KXResidenceAreaInfo>;
