/*
 * Tests one value against a list, with the answer reversed for exclusion.
 */
#include "Rss/KXRSSFilterCondition.h"

bool KXRSSFilterCondition::condition(const QString &value) const
{
    // Comes first, so an unset value fails exclusion lists too.
    if (value.isEmpty())
        return false;
    if (m_conditionStringList.isEmpty())
        return true;
    const bool listed = m_conditionStringList.contains(value, Qt::CaseInsensitive);
    return m_exclusion ? !listed : listed;
}
