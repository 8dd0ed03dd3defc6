#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Typed reads of values taken from property-list dictionaries.
namespace KXPlistValues {

// The string under key, or a null string when it is missing or not a string.
QString stringForKey(const QVariantMap &dictionary, const QString &key);
// YES only for an integer equal to 1.
bool isIntegerOne(const QVariant &value);
// A boolean as it is; a number is YES when not 0; anything else NO.
bool boolValue(const QVariant &value);

} // namespace KXPlistValues
