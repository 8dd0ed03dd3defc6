/*
 * Finds an application bundle on disk and answers for its executable, languages and translated
 * strings. The constructor checks the folder and loads Info.plist, on which the executable name
 * and the fallback language depend. The main bundle comes from the override path, or else from
 * where the running program lies. For a translation, localizedString() picks the first preferred
 * language and looks the key up in a table cached for the whole process.
 */
#include "Platform/Bundle.h"

#include "Platform/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>

#include <memory>

namespace platform {

namespace {

// Empty means no override, so setting an empty path returns mainBundle() to the running program's
// own bundle.
QString &mainBundleOverride()
{
    static QString path;
    return path;
}

QString ownExecutable()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return exe;
    return QCoreApplication::applicationFilePath();
}

// Parsed string tables, by file path: a table is read once per process.
QVariantMap stringTable(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, QVariantMap> cache;
    // Held through lookup, parsing and insertion, so two threads cannot parse the same table or
    // change the hash together. Whatever the first read gives is kept, even an empty table.
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(path);
    if (it == cache.cend())
        it = cache.insert(path, PropertyList::readDictionary(path));
    return it.value();
}

} // namespace

Bundle::Bundle(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // Without a Contents folder, m_path and m_info stay empty.
    if (!QFileInfo(clean + QStringLiteral("/Contents")).isDir())
        return;
    m_path = clean;
    m_info = PropertyList::readDictionary(contentsPath() + QStringLiteral("/Info.plist"));
}

const Bundle &Bundle::mainBundle()
{
    static std::unique_ptr<Bundle> bundle;
    static QString madeFor;
    const QString wanted = mainBundleOverride().isEmpty() ? bundlePathForExecutable(ownExecutable())
                                                          : mainBundleOverride();
    // A changed path replaces the object, so a reference from an earlier call must not be kept
    // across setMainBundlePath().
    if (!bundle || madeFor != wanted) {
        bundle = std::make_unique<Bundle>(wanted);
        madeFor = wanted;
    }
    return *bundle;
}

void Bundle::setMainBundlePath(const QString &path)
{
    mainBundleOverride() = path;
}

// Maps /opt/X.app/Contents/MacOS/tool to /opt/X.app; a program in any other layout gives an empty
// string.
QString Bundle::bundlePathForExecutable(const QString &executable)
{
    const QFileInfo info(executable);
    QDir dir = info.absoluteDir();
    if (dir.dirName() != QLatin1String("MacOS") || !dir.cdUp() || dir.dirName() != QLatin1String("Contents")
        || !dir.cdUp())
        return {};
    return dir.absolutePath();
}

QString Bundle::executablePath() const
{
    const QString name = m_info.value(QStringLiteral("CFBundleExecutable")).toString();
    // The name comes from Info.plist and must be a plain file name, so that joining it to the
    // MacOS folder cannot lead elsewhere.
    if (!isValid() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return {};
    const QString bundle = QFileInfo(m_path).canonicalFilePath();
    const QString path = contentsPath() + QStringLiteral("/MacOS/") + name;
    const QFileInfo info(path);
    if (!info.exists())
        return path; // nothing to load or launch yet; callers find it missing
    // A link may lead out of the bundle: the file itself must lie inside it.
    const QString resolved = info.canonicalFilePath();
    // Both sides have their links resolved. The added slash keeps /opt/X.app from matching a file
    // in /opt/X.app2.
    if (bundle.isEmpty() || !resolved.startsWith(bundle + QLatin1Char('/')))
        return {};
    return resolved;
}

QStringList Bundle::localizations() const
{
    QStringList languages;
    const QStringList folders = QDir(resourcePath()).entryList({QStringLiteral("*.lproj")}, QDir::Dirs);
    for (const QString &folder : folders)
        languages.append(folder.chopped(6));
    return languages;
}

QStringList Bundle::preferredLocalizations() const
{
    // Worked out once per bundle object; a later change of the system's languages does not reorder
    // it.
    if (m_preferredLocalizations)
        return *m_preferredLocalizations;
    const QStringList available = localizations();
    QStringList ordered;
    // Adds the folder's own spelling, which the path in localizedString() needs, and skips repeats
    // so that the earliest place counts.
    const auto take = [&](const QString &language) {
        for (const QString &candidate : available) {
            if (candidate.compare(language, Qt::CaseInsensitive) == 0 && !ordered.contains(candidate))
                ordered.append(candidate);
        }
    };
    for (const QString &ui : QLocale::system().uiLanguages()) {
        QString tag = ui;
        // "de-AT" is tried as "de_AT" and then as "de", before the user's next language.
        tag.replace(QLatin1Char('-'), QLatin1Char('_'));
        take(tag);
        take(tag.section(QLatin1Char('_'), 0, 0));
    }
    take(m_info.value(QStringLiteral("CFBundleDevelopmentRegion")).toString());
    take(QStringLiteral("en"));
    m_preferredLocalizations = ordered;
    return ordered;
}

QString Bundle::localizedString(const QString &key, const QString &value, const QString &table) const
{
    const QString tableName = table.isEmpty() ? QStringLiteral("Localizable") : table;
    const QStringList languages = preferredLocalizations();
    if (!languages.isEmpty()) {
        // Only the first language is consulted; a key missing there falls back to value, then to
        // the key itself.
        const QString path = resourcePath() + QLatin1Char('/') + languages.first() + QStringLiteral(".lproj/")
                           + tableName + QStringLiteral(".strings");
        const QVariant text = stringTable(path).value(key);
        if (text.typeId() == QMetaType::QString)
            return text.toString();
    }
    return value.isEmpty() ? key : value;
}

} // namespace platform
