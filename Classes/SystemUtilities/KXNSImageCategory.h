#pragma once

#include <QImage>
#include <QString>

namespace KXNSImageCategory {

// A skin image ("LARGEMENU_HELP_N.png") read from the main bundle's resource folder on every call;
// a null image when the file is missing or unreadable.
QImage skinImageNamed(const QString &name);

} // namespace KXNSImageCategory
