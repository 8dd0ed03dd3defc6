/*
 * Reads the state keys of an element and tests a state against them; displays and function states
 * share this code, so both match alike.
 */
#include "Catalogue/KXAppStateKeys.h"

#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

#include <algorithm>

QStringList KXAppStateKeys::statesOfNode(const platform::XmlNode &node)
{
    QStringList states;
    if (!node)
        return states;
    for (const platform::XmlNode &key : node.nodesForXPath(QStringLiteral("key_set/key")))
        states.append(NodeValues::valueForXPath(key, QStringLiteral("./@state")));
    return states;
}

bool KXAppStateKeys::containsState(const QStringList &stateList, int state)
{
    // Keys are kept as text and compared as numbers; an empty list serves no state.
    return std::any_of(stateList.cbegin(), stateList.cend(),
                       [state](const QString &text) { return platform::readInt(text) == state; });
}
