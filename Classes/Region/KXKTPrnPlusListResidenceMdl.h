#pragma once

#include <QString>
#include <QStringList>

// A residence of the photo-print service list with the IDs of its areas.
class KXKTPrnPlusListResidenceMdl
{
public:
    KXKTPrnPlusListResidenceMdl(const QString &residence, const QStringList &areas);

    QString residence() const { return m_residence; }
    QStringList areas() const { return m_areas; }

private:
    QString m_residence;
    QStringList m_areas;
};
