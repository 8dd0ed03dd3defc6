#pragma once

#include <QAction>
#include <QByteArray>
#include <QPointer>

class QMenu;

namespace platform {

// A menu entry that sends its action to its target (an ActionTarget) when chosen, with a tag and
// a represented object, as the suite's menus expect.
class MenuItem : public QAction
{
public:
    MenuItem(const QString &title, QObject *target, const QByteArray &action, int tag = 0, QObject *parent = nullptr);

    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    QByteArray action() const { return m_action; }
    void setAction(const QByteArray &action) { m_action = action; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QObject *representedObject() const { return m_representedObject; }
    void setRepresentedObject(QObject *object) { m_representedObject = object; }

    // Enables each item of a menu (and its submenus) by its target's answer, before the menu shows.
    static void validateItems(QMenu *menu);

private:
    QPointer<QObject> m_target;
    QByteArray m_action;
    int m_tag = 0;
    QPointer<QObject> m_representedObject;
};

} // namespace platform
