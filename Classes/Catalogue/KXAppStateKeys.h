#pragma once

#include "Platform/XmlDocument.h"

#include <QStringList>

// The "key_set/key" states of a state_inf or display element.
class KXAppStateKeys
{
public:
    // The "./@state" texts, in file order.
    static QStringList statesOfNode(const platform::XmlNode &node);
    // Whether one of the texts, read as an integer, equals state.
    static bool containsState(const QStringList &stateList, int state);
};
