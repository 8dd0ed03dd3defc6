/*
 * Runs a CUPS scheduler of its own out of a temporary folder, so tests can add and remove queues
 * without touching the system's printers. start() writes the configuration and dummy backends,
 * launches cupsd, waits until its socket answers and only then points CUPS_SERVER and libcups at
 * it; stop() undoes this. Queues are made by running lpadmin against the same socket, with a small
 * generated PPD when a model is given. The functions that answer false on failure leave the reason
 * in m_error where they have one.
 */
#include "Tests/TestSupport/PrivateCups.h"

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

const QStringList kSbinFolders = {"/usr/sbin", "/usr/local/sbin", "/sbin"};

// The search path comes first, then the sbin folders, which an ordinary user's path often lacks.
// An empty answer means that the tool is in neither.
QString findTool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, kSbinFolders);
    return found;
}

// The first folder of the candidates that holds the entry, or an empty string.
QString firstFolderWith(const QStringList &folders, const QString &entry)
{
    for (const QString &folder : folders) {
        if (QFileInfo::exists(folder + '/' + entry))
            return folder;
    }
    return {};
}

// Empty permissions leave the file as it was created. A short write counts as a failure, and the
// file is closed before its permissions are set, so the text has been flushed by then.
bool writeText(const QString &path, const QByteArray &text, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return !permissions || file.setPermissions(permissions);
}

// Run as root, the scheduler drops to an unprivileged account for its children; otherwise it
// runs as the current user.
QPair<QByteArray, QByteArray> schedulerAccount()
{
    // User and group are looked up separately, so a system with an lp user but no lp group gives
    // "lp" and "nogroup".
    if (geteuid() == 0) {
        const QByteArray user = getpwnam("lp") ? "lp" : "nobody";
        const QByteArray group = getgrnam("lp") ? "lp" : "nogroup";
        return {user, group};
    }
    // An ID without an account entry, as can happen in a container, is written as its number.
    const passwd *user = getpwuid(geteuid());
    const group *group = getgrgid(getegid());
    return {user ? QByteArray(user->pw_name) : QByteArray::number(geteuid()),
            group ? QByteArray(group->gr_name) : QByteArray::number(getegid())};
}

// Lists no devices and swallows every job.
const QByteArray kBackend = "#!/bin/sh\n"
                            "[ $# -eq 0 ] && exit 0\n"
                            "[ $# -eq 5 ] && cat > /dev/null\n"
                            "exit 0\n";

} // namespace

// The X's are replaced to make the folder's name unique. The socket lies in this folder and a Unix
// socket path has room for only about a hundred characters, so a longer name here eats into that.
PrivateCups::PrivateCups()
    : m_dir(QDir::tempPath() + QStringLiteral("/cups-XXXXXX"))
{
}

// This runs before the members are destroyed, so the scheduler has been stopped and the
// environment restored while the process object and the folder still exist.
PrivateCups::~PrivateCups()
{
    stop();
}

// Both tools are needed: cupsd to serve and lpadmin to make queues. A system with only the client
// side of CUPS may lack the first.
bool PrivateCups::isAvailable()
{
    return !findTool("cupsd").isEmpty() && !findTool("lpadmin").isEmpty();
}

// Each of these gets a dummy backend at every start. A queue whose device URI has another scheme
// needs addBackend() first, as CUPS picks the backend by the scheme's name.
QStringList PrivateCups::backendSchemes()
{
    return {"usb", "morvarznetwork", "dqnp"};
}

QString PrivateCups::socketPath() const
{
    return path("cups.sock");
}

// Tells only that the process is alive, not that it takes requests yet; start() waits for that
// itself.
bool PrivateCups::isRunning() const
{
    return m_cupsd.state() == QProcess::Running;
}

