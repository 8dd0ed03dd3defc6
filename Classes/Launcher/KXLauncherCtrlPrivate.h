#pragma once

// Helpers shared by the launcher controller's source files; not for other callers.

#include "Launcher/KXLauncherCtrl.h"
#include "Platform/Animator.h"
#include "Platform/ViewNode.h"

#include <QPointer>
#include <QRectF>

#include <utility>

namespace KXLauncherCtrlPrivate {

inline KXLauncherCtrl *s_sharedController = nullptr;

// Where shortcuts find their functions and how the removal question is asked (replaceable).
KXLauncherCtrl::FunctionLookup &functionLookup();
KXLauncherCtrl::AlertRunner &removeAlertRunner();

// NSPointInRect for y-up rectangles: the minimum edges belong to the rectangle, the maximum ones do not.
inline bool pointInRect(const QPointF &p, const QRectF &r)
{
    return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() && p.y() < r.top() + r.height();
}

inline qreal pulledIn(qreal value, qreal origin, qreal length)
{
    if (value < origin)
        return origin + 50;
    if (value > origin + length)
        return origin + length - 50;
    return value;
}

inline QRectF atOrigin(const QRectF &rect)
{
    return QRectF(QPointF(0, 0), rect.size());
}

inline const char *const kToggleImagePrefix[] = {"", "SMALLMENU_RIGHT", "SMALLMENU_LEFT", "SMALLMENU_BOTTOM", "SMALLMENU_TOP"};

inline platform::ViewNode *makeView(platform::ViewNode *parent, const QRectF &frame = QRectF())
{
    auto *view = new platform::ViewNode(frame);
    parent->addSubview(view);
    return view;
}

// Clears the field and deletes the animation once its end handler has returned.
inline void releaseAnimation(QPointer<platform::Animator> &field)
{
    if (platform::Animator *animation = std::exchange(field, nullptr))
        animation->deleteLater();
}

} // namespace KXLauncherCtrlPrivate
