/*
 * Loads a skin image by joining its name to the main bundle's resource path; an empty name gives a
 * null image without touching the disk.
 */
#include "SystemUtilities/KXNSImageCategory.h"

#include "Platform/Bundle.h"

namespace KXNSImageCategory {

QImage skinImageNamed(const QString &name)
{
    if (name.isEmpty())
        return {};
    return QImage(platform::Bundle::mainBundle().resourcePath() + QLatin1Char('/') + name);
}

} // namespace KXNSImageCategory
