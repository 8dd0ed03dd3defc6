/*
 * Redraws a control when its enabled state really changes, and passes its action to its target
 * through ActionTarget.
 */
#include "Platform/Control.h"

#include "Platform/ActionTarget.h"

namespace platform {

Control::Control(const QRectF &frame, QObject *parent)
    : ViewNode(frame, parent)
{
}

void Control::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setNeedsDisplay();
}

bool Control::sendAction()
{
    // The target is held weakly and reads as null once destroyed.
    if (!m_target || m_action.isEmpty())
        return false;
    return ActionTarget::send(m_target, m_action, this);
}

} // namespace platform
