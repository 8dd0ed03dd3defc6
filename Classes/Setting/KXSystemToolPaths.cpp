/*
 * Maps fixed tool paths onto executables present on this system. toolPath() walks a static table:
 * an entry with a bundled name is looked up only in the main bundle, the others try their system
 * places in order, and a path outside the table comes back without a check.
 */
#include "Setting/KXSystemToolPaths.h"

#include "Define/KXDefine.h"

#include "Platform/Bundle.h"

#include <QFileInfo>
#include <QStringList>

#include <grp.h>

namespace {

struct ToolEntry
{
    const char *suitePath;
    const char *bundledName; // a tool of the suite's own, or null
    QStringList systemPaths; // the system's equivalents, in the order tried
};

const QList<ToolEntry> &toolTable()
{
    static const QList<ToolEntry> table = {
        {"/usr/bin/defaults", "defaults", {}},
        {"/bin/chmod", nullptr, {QStringLiteral("/bin/chmod"), QStringLiteral("/usr/bin/chmod")}},
        {"/usr/sbin/chown", nullptr,
         {QStringLiteral("/usr/sbin/chown"), QStringLiteral("/bin/chown"), QStringLiteral("/usr/bin/chown")}},
    };
    return table;
}

bool isExecutableFile(const QString &path)
{
    // QFileInfo follows symbolic links, so a link to an executable counts; isFile() keeps out
    // folders, whose execute bit only means that they can be entered.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString KXSystemToolPaths::toolPath(const QString &suiteToolPath)
{
    for (const ToolEntry &entry : toolTable()) {
        if (suiteToolPath != QLatin1String(entry.suitePath))
            continue;
        if (entry.bundledName) {
            const QString bundled = bundledToolsPath() + QLatin1Char('/') + QLatin1String(entry.bundledName);
            // There is no fallback to the system: without the bundled "defaults" the answer is
            // empty even when "/usr/bin/defaults" exists.
            return isExecutableFile(bundled) ? bundled : QString();
        }
        for (const QString &candidate : entry.systemPaths) {
            if (isExecutableFile(candidate))
                return candidate;
        }
        return {};
    }
    return suiteToolPath;
}

QString KXSystemToolPaths::bundledToolsPath()
{
    return platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/Tools");
}

QString KXSystemToolPaths::resourceOwner()
{
    // getgrnam() answers null for an unknown group and for a failed lookup, and both end at
    // "root:root".
    return ::getgrnam("admin") ? KXResourceOwner : QStringLiteral("root:root");
}
