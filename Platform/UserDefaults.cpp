/*
 * Keeps one preference domain in memory as a view of its file, with unsaved changes recorded
 * apart. Reads first compare the file's stamp with the last one seen and, when it differs, load
 * the file again and lay the unsaved changes over it; keys still missing fall back to the
 * registered defaults. Saving takes a lock, merges the changes into what the file holds at that
 * moment and drops them once the write has succeeded. The typed getters build on objectForKey()
 * and differ in how they convert what it returns.
 */
#include "Platform/UserDefaults.h"

#include "Platform/FileLock.h"
#include "Platform/IntegerReader.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <memory>

namespace platform {

namespace {

QString &standardDomainName()
{
    // Created on first use, so code running during static initialisation can call this too. The
    // name is empty until setStandardDomain() is called.
    static QString name;
    return name;
}

bool variantToBool(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        // Other text counts as true when readInteger() finds a number other than zero in it.
        return readInteger(text) != 0;
    }
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    default:
        return value.canConvert<qlonglong>() && value.toLongLong() != 0;
    }
}

// Moves a preference file that cannot be read out of the way, so that the next write does not
// destroy its bytes: "<name>.plist.unreadable", or with a number when that is taken.
bool keepUnreadable(const QString &path)
{
    const QString kept = path + QStringLiteral(".unreadable");
    // Tries ".unreadable", then ".unreadable.1" up to ".unreadable.99", and gives up when they are
    // all taken.
    for (int i = 0; i < 100; ++i) {
        const QString name = i == 0 ? kept : kept + QLatin1Char('.') + QString::number(i);
        const QByteArray target = QFile::encodeName(name);
        // link() never replaces an existing file; the original name is then free for the new file.
        if (::link(QFile::encodeName(path).constData(), target.constData()) == 0)
            return ::unlink(QFile::encodeName(path).constData()) == 0;
        // Just a taken name is worth another try. After any other error the file stays where it
        // is, and synchronize() then fails instead of overwriting it.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

UserDefaults::UserDefaults(const QString &domain)
    : m_domain(domain)
    , m_path(preferencesFilePath(domain))
{
    // For a missing file the stamp equals the initial one, so nothing is read and m_values stays
    // empty.
    reloadIfChanged();
}

UserDefaults &UserDefaults::standardUserDefaults()
{
    // Replacing the instance ends the life of references handed out earlier, and its registered
    // defaults and unsaved changes go with it. Callers should ask again after the domain has
    // changed.
    static std::unique_ptr<UserDefaults> instance;
    // Made again when the domain or the file it resolves to (HOME, system root) changed.
    if (!instance || instance->domain() != standardDomainName()
        || instance->m_path != preferencesFilePath(standardDomainName()))
        instance = std::make_unique<UserDefaults>(standardDomainName());
    return *instance;
}

void UserDefaults::setStandardDomain(const QString &domain)
{
    standardDomainName() = domain;
}

QString UserDefaults::preferencesFilePath(const QString &domain)
{
    return SystemRoot::resolve(QStringLiteral("~/Library/Preferences/") + domain + QStringLiteral(".plist"));
}

std::optional<QVariantMap> UserDefaults::persistentDomainForName(const QString &domain)
{
    bool ok = false;
    QVariantMap map = PropertyList::readDictionary(preferencesFilePath(domain), &ok);
    // A failed read gives nullopt, which a caller can tell from a dictionary without keys.
    if (!ok)
        return std::nullopt;
    return map;
}

// A rename over the file (how every writer here saves) changes the inode even within one tick.
UserDefaults::FileStamp UserDefaults::stampOf(const QString &path)
{
    struct stat st;
    // When stat fails the result is the default stamp (-1, -1, 0). It differs from that of a file
    // seen before, so a deletion also causes a reload.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return {qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, qint64(st.st_size), quint64(st.st_ino)};
}

QVariantMap UserDefaults::readFile() const
{
    return PropertyList::readDictionary(m_path);
}

void UserDefaults::reloadIfChanged() const
{
    const FileStamp stamp = stampOf(m_path);
    if (stamp == m_stamp)
        return;
    // The stamp is taken before the file is read. A write that falls between the two then shows as
    // a new stamp on the next call; the other order could miss it.
    m_stamp = stamp;
    m_values = readFile();
    // Unsaved changes win over what was just read. A key is in m_pending or in m_pendingRemoval
    // but not in both, so the order of the two loops does not matter.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m_values.insert(it.key(), it.value());
    for (const QString &key : m_pendingRemoval)
        m_values.remove(key);
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    reloadIfChanged();
    const auto it = m_values.constFind(key);
    if (it != m_values.cend())
        return it.value();
    // A removed key shows its registered default again. With no default the result is an invalid
    // QVariant.
    return m_registered.value(key);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return {};
    }
}

bool UserDefaults::boolForKey(const QString &key) const
{
    return variantToBool(objectForKey(key));
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return readInteger(value.toString());
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // Values above the signed range are held at 9223372036854775807 instead of wrapping to a
        // negative number.
        return value.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                 : value.toLongLong();
    case QMetaType::Double: {
        // Saturating, as the text reader does.
        const double number = value.toDouble();
        if (std::isnan(number))
            return 0;
        // As a double this constant rounds up to 2^63, the first value that no longer fits. The
        // comparison must therefore include equality, since converting 2^63 to qint64 is
        // undefined.
        if (number >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (number <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(number);
    }
    default:
        return 0;
    }
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return 0.0;
    }
}

QVariantList UserDefaults::arrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    // The stored type must match exactly; a string is not turned into a list.
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QStringList UserDefaults::allKeys() const
{
    reloadIfChanged();
    QStringList keys = m_values.keys();
    for (auto it = m_registered.cbegin(); it != m_registered.cend(); ++it) {
        // Without this test a key that is both stored and registered would be listed twice.
        if (!m_values.contains(it.key()))
            keys.append(it.key());
    }
    return keys;
}

void UserDefaults::setObject(const QString &key, const QVariant &value)
{
    // An invalid value stands for "no value" and is recorded as a removal.
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    reloadIfChanged();
    m_values.insert(key, value);
    // The value goes into m_values for reads and into m_pending for the next save. Taking the key
    // out of m_pendingRemoval keeps an earlier removal from undoing it.
    m_pending.insert(key, value);
    m_pendingRemoval.remove(key);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    reloadIfChanged();
    m_values.remove(key);
    m_pending.remove(key);
    // Recorded even when the key is not held now, because another program may write it to the file
    // before the next save.
    m_pendingRemoval.insert(key);
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_registered.insert(it.key(), it.value());
}

bool UserDefaults::synchronize()
{
    // With nothing to save this is a plain refresh, without lock or write.
    if (m_pending.isEmpty() && m_pendingRemoval.isEmpty()) {
        reloadIfChanged();
        return true;
    }
    // Programs saving one domain take turns, so that each re-reads what the other wrote.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The lock is a file of its own because saving replaces the plist by a rename; a lock on the
    // plist would stay with the old inode.
    const FileLock lock(m_path + QStringLiteral(".lock"));
    if (!lock.isLocked())
        return false;
    // Start from what the file holds now: another program may have written other keys. A file
    // that holds something unreadable is kept aside rather than overwritten.
    bool readable = false;
    const QVariantMap stored = PropertyList::readDictionary(m_path, &readable);
    const QFileInfo file(m_path);
    const bool exists = file.exists() || file.isSymLink();
    // An empty file has no bytes worth keeping and is simply replaced.
    if (exists && !readable && file.size() > 0 && !keepUnreadable(m_path))
        return false;
    QVariantMap merged = stored;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        merged.insert(it.key(), it.value());
    for (const QString &key : std::as_const(m_pendingRemoval))
        merged.remove(key);
    // Setting a value a key already holds changes nothing on disk. Compared as serialised, since
    // QVariant's equality takes a BOOL and an integer of one value as equal.
    const bool unchanged = readable && PropertyList::toXml(merged) == PropertyList::toXml(stored);
    if (!unchanged && !PropertyList::writeFile(m_path, merged))
        return false;
    // Reached after a successful save or when there was nothing to write. The failing returns
    // above leave both sets as they are, so a later call tries again.
    m_pending.clear();
    m_pendingRemoval.clear();
    m_values = merged;
    // Taking the stamp of the file just written keeps the next read from treating this save as a
    // change from outside.
    m_stamp = stampOf(m_path);
    return true;
}

} // namespace platform
