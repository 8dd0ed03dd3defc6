/*
 * Stores one residence ID with its area IDs as given.
 */
#include "Region/KXRZCOListResidenceMdl.h"

KXRZCOListResidenceMdl::KXRZCOListResidenceMdl(const QString &residence, const QStringList &areas)
    : m_residence(residence)
    , m_areas(areas)
{
}
