/*
 * Holds one residence ID with its area IDs, both set at construction.
 */
#include "Region/KXKTPrnPlusListResidenceMdl.h"

KXKTPrnPlusListResidenceMdl::KXKTPrnPlusListResidenceMdl(const QString &residence, const QStringList &areas)
    : m_residence(residence)
    , m_areas(areas)
{
}
