/*
 * Decides whether a feed item's target suits this user. The constructor fills nine value lists
 * from the filter's child elements, and condition tests them against the current defaults and
 * region settings. The lists are joined with and, but the printer and the scanner are tested apart
 * and one of them is enough.
 */
#include "Rss/KXRSSFilter.h"

#include "Define/KXDefine.h"
#include "Region/KXUserSettingManager.h"
#include "Rss/KXRSSFeedPath.h"

#include "Platform/UserDefaults.h"

namespace {

void addConditionWithNode(const platform::XmlNode &node, const QString &name, KXRSSFilterCondition *condition)
{
    // An element may occur several times, each adding a value; none leaves the list empty, which
    // passes any value but an empty one.
    for (const platform::XmlNode &value : node.nodesForXPath(KXRSSFeedPath::oblx(name)))
        condition->addCondition(value.stringValue());
}

} // namespace

KXRSSFilter::KXRSSFilter()
    : m_excDeviceCondition(true)
    , m_excAreaCondition(true)
    , m_excCategoryCondition(true)
    , m_excRegionCondition(true)
{
}

// Delegates first, so the exclusion flags are set before values are added.
KXRSSFilter::KXRSSFilter(const platform::XmlNode &node)
    : KXRSSFilter()
{
    addConditionWithNode(node, QStringLiteral("device"), &m_deviceCondition);
    addConditionWithNode(node, QStringLiteral("exc_device"), &m_excDeviceCondition);
    addConditionWithNode(node, QStringLiteral("area"), &m_areaCondition);
    addConditionWithNode(node, QStringLiteral("exc_area"), &m_excAreaCondition);
    addConditionWithNode(node, QStringLiteral("category"), &m_categoryCondition);
    addConditionWithNode(node, QStringLiteral("exc_category"), &m_excCategoryCondition);
    addConditionWithNode(node, QStringLiteral("region"), &m_regionCondition);
    addConditionWithNode(node, QStringLiteral("exc_region"), &m_excRegionCondition);
    addConditionWithNode(node, QStringLiteral("os"), &m_osCondition);
}

bool KXRSSFilter::deviceSide(const QString &enabledKey, const QString &deviceKey, const QString &categoryKey) const
{
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    if (!defaults.boolForKey(enabledKey))
        return false;
    // An enabled side still fails when no device or category is stored, even if the filter lists
    // neither.
    const QString device = defaults.stringForKey(deviceKey);
    const QString category = defaults.stringForKey(categoryKey);
    return m_deviceCondition.condition(device) && m_excDeviceCondition.condition(device)
        && m_categoryCondition.condition(category) && m_excCategoryCondition.condition(category);
}

bool KXRSSFilter::condition() const
{
    const bool printer = deviceSide(KXIsRssPrinterPrefKey, KXPrinterDeviceIDPrefKey, KXPrinterTypePrefKey);
    const bool scanner = deviceSide(KXIsRssScannerPrefKey, KXScannerDeviceIDPrefKey, KXScannerTypePrefKey);
    const QString area = KXUserSettingManager::areaID();
    const QString residence = KXUserSettingManager::residenceID();
    const bool region = m_areaCondition.condition(area) && m_excAreaCondition.condition(area)
        && m_regionCondition.condition(residence) && m_excRegionCondition.condition(residence);
    // A printer caught by exc_device doesn't rule the item out if the scanner side passes.
    return (printer || scanner) && region && m_osCondition.condition(operatingSystem());
}
