/*
 * Points the environment of the whole process into a temporary folder while the object lives, then
 * puts it back; suite paths resolve through SystemRoot.
 */
#include "Tests/TestSupport/TestRoot.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestRoot::TestRoot()
{
    QDir().mkpath(root());
    QDir().mkpath(home());
    // An unset variable also reads as empty bytes, so the flag tells the destructor whether to
    // restore or unset.
    m_hadRoot = qEnvironmentVariableIsSet("VANTO_SYSTEM_ROOT");
    m_oldRoot = qgetenv("VANTO_SYSTEM_ROOT");
    m_oldHome = qgetenv("HOME");
    qputenv("VANTO_SYSTEM_ROOT", root().toUtf8());
    qputenv("HOME", home().toUtf8());
}

TestRoot::~TestRoot()
{
    if (m_hadRoot)
        qputenv("VANTO_SYSTEM_ROOT", m_oldRoot);
    else
        qunsetenv("VANTO_SYSTEM_ROOT");
    qputenv("HOME", m_oldHome);
}

QString TestRoot::path(const QString &suitePath) const
{
    return platform::SystemRoot::resolve(suitePath);
}

QString TestRoot::write(const QString &suitePath, const QByteArray &bytes) const
{
    const QString real = path(suitePath);
    QDir().mkpath(QFileInfo(real).absolutePath());
    QFile file(real);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return real;
}
