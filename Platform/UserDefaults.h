#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// Preferences of one domain, kept in "~/Library/Preferences/<domain>.plist".
// Values set here are seen at once by this instance and reach the file on synchronize(), which
// holds "<domain>.plist.lock" while it re-reads the file, lays this instance's changes over it and
// writes it, so that other programs' keys are kept, not clobbered. A file that cannot be read is
// kept as "<domain>.plist.unreadable" before a new one is written. A save that fails answers false
// and keeps the changes pending.
// Registered defaults live in memory only and answer for keys the domain does not hold.
class UserDefaults
{
public:
    explicit UserDefaults(const QString &domain);

    // The defaults of the running program's domain (set once by the program at start).
    static UserDefaults &standardUserDefaults();
    static void setStandardDomain(const QString &domain);
    static QString preferencesFilePath(const QString &domain);
    // The domain's stored dictionary; empty when the file is missing or holds no dictionary.
    static std::optional<QVariantMap> persistentDomainForName(const QString &domain);

    QString domain() const { return m_domain; }

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    // Keys held by the domain or registered.
    QStringList allKeys() const;

    void setObject(const QString &key, const QVariant &value);
    void setBool(const QString &key, bool value) { setObject(key, value); }
    void setInteger(const QString &key, qint64 value) { setObject(key, qlonglong(value)); }
    void setDouble(const QString &key, double value) { setObject(key, value); }
    void removeObjectForKey(const QString &key);

    void registerDefaults(const QVariantMap &defaults);
    bool synchronize();

private:
    void reloadIfChanged() const;
    QVariantMap readFile() const;

    QString m_domain;
    QString m_path;
    QVariantMap m_registered;
    mutable QVariantMap m_values;
    QVariantMap m_pending;        // set since the last synchronize
    QSet<QString> m_pendingRemoval;
    struct FileStamp
    {
        qint64 mtimeNs = -1;
        qint64 size = -1;
        quint64 inode = 0;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &path);
    mutable FileStamp m_stamp;
};

} // namespace platform
