/*
 * Picks the parts of a function that fit one computed state: the first matching state element and
 * the first matching display.
 */
#include "Catalogue/KXAppFunction.h"

#include "Catalogue/KXAppDisplay.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

std::shared_ptr<KXAppFunction> KXAppFunction::initWithNode(const platform::XmlNode &node, int checkState)
{
    if (!node)
        return nullptr;
    auto function = std::make_shared<KXAppFunction>();
    function->m_funcID = NodeValues::valueForXPath(node, QStringLiteral("./@id"));
    for (const platform::XmlNode &element : node.nodesForXPath(QStringLiteral("state_inf_set/state_inf"))) {
        auto state = KXAppStateInfo::initWithNode(element);
        // A state element rejected for its icon comes back null, so a later one serving the same
        // state can take its place.
        if (state && state->isContainState(checkState)) {
            function->m_stateInfo = state;
            break;
        }
    }
    if (!function->m_stateInfo)
        return nullptr;
    // A missing display does not stop the build; the function is returned, but isAvailable() is
    // then false.
    for (const platform::XmlNode &element : node.nodesForXPath(QStringLiteral("display_set/display"))) {
        auto display = KXAppDisplay::initWithNode(element);
        if (display->isContainState(checkState)) {
            function->m_display = display;
            break;
        }
    }
    return function;
}
