/*
 * Builds a throw-away system root inside one temporary folder and launches the real program
 * against it. The constructor copies the demo root and adds a private home and runtime folder; the
 * path helpers map names into these, and start() hands them to the child through its environment.
 * A failed set-up is only recorded, so isValid() has to be checked before anything else.
 */
#include "Tests/Desktop/ProgramRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

ProgramRoot::ProgramRoot()
{
    // The chain stops at the first step that fails. cp has to create root() itself: were the
    // folder already there, the copy would land one level deeper, inside it.
    m_valid = m_dir.isValid()
              && QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(VANTO_DEMO_ROOT), root()}) == 0
              && QDir().mkpath(m_dir.filePath(QStringLiteral("home"))) && QDir().mkpath(m_dir.filePath(QStringLiteral("run")))
              && QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ProgramRoot::path(const QString &suitePath) const
{
    // mid(1) drops the tilde and keeps the slash: "~/a" becomes home + "/a", while "/Library/a" is
    // appended to root().
    if (suitePath.startsWith(QLatin1String("~/")))
        return m_dir.filePath(QStringLiteral("home")) + suitePath.mid(1);
    return root() + suitePath;
}

bool ProgramRoot::installSurveyPlugIn() const
{
    const QString plugIn = path(QStringLiteral("/Library/Application Support/Morva/Ostrel/Plugins/VADOVUZO.bundle"));
    return QDir().mkpath(QFileInfo(plugIn).absolutePath())
           && QFile::link(QFileInfo(QStringLiteral(SURVEY_PLUGIN_BUNDLE)).canonicalFilePath(), plugIn)
           && QDir().mkpath(path(QStringLiteral("/Library/Caches/Morva/Vanto Menu")));
}

QString ProgramRoot::eventSocket() const
{
    // Has to stay under the folder that start() passes as XDG_RUNTIME_DIR.
    return m_dir.filePath(QStringLiteral("run/morva/events/ork.morva.RZ.VantoMenu"));
}

void ProgramRoot::start(QProcess &program, const QStringList &arguments) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTO_SYSTEM_ROOT"), root());
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No scanner back-ends: a listing still running when a test ends the program cannot race the
    // libraries' own clean-up at exit.
    QDir().mkpath(m_dir.filePath(QStringLiteral("sane")));
    env.insert(QStringLiteral("SANE_CONFIG_DIR"), m_dir.filePath(QStringLiteral("sane")));
    // The program ends with exit(); what Qt's plug-ins keep until then is no leak of ours.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VANTO_MENU_EXECUTABLE), arguments);
}
