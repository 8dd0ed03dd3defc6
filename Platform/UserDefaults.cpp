#include "Platform/UserDefaults.h"

#include "Platform/IntegerReader.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QFile>

#include <sys/stat.h>

#include <memory>

namespace platform {

namespace {

QString &standardDomainName()
{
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
        return readInteger(text) != 0;
    }
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    default:
        return value.canConvert<qlonglong>() && value.toLongLong() != 0;
    }
}

} // namespace

UserDefaults::UserDefaults(const QString &domain)
    : m_domain(domain)
    , m_path(preferencesFilePath(domain))
{
    reloadIfChanged();
}

UserDefaults &UserDefaults::standardUserDefaults()
{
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
    if (!ok)
        return std::nullopt;
    return map;
}

// A rename over the file (how every writer here saves) changes the inode even within one tick.
UserDefaults::FileStamp UserDefaults::stampOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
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
    m_stamp = stamp;
    m_values = readFile();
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
    case QMetaType::Double:
        return qint64(value.toDouble());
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
        if (!m_values.contains(it.key()))
            keys.append(it.key());
    }
    return keys;
}

void UserDefaults::setObject(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    reloadIfChanged();
    m_values.insert(key, value);
    m_pending.insert(key, value);
    m_pendingRemoval.remove(key);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    reloadIfChanged();
    m_values.remove(key);
    m_pending.remove(key);
    m_pendingRemoval.insert(key);
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_registered.insert(it.key(), it.value());
}

bool UserDefaults::synchronize()
{
    if (m_pending.isEmpty() && m_pendingRemoval.isEmpty()) {
        reloadIfChanged();
        return true;
    }
    // Start from what the file holds now: another program may have written other keys.
    const QVariantMap stored = readFile();
    QVariantMap merged = stored;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        merged.insert(it.key(), it.value());
    for (const QString &key : std::as_const(m_pendingRemoval))
        merged.remove(key);
    // Setting a value a key already holds changes nothing on disk. Compared as serialised, since
    // QVariant's equality takes a BOOL and an integer of one value as equal.
    const bool unchanged = QFile::exists(m_path) && PropertyList::toXml(merged) == PropertyList::toXml(stored);
    if (!unchanged && !PropertyList::writeFile(m_path, merged))
        return false;
    m_pending.clear();
    m_pendingRemoval.clear();
    m_values = merged;
    m_stamp = stampOf(m_path);
    return true;
}

} // namespace platform