bool PrivateCups::writeConfiguration()
{
    // mkpath() also succeeds for folders that exist, so a second start() reuses them along with
    // the queues stored there.
    for (const char *folder : {"conf", "conf/ppd", "bin/backend", "spool", "cache", "state", "tmp", "log"}) {
        if (!QDir().mkpath(path(folder)))
            return false;
    }
    // The scheduler's children run unprivileged and must reach the backends.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const QString &scheme : backendSchemes()) {
        if (!addBackend(scheme))
            return false;
    }
    // Helpers and filters of the installed CUPS, for jobs.
    const QString serverBin = firstFolderWith({"/usr/lib/cups", "/usr/libexec/cups", "/usr/local/lib/cups"}, "daemon");
    if (!serverBin.isEmpty()) {
        // Only daemon and filter are linked, while bin/backend stays a folder of its own. Linking
        // all of the installed folder would bring in the real backends and with them real devices.
        // After a restart the links are there already and link() just fails, which is not checked.
        QFile::link(serverBin + "/daemon", path("bin/daemon"));
        QFile::link(serverBin + "/filter", path("bin/filter"));
    }
    const QString dataDir = firstFolderWith({"/usr/share/cups", "/usr/local/share/cups"}, "mime");

    const QByteArray socket = socketPath().toUtf8();
    // Listening on the socket alone opens no TCP port, so this scheduler can run beside the
    // system's. No authentication and an open default policy let lpadmin work without asking for a
    // password.
    const QByteArray cupsd = "Listen " + socket + "\n"
                             "LogLevel warn\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const auto [user, group] = schedulerAccount();
    // Every path the scheduler writes to is moved into the temporary folder; one left out would
    // fall back to the system's place, which an ordinary user cannot write to.
    QByteArray files = "ServerRoot " + path("conf").toUtf8() + "\n"
                       "ServerBin " + path("bin").toUtf8() + "\n"
                       "RequestRoot " + path("spool").toUtf8() + "\n"
                       "CacheDir " + path("cache").toUtf8() + "\n"
                       "StateDir " + path("state").toUtf8() + "\n"
                       "TempDir " + path("tmp").toUtf8() + "\n"
                       "ErrorLog " + path("log/error_log").toUtf8() + "\n"
                       "AccessLog " + path("log/access_log").toUtf8() + "\n"
                       "PageLog " + path("log/page_log").toUtf8() + "\n"
                       "User " + user + "\n"
                       "Group " + group + "\n"
                       "SystemGroup " + (geteuid() == 0 ? QByteArray("root") : group) + "\n"
                       "FileDevice No\n";
    // Without a folder found, the line is left out and cupsd uses the one it was built with.
    if (!dataDir.isEmpty())
        files += "DataDir " + dataDir.toUtf8() + "\n";
    return writeText(path("conf/cupsd.conf"), cupsd) && writeText(path("conf/cups-files.conf"), files);
}

// Calling this while the scheduler runs changes nothing and answers true. CUPS_SERVER is changed
// only after the scheduler has answered, so a failed start leaves the caller's environment as it
// was.
bool PrivateCups::start()
{
    if (isRunning())
        return true;
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!isAvailable()) {
        m_error = QStringLiteral("cupsd or lpadmin is not installed");
        return false;
    }
    if (!writeConfiguration()) {
        m_error = QStringLiteral("cannot write the configuration in ") + m_dir.path();
        return false;
    }
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.setWorkingDirectory(m_dir.path());
    // With -f cupsd stays in the foreground. Otherwise it would fork into the background, and
    // m_cupsd would follow a process that ends at once and could not stop the real one.
    m_cupsd.start(findTool("cupsd"), {"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
    if (!m_cupsd.waitForStarted(5000) || !waitUntilAnswering()) {
        // The output and the last 2000 bytes of the log are collected before stop(), so the
        // message shows the state at the time of the failure.
        QFile log(path("log/error_log"));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(m_cupsd.readAll())
                  + QString::fromLocal8Bit(log.readAll().right(2000));
        stop();
        return false;
    }
    // Whether the variable was set is kept apart from its value, so that stop() can tell an empty
    // value, to be put back, from no variable, to be removed.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socketPath().toUtf8());
    // libcups keeps the server it read first; tell it about this one.
    cupsSetServer(socketPath().toUtf8().constData());
    // libcups keeps its server per thread, so cupsSetServer() covers the calling thread, and other
    // threads go by CUPS_SERVER when they first look it up. Call stop() on the same thread to take
    // the setting back.
    m_serverSet = true;
    return true;
}

// The socket file can appear before the scheduler serves it, so only a connection that succeeds
// counts. The 15 seconds are checked between attempts, and one attempt may add up to a second to
// them.
bool PrivateCups::waitUntilAnswering()
{
    const QByteArray socket = socketPath().toUtf8();
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_cupsd.state() == QProcess::Running) {
        if (QFileInfo::exists(socketPath())) {
            if (http_t *http = httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC,
                                            HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
                httpClose(http);
                return true;
            }
        }
        QThread::msleep(20);
    }
    return false;
}

// Does nothing if nothing was started. The scheduler gets 5 seconds to end by itself, which lets
// it finish its own children, and is killed after that.
void PrivateCups::stop()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }
    // Only a start() that got as far as setting the server is undone. The variable is put right
    // first; cupsSetServer(nullptr) then drops the override, so libcups looks up its server
    // afresh.
    if (m_serverSet) {
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_oldServer);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        m_serverSet = false;
    }
}

