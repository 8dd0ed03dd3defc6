/*
 * Maps the suite's paths to real ones: "~" leads to the home folder without the system root, other
 * absolute paths get the root in front, and relative paths come back unchanged.
 */
#include "Platform/SystemRoot.h"

#include <QDir>

namespace platform {

QString SystemRoot::root()
{
    QString value = qEnvironmentVariable("VANTO_SYSTEM_ROOT");
    if (value.isEmpty())
        value = QStringLiteral(VANTO_DEFAULT_SYSTEM_ROOT);
    while (value.size() > 1 && value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

QString SystemRoot::resolve(const QString &path)
{
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    if (!path.startsWith(QLatin1Char('/')))
        return path;
    const QString base = root();
    // Prefixing would turn "/Library" into "//Library".
    if (base == QLatin1String("/"))
        return path;
    return base + path;
}

} // namespace platform
