/*
 * Runs a private D-Bus system bus and an Avahi daemon on it, so that service discovery can be
 * tested without the machine's own daemons. start() brings up the bus, points
 * DBUS_SYSTEM_BUS_ADDRESS at it and then starts the daemon, which inherits that address. Each
 * published service is an avahi-publish process kept in m_publishers, because the service lasts
 * only as long as its process. stop() takes everything down in reverse order and restores the
 * environment. Failures return false and leave their reason in m_error.
 */
#include "Tests/Devices/PrivateAvahi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

QString findTool(const QString &name)
{
    // The system folders are searched second, since daemons often live in sbin folders that an
    // ordinary user's PATH lacks. An empty result means the tool is not installed.
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    return found;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A failed write returns -1 and a short one a smaller count; either makes the result false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

void finish(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks the process to end and waits up to 5 seconds before killing it, so a process that
    // ignores the request cannot hold up the tests.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// Reads the process's output until it holds the text, the process ends or the time is up.
bool waitForOutput(QProcess &process, const QByteArray &text, int ms, QByteArray *output)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // Waits in slices of 100 ms so that the deadline and the process state are looked at
        // regularly. The output is collected, so a text split over two reads is still found, and
        // it is searched before the state is checked, so the last words of a process that has
        // ended still count.
        process.waitForReadyRead(100);
        *output += process.readAll();
        if (output->contains(text))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

} // namespace

PrivateAvahi::PrivateAvahi()
    : m_dir(QDir::tempPath() + QStringLiteral("/avahi-XXXXXX"))
{
}

PrivateAvahi::~PrivateAvahi()
{
    // Does nothing more if stop() was already called.
    stop();
}

bool PrivateAvahi::isAvailable()
{
    return !findTool("dbus-daemon").isEmpty() && !findTool("avahi-daemon").isEmpty()
           && !findTool("avahi-publish").isEmpty();
}

bool PrivateAvahi::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!isAvailable()) {
        m_error = QStringLiteral("dbus-daemon, avahi-daemon or avahi-publish is not installed");
        return false;
    }
    // The bus has to come first, as the daemon connects to it on start-up. If either fails, stop()
    // also undoes the half that worked, including the changed bus address.
    if (!startBus() || !startDaemon()) {
        stop();
        return false;
    }
    return true;
}

bool PrivateAvahi::startBus()
{
    const QByteArray socket = path("bus").toUtf8();
    // The bus listens only on a socket in the temporary folder. Its open policy lets the daemon
    // own its name and lets clients call it without the policy files installed for the machine's
    // bus.
    const QByteArray config = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>system</type>\n"
                              "  <listen>unix:path=" + socket + "</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow user=\"*\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "    <allow send_destination=\"*\"/>\n"
                              "    <allow receive_sender=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n";
    if (!writeText(path("bus.conf"), config)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    m_bus.setProcessChannelMode(QProcess::MergedChannels);
    // With --nofork the bus stays the direct child of m_bus, so finish() can end it.
    m_bus.start(findTool("dbus-daemon"), {"--config-file=" + path("bus.conf"), "--nofork", "--nopidfile"});
    // The socket file is the sign that the bus is ready; it is looked for every 20 ms for up to 10
    // seconds.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_bus.state() != QProcess::NotRunning && !QFileInfo::exists(path("bus")))
        QThread::msleep(20);
    if (!QFileInfo::exists(path("bus"))) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(m_bus.readAll());
        return false;
    }
    // Whether the variable was set is kept apart from its value, so that stop() can tell an unset
    // variable from an empty one.
    m_hadAddress = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    m_oldAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    // Has to happen before startDaemon() and publish(): a child process takes over the environment
    // as it is when it starts.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + socket);
    m_addressSet = true;
    return true;
}

bool PrivateAvahi::startDaemon()
{
    // Loopback and IPv4 only, so nothing is announced outside the machine. The rate limit allows
    // 1000 packets per 1000000 microseconds, that is per second. The daemon's own host and
    // workstation records are switched off.
    const QByteArray config = "[server]\n"
                              "allow-interfaces=lo\n"
                              "use-ipv4=yes\n"
                              "use-ipv6=no\n"
                              "enable-dbus=yes\n"
                              "ratelimit-interval-usec=1000000\n"
                              "ratelimit-burst=1000\n"
                              "[wide-area]\n"
                              "enable-wide-area=no\n"
                              "[publish]\n"
                              "publish-hinfo=no\n"
                              "publish-workstation=no\n";
    if (!writeText(path("avahi-daemon.conf"), config)) {
        m_error = QStringLiteral("cannot write the daemon configuration");
        return false;
    }
    const QStringList daemon = {findTool("avahi-daemon"), "-f", path("avahi-daemon.conf"), "--no-drop-root",
                                "--no-chroot", "--no-rlimits", "--no-proc-title"};
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    const QString unshare = findTool("unshare");
    // Mounting needs root. unshare -m makes the mount visible to this process alone. The last "sh"
    // is the script's $0, so "$@" is exactly the daemon's command line, and exec replaces the
    // shell, so that terminate() reaches the daemon itself.
    if (geteuid() == 0 && !unshare.isEmpty()) {
        // The daemon keeps its pid file in /run/avahi-daemon: give it a /run of its own.
        m_daemon.start(unshare, QStringList{"-m", "sh", "-c", "mount -t tmpfs tmpfs /run && exec \"$@\"", "sh"} + daemon);
    } else {
        m_daemon.start(daemon.first(), daemon.mid(1));
    }
    QByteArray output;
    // The text the daemon prints when it is ready. If it does not come within 15 seconds, the
    // output so far becomes part of the error.
    if (!waitForOutput(m_daemon, "Server startup complete", 15000, &output)) {
        m_error = QStringLiteral("avahi-daemon did not start: ") + QString::fromLocal8Bit(output);
        return false;
    }
    return true;
}

bool PrivateAvahi::publish(const QString &name, const QString &type, quint16 port, const QStringList &txt)
{
    auto publisher = std::make_unique<QProcess>();
    publisher->setProcessChannelMode(QProcess::MergedChannels);
    // publish("A", "_scanner._tcp", 9500, {"mdl=X"}) runs avahi-publish -s A _scanner._tcp 9500
    // mdl=X.
    publisher->start(findTool("avahi-publish"), QStringList{"-s", name, type, QString::number(port)} + txt);
    QByteArray output;
    if (!waitForOutput(*publisher, "Established under name", 15000, &output)) {
        m_error = QStringLiteral("avahi-publish failed: ") + QString::fromLocal8Bit(output);
        // Ended here because it never gets into m_publishers, where unpublishAll() would find it.
        finish(*publisher);
        return false;
    }
    m_publishers.push_back(std::move(publisher));
    return true;
}

void PrivateAvahi::unpublishAll()
{
    // Each process is waited for before the list is cleared, since destroying a QProcess that
    // still runs would kill it.
    for (const auto &publisher : m_publishers)
        finish(*publisher);
    m_publishers.clear();
}

void PrivateAvahi::stop()
{
    // Clients go before the daemon and the daemon before the bus, so each can still sign off with
    // the one it depends on.
    unpublishAll();
    finish(m_daemon);
    finish(m_bus);
    if (m_addressSet) {
        if (m_hadAddress)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_oldAddress);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        // Makes a second stop() leave the variable alone, so it cannot overwrite an address set in
        // the meantime.
        m_addressSet = false;
    }
}
