/*
 * Pairs a model type with its login type number, unchanged.
 */
#include "Region/KXLoginListTypeInfo.h"

KXLoginListTypeInfo::KXLoginListTypeInfo(const QString &category, qint32 type)
    : m_category(category)
    , m_type(type)
{
}
