/*
 * Reads property-list values by their stored type, so the text "1" does not pass as a number and a
 * number does not pass as text.
 */
#include "Setting/KXPlistValues.h"

namespace KXPlistValues {

QString stringForKey(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool isIntegerOne(const QVariant &value)
{
    // Bool is not among the cases, so a stored true is refused; the 1 has to be an integer.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong() == 1;
    case QMetaType::ULongLong:
        return value.toULongLong() == 1;
    default:
        return false;
    }
}

bool boolValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // An unsigned value above the signed range turns negative here but stays non-zero, so the
        // answer holds.
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    default:
        return false;
    }
}

} // namespace KXPlistValues
