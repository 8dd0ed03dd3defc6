/*
 * Reads the label, tooltip and details of a display together with the states they serve. The
 * states come from the element itself, the texts from the child that KXCatalogueLanguage picks.
 */
#include "Catalogue/KXAppDisplay.h"

#include "Catalogue/KXAppDetail.h"
#include "Catalogue/KXAppStateKeys.h"
#include "Catalogue/KXCatalogueLanguage.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

std::shared_ptr<KXAppDisplay> KXAppDisplay::initWithNode(const platform::XmlNode &node)
{
    auto display = std::make_shared<KXAppDisplay>();
    display->m_stateList = KXAppStateKeys::statesOfNode(node);
    const platform::XmlNode strings = KXCatalogueLanguage::stringNode(node);
    // Without a string node the states are kept, so the display can still be chosen, with null
    // texts and no details.
    if (!strings)
        return display;
    display->m_label = NodeValues::valueForXPath(strings, QStringLiteral("label"));
    display->m_toolTip = NodeValues::valueForXPath(strings, QStringLiteral("tooltip"));
    for (const platform::XmlNode &detail : strings.nodesForXPath(QStringLiteral("detail_set/detail")))
        display->m_detailList.append(KXAppDetail::initWithNode(detail));
    return display;
}

bool KXAppDisplay::isContainState(int state) const
{
    return KXAppStateKeys::containsState(m_stateList, state);
}
