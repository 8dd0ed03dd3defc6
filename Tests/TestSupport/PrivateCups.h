#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private CUPS scheduler for one test: its own server root, spool and logs in a temporary folder,
// a server-bin folder with tiny backends of ours for the schemes the suite's printers use, and a
// local socket that CUPS_SERVER (and libcups in this process) point at while it runs.
//
//     if (!PrivateCups::isAvailable())
//         GTEST_SKIP() << "no cupsd on this machine";
//     PrivateCups cups;
//     ASSERT_TRUE(cups.start()) << qPrintable(cups.errorString());
//     ASSERT_TRUE(cups.addQueue("Morva_PX_105", "usb://Morva/PX-105?serial=A1", "Morva PX-105"));
class PrivateCups
{
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Whether cupsd and lpadmin exist here; a test is skipped only when they do not.
    static bool isAvailable();
    // The URI schemes with a backend in the private server-bin folder.
    static QStringList backendSchemes();

    // Starts the scheduler and waits until it answers; false with errorString() when it cannot.
    bool start();
    // Stops the scheduler and restores CUPS_SERVER; also done by the destructor.
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }
    QString socketPath() const;
    QString folder() const { return m_dir.path(); }

    // An enabled queue. With a make-and-model, the queue gets a small printer description of
    // that name carrying the extra main keywords ("APPrinterUtilityPath" -> value); without one
    // it is a raw queue.
    bool addQueue(const QString &name, const QString &deviceURI, const QString &makeAndModel = QString(),
                  const QMap<QString, QString> &ppdKeywords = {});
    bool removeQueue(const QString &name);
    // One more tiny backend, for a scheme the server should accept (schemes are case-sensitive).
    bool addBackend(const QString &scheme);
    // lpadmin with these arguments against this server (for what addQueue does not cover).
    bool lpadmin(const QStringList &arguments);

    // The text of a printer description for make-and-model with extra main keywords.
    static QByteArray ppdText(const QString &makeAndModel, const QMap<QString, QString> &keywords);

private:
    bool writeConfiguration();
    bool waitUntilAnswering();
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_error;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    bool m_serverSet = false;
    int m_ppdCount = 0;
};
