#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A copy of the demo root with a private home and runtime folder, for running the real VantoMenu
// offscreen on it.
class ProgramRoot
{
public:
    ProgramRoot();

    bool isValid() const { return m_valid; }
    QString root() const { return m_dir.filePath(QStringLiteral("root")); }
    // A suite path ("/Library/...") under this root, or "~/..." under the private home.
    QString path(const QString &suitePath) const;

    // The build's survey plug-in where VantoMenu looks for it, and the counter file's folder.
    bool installSurveyPlugIn() const;
    // The socket VantoMenu listens on for events while it runs.
    QString eventSocket() const;

    // Starts VantoMenu with arguments; its stderr is kept in the process.
    void start(QProcess &program, const QStringList &arguments = {}) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
