#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private system root and home folder for one test: VANTO_SYSTEM_ROOT and HOME point into a
// temporary folder while the object lives.
class TestRoot
{
public:
    TestRoot();
    ~TestRoot();

    QString root() const { return m_dir.path() + QStringLiteral("/root"); }
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }
    // Absolute path of a file under the root ("/Library/...") or the home folder ("~/...").
    QString path(const QString &suitePath) const;
    // Writes bytes at a suite path, making folders as needed; answers the real path.
    QString write(const QString &suitePath, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldRoot;
    QByteArray m_oldHome;
    bool m_hadRoot = false;
};
