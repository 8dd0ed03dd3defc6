/*
 * Walks a menu tree depth first and replaces localisation keys with bundle texts in place.
 */
#include "OBLXV2/UI/KXMenuCategory.h"

#include "Platform/Bundle.h"

#include <QAction>
#include <QMenu>

namespace KXMenuCategory {

void localize(QMenu *menu)
{
    if (!menu)
        return;
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    const QList<QAction *> actions = menu->actions();
    for (QAction *item : actions) {
        const QString title = item->text();
        if (title.startsWith(QLatin1String("LOCAL")))
            item->setText(bundle.localizedString(title, QString()));
        // Submenus are entered whether or not their own title was a key.
        if (item->menu())
            localize(item->menu());
    }
}

} // namespace KXMenuCategory
