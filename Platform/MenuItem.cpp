/*
 * Ties menu entries to action targets, both for sending the chosen action and for deciding which
 * entries are enabled.
 */
#include "Platform/MenuItem.h"

#include "Platform/ActionTarget.h"

#include <QMenu>

namespace platform {

MenuItem::MenuItem(const QString &title, QObject *target, const QByteArray &action, int tag, QObject *parent)
    : QAction(title, parent)
    , m_target(target)
    , m_action(action)
    , m_tag(tag)
{
    // Target and action are read when the item is triggered, so later setter calls take effect.
    connect(this, &QAction::triggered, this, [this] { ActionTarget::send(m_target, m_action, this); });
}

void MenuItem::validateItems(QMenu *menu)
{
    if (!menu)
        return;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (auto *item = dynamic_cast<MenuItem *>(action))
            item->setEnabled(ActionTarget::validate(item->target(), item));
        // Submenus are entered from plain actions too, whose own enabled state is left alone.
        if (action->menu())
            validateItems(action->menu());
    }
}

} // namespace platform
