#pragma once

#include <QByteArray>

class QObject;

namespace platform {

class MenuItem;

// The receiver of controls' and menu items' actions. An action is a name ("launch"); the target
// carries it out with the sender, as its table of actions says.
class ActionTarget
{
public:
    virtual ~ActionTarget() = default;

    // Carries out an action; false for a name the target does not know.
    virtual bool performAction(const QByteArray &action, QObject *sender) = 0;
    // Whether a menu item that sends to this target is enabled now.
    virtual bool validateMenuItem(MenuItem *item);

    // Sends an action to a target object; false when the object is no ActionTarget or the action
    // is missing or unknown to it.
    static bool send(QObject *target, const QByteArray &action, QObject *sender);
    // A menu item whose target is no ActionTarget is enabled.
    static bool validate(QObject *target, MenuItem *item);
};

} // namespace platform
