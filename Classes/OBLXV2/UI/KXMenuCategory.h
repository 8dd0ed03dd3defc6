#pragma once

class QMenu;

namespace KXMenuCategory {

// Replaces every title that begins with "LOCAL" by the main bundle's text for it, in the menu and
// all its submenus; other titles stay.
void localize(QMenu *menu);

} // namespace KXMenuCategory
