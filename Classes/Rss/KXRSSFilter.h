#pragma once

#include "Rss/KXRSSFilterCondition.h"

#include "Platform/XmlDocument.h"

// One "oblx:filter" of an item's target: the item is meant for the user when the printer or the
// scanner side, the region side and the system side all pass.
class KXRSSFilter
{
public:
    KXRSSFilter();
    explicit KXRSSFilter(const platform::XmlNode &node);

    // Against the user's settings as they are now.
    bool condition() const;

    // This system's name in "oblx:os".
    static QString operatingSystem() { return QStringLiteral("mac"); }

private:
    bool deviceSide(const QString &enabledKey, const QString &deviceKey, const QString &categoryKey) const;

    KXRSSFilterCondition m_deviceCondition;
    KXRSSFilterCondition m_excDeviceCondition;
    KXRSSFilterCondition m_areaCondition;
    KXRSSFilterCondition m_excAreaCondition;
    KXRSSFilterCondition m_categoryCondition;
    KXRSSFilterCondition m_excCategoryCondition;
    KXRSSFilterCondition m_regionCondition;
    KXRSSFilterCondition m_excRegionCondition;
    KXRSSFilterCondition m_osCondition;
};
