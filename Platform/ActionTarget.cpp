/*
 * Delivers actions and menu validation to plain QObject pointers through a dynamic_cast to
 * ActionTarget, so a null target or another class makes send answer false and validate answer
 * true.
 */
#include "Platform/ActionTarget.h"

#include <QObject>

namespace platform {

bool ActionTarget::validateMenuItem(MenuItem *)
{
    return true;
}

bool ActionTarget::send(QObject *target, const QByteArray &action, QObject *sender)
{
    auto *receiver = dynamic_cast<ActionTarget *>(target);
    if (!receiver || action.isEmpty())
        return false;
    return receiver->performAction(action, sender);
}

bool ActionTarget::validate(QObject *target, MenuItem *item)
{
    auto *receiver = dynamic_cast<ActionTarget *>(target);
    return receiver ? receiver->validateMenuItem(item) : true;
}

} // namespace platform
