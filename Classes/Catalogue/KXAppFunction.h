#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

#include <memory>

class KXAppDisplay;
class KXAppStateInfo;

// One function of an application in the application's computed state.
class KXAppFunction
{
public:
    // Null when no state_inf element of the function serves the state.
    static std::shared_ptr<KXAppFunction> initWithNode(const platform::XmlNode &node, int checkState);

    QString funcID() const { return m_funcID; }
    std::shared_ptr<KXAppStateInfo> stateInfo() const { return m_stateInfo; }
    std::shared_ptr<KXAppDisplay> display() const { return m_display; }

    // Both a state and a display serve the state.
    bool isAvailable() const { return m_stateInfo && m_display; }

private:
    QString m_funcID;
    std::shared_ptr<KXAppStateInfo> m_stateInfo;
    std::shared_ptr<KXAppDisplay> m_display;
};
