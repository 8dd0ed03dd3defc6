#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A private Avahi daemon for the tests of one process (libdbus keeps the first system bus address
// it reads, so a process talks to one daemon): its own system bus (dbus-daemon on a socket in a temporary
// folder, which DBUS_SYSTEM_BUS_ADDRESS points at while it runs) and a daemon limited to the
// loopback interface. As root the daemon runs in a mount namespace of its own with a private /run,
// so that it never meets the machine's daemon's files; where none of this can start, start() fails
// and the test is skipped.
class PrivateAvahi
{
public:
    PrivateAvahi();
    ~PrivateAvahi();
    PrivateAvahi(const PrivateAvahi &) = delete;
    PrivateAvahi &operator=(const PrivateAvahi &) = delete;

    static bool isAvailable();

    bool start();
    void stop();
    QString errorString() const { return m_error; }

    // Publishes a service until unpublishAll() or stop(); txt entries as "key=value".
    bool publish(const QString &name, const QString &type, quint16 port, const QStringList &txt);
    void unpublishAll();

private:
    bool startBus();
    bool startDaemon();
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_daemon;
    std::vector<std::unique_ptr<QProcess>> m_publishers;
    QString m_error;
    QByteArray m_oldAddress;
    bool m_hadAddress = false;
    bool m_addressSet = false;
};