// The socket is passed in the child's own environment, so the call reaches this scheduler whatever
// CUPS_SERVER says in the test process. A tool that cannot be started, a timeout of 30 seconds, a
// crash and a nonzero exit code all count as failure, and the merged output puts lpadmin's own
// message into m_error.
bool PrivateCups::lpadmin(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", socketPath());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(findTool("lpadmin"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        m_error = QStringLiteral("lpadmin ") + arguments.join(' ') + QStringLiteral(": ")
                  + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

bool PrivateCups::addQueue(const QString &name, const QString &deviceURI, const QString &makeAndModel,
                           const QMap<QString, QString> &ppdKeywords)
{
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // it lpadmin would take it as a request for encryption.
    QStringList arguments = {"-p", name, "-E", "-v", deviceURI};
    if (makeAndModel.isEmpty()) {
        // Without a model the queue is raw: it has no PPD, and jobs go to the backend unfiltered.
        arguments << "-m" << "raw";
    } else {
        // The counter is raised for each PPD, so a queue never overwrites the file written for an
        // earlier one.
        const QString ppd = path(QStringLiteral("queue%1.ppd").arg(++m_ppdCount));
        if (!writeText(ppd, ppdText(makeAndModel, ppdKeywords))) {
            m_error = QStringLiteral("cannot write ") + ppd;
            return false;
        }
        arguments << "-P" << ppd;
    }
    return lpadmin(arguments);
}

// The scheme becomes a file name, so it may be neither empty nor contain a slash, which would lead
// to another folder. The script must be executable for others too, as the scheduler's children may
// run under another account. CUPS calls a backend without arguments to list devices and with five
// to print from standard input, which the script reads to the end so that the sender does not meet
// a closed pipe.
bool PrivateCups::addBackend(const QString &scheme)
{
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                            | QFileDevice::ExeOther;
    if (scheme.isEmpty() || scheme.contains(QLatin1Char('/')) || !QDir().mkpath(path("bin/backend"))
        || !writeText(path("bin/backend/" + scheme), kBackend, executable)) {
        m_error = QStringLiteral("cannot write the backend ") + scheme;
        return false;
    }
    return true;
}

// Fails with lpadmin's message in m_error if the scheduler knows no queue of that name.
bool PrivateCups::removeQueue(const QString &name)
{
    return lpadmin({"-x", name});
}

QByteArray PrivateCups::ppdText(const QString &makeAndModel, const QMap<QString, QString> &keywords)
{
    // Latin-1 matches the LanguageEncoding given below; a character outside it becomes a question
    // mark.
    const QByteArray model = makeAndModel.toLatin1();
    // The maker is the first word: "Acme Jet 5" gives "Acme". A model of one word is its own
    // maker.
    const QByteArray maker = model.left(model.indexOf(' ') < 0 ? model.size() : model.indexOf(' '));
    // A4 is 595 x 842 points here, and the imageable area leaves 595 - 577 = 18 at the sides and
    // 842 - 806 = 36 at top and bottom. The cupsFilter line with "-" lets raw data through without
    // a filter program.
    QByteArray text = "*PPD-Adobe: \"4.3\"\n"
                      "*FormatVersion: \"4.3\"\n"
                      "*FileVersion: \"1.0\"\n"
                      "*LanguageVersion: English\n"
                      "*LanguageEncoding: ISOLatin1\n"
                      "*PCFileName: \"VANTO.PPD\"\n"
                      "*Manufacturer: \"" + maker + "\"\n"
                      "*Product: \"(" + model + ")\"\n"
                      "*ModelName: \"" + model + "\"\n"
                      "*ShortNickName: \"" + model + "\"\n"
                      "*NickName: \"" + model + "\"\n"
                      "*PSVersion: \"(3010.000) 0\"\n"
                      "*LanguageLevel: \"3\"\n"
                      "*ColorDevice: True\n"
                      "*DefaultColorSpace: RGB\n"
                      "*FileSystem: False\n"
                      "*Throughput: \"1\"\n"
                      "*LandscapeOrientation: Plus90\n"
                      "*TTRasterizer: Type42\n"
                      "*cupsFilter: \"application/vnd.cups-raw 0 -\"\n"
                      "*OpenUI *PageSize: PickOne\n"
                      "*DefaultPageSize: A4\n"
                      "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                      "*CloseUI: *PageSize\n"
                      "*OpenUI *PageRegion: PickOne\n"
                      "*DefaultPageRegion: A4\n"
                      "*PageRegion A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                      "*CloseUI: *PageRegion\n"
                      "*DefaultImageableArea: A4\n"
                      "*ImageableArea A4: \"18 36 577 806\"\n"
                      "*DefaultPaperDimension: A4\n"
                      "*PaperDimension A4: \"595 842\"\n";
    // Added in key order, each as a quoted string: key "Foo" with value "bar" gives *Foo: "bar". A
    // value must not contain a double quote, which would end the string early.
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it)
        text += '*' + it.key().toLatin1() + ": \"" + it.value().toLatin1() + "\"\n";
    return text;
}
