#pragma once

#include "Platform/ViewNode.h"

#include <QByteArray>
#include <QPointer>

namespace platform {

// A node that sends an action to a target (an ActionTarget): the base of buttons.
class Control : public ViewNode
{
public:
    explicit Control(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    QByteArray action() const { return m_action; }
    void setAction(const QByteArray &action) { m_action = action; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Sends the action to the target with this control as sender; false without both.
    bool sendAction();

private:
    QPointer<QObject> m_target;
    QByteArray m_action;
    bool m_enabled = true;
    int m_tag = 0;
};

} // namespace platform
