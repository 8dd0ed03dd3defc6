/*
 * Builds the surroundings in which an update flow runs inside the test process and takes them down
 * again. SetUp points environment variables and the main bundle at temporary folders, starts the
 * loopback server, writes the preference files and only then creates the manager. Flows then run
 * in the event loop, where a timer answers their modal alerts, while the helpers read the outcome
 * back from files and counters. The root is a member, so its environment variables are already set
 * when SetUp begins.
 */
#include "UpdaterFixture.h"

#include "KXProgressBarCtrl.h"

#include "Tests/TestSupport/EventLoopWait.h"
#include "Tests/TestSupport/TestFiles.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <csignal>

void UpdaterFixture::SetUp()
{
    ASSERT_TRUE(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", (m_runtime.path() + "/run").toUtf8());
    QDir().mkpath(m_runtime.path() + "/run");
    // A runtime folder is expected to be open to its owner alone (0700).
    QFile::setPermissions(m_runtime.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TMPDIR", (m_runtime.path() + "/tmp").toUtf8());
    QDir().mkpath(m_runtime.path() + "/tmp");

    // The Updater's bundle: its own resources, so that its texts and base address are used.
    const QString bundle = m_runtime.path() + "/Updater.app";
    copyTree(QStringLiteral(VANTO_UPDATER_APP "/Contents/Resources"), bundle + "/Contents/Resources");
    QFile::copy(QStringLiteral(VANTO_UPDATER_APP "/Contents/Info.plist"), bundle + "/Contents/Info.plist");
    platform::Bundle::setMainBundlePath(bundle);

    m_server = std::make_unique<UpdateServer>();
    ASSERT_TRUE(m_server->isListening());
    m_server->setImage(organiserImage());
    qputenv("VANTO_REDIRECT_ORIGIN", m_server->origin().toUtf8());

    m_root.write("/Library/Preferences/Morva/Vanto Menu/Setting.plist",
                 platform::PropertyList::toXml(QVariantMap{{"RES", "JP"}, {"AREA", "JP_AREA"}}));
    m_root.write("/System/Library/CoreServices/SystemVersion.plist",
                 platform::PropertyList::toXml(QVariantMap{{"ProductVersion", "10.8.2"}}));
    m_root.write("~/Library/Preferences/ork.morva.RZ.VantoMenu.plist",
                 platform::PropertyList::toXml(QVariantMap{{"LanguageCode", "JA"}}));

    m_manager = std::make_unique<updater::KXUpdateManager>();
    m_manager->setQuitHandler([this] { ++m_quits; });
    // Asked at the time of the check, so a test may change m_freeBytes after SetUp.
    m_manager->setDiskFreeCapacityHandler([this] { return m_freeBytes; });

    // Parent of the timer and context of its connection, so deleting this one object ends the
    // watch.
    m_alertWatch = new QObject;
    auto *timer = new QTimer(m_alertWatch);
    QObject::connect(timer, &QTimer::timeout, m_alertWatch, [this] {
        auto *alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A modal alert runs its own event loop, in which this timer keeps firing. The property
        // marks an alert already taken, so a tick that arrives while m_whileAlert runs neither
        // counts nor clicks it again.
        if (!alert || alert->objectName() != QLatin1String("KXUpdateFailureAlert") || alert->property("answered").toBool())
            return;
        alert->setProperty("answered", true);
        ++m_alerts;
        if (m_whileAlert)
            m_whileAlert();
        ASSERT_EQ(alert->buttons().size(), 1);
        alert->buttons().first()->click();
    });
    timer->start(10);
}

void UpdaterFixture::TearDown()
{
    // The watch goes first, since its callback uses the fixture's members. The progress window is
    // closed while the manager still exists, and the short spin lets deferred work finish before
    // the server goes.
    delete m_alertWatch;
    if (updater::KXProgressBarCtrl *progress = updater::KXProgressBarCtrl::existingController())
        progress->closeWindow();
    m_manager.reset();
    spinFor(20);
    for (const QJsonObject &record : organiserRecords())
        ::kill(pid_t(record.value("pid").toInteger()), SIGTERM);
    m_server.reset();
    qunsetenv("VANTO_REDIRECT_ORIGIN");
    qunsetenv("TMPDIR");
    platform::Bundle::setMainBundlePath(QString());
}

// Empty when the image cannot be read.
QByteArray UpdaterFixture::organiserImage()
{
    QFile image(QStringLiteral(VANTO_FERNLY_IMAGE));
    return image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
}

QByteArray UpdaterFixture::archive(const QMap<QString, QByteArray> &files) const
{
    const QString folder = m_runtime.path() + "/archive";
    // Files of an earlier call would otherwise end up in this archive too.
    QDir(folder).removeRecursively();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = folder + "/" + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
    // With no files the loop makes no folder, and tar needs one to change into. The archive itself
    // is written beside the fixture's tmp folder, not in it, so temporaryFiles() does not list it.
    QDir().mkpath(folder);
    const QString tar = m_runtime.path() + "/archive.tar";
    QProcess::execute(QStringLiteral("tar"), {"-cf", tar, "-C", folder, "."});
    QFile result(tar);
    return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
}

QByteArray UpdaterFixture::setupInfo(const QString &vmenuCallPath)
{
    return platform::PropertyList::toXml(QVariantMap{{"pkgPath", QVariantMap{{"vmenuCallPath", vmenuCallPath}}}});
}

// The counter is not reset, so after a first quit this returns true at once.
bool UpdaterFixture::waitForQuit(int timeoutMs)
{
    return spinUntil([this] { return m_quits > 0; }, timeoutMs);
}

QVariantMap UpdaterFixture::updaterDefaults() const
{
    return platform::UserDefaults::persistentDomainForName(updater::KXUpdaterPreferenceDomain).value_or(QVariantMap());
}

// Replaces the whole file: keys not in values are gone, and an empty map clears the preferences.
void UpdaterFixture::writeUpdaterDefaults(const QVariantMap &values) const
{
    m_root.write("~/Library/Preferences/" + updater::KXUpdaterPreferenceDomain + ".plist", platform::PropertyList::toXml(values));
}

// Gives bare file names, hidden files included, from all levels of the folder.
QStringList UpdaterFixture::temporaryFiles() const
{
    QStringList files;
    QDirIterator it(m_runtime.path() + "/tmp", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QFileInfo(it.next()).fileName());
    return files;
}

// Reads one JSON object per line. No file means no launch so far, and the empty piece after the
// last line break is skipped.
QList<QJsonObject> UpdaterFixture::organiserRecords() const
{
    QList<QJsonObject> records;
    QFile file(m_root.path("~/Library/Caches/ork.morva.Fernly/launches.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            records.append(QJsonDocument::fromJson(line).object());
    }
    return records;
}

// Needs both the executable and its entry in the list of paths. A missing file or key gives an
// empty value, which does not match, so this can be polled while the installation is still
// running.
bool UpdaterFixture::organiserInstalled() const
{
    const QVariantMap list = platform::PropertyList::readDictionary(m_root.path("/Library/Application Support/Morva/Orbel Menu EX path.plist"));
    return QFileInfo(m_root.path("/Applications/Morva/Fernly.app/Contents/MacOS/Fernly")).isExecutable()
           && list.value("Applications").toMap().value("Fernly").toMap().value("AppPath") == "/Applications/Morva/Fernly.app";
}
