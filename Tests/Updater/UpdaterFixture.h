#pragma once

#include "KXUpdateManager.h"
#include "KXUpdaterDefine.h"

#include "Outside/UpdateServer/UpdateServer.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

// A system root and home with what the Updater reads (VantoMenu's preferences, Setting.plist,
// SystemVersion.plist), the Updater's bundle as the main bundle, a private runtime and temporary
// folder, and the loopback update server holding the organiser's disk image, which the redirect
// address is pointed at. The manager under test quits into a counter; failure alerts are answered
// with their button and counted.
class UpdaterFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    updater::KXUpdateManager &manager() { return *m_manager; }
    UpdateServer &server() { return *m_server; }
    const TestRoot &root() const { return m_root; }

    static QByteArray organiserImage();
    // A tar archive of the files (relative path -> bytes).
    QByteArray archive(const QMap<QString, QByteArray> &files) const;
    static QByteArray setupInfo(const QString &vmenuCallPath);

    int quits() const { return m_quits; }
    int alerts() const { return m_alerts; }
    // Whether the flow ended (quit) within the time.
    bool waitForQuit(int timeoutMs = 20000);

    QVariantMap updaterDefaults() const;
    void writeUpdaterDefaults(const QVariantMap &values) const;
    // Files the update framework left in the temporary folder.
    QStringList temporaryFiles() const;
    // The organiser stand-in's recorded launches.
    QList<QJsonObject> organiserRecords() const;
    bool organiserInstalled() const;

    // Runs while each failure alert is up, before its button is pressed.
    std::function<void()> m_whileAlert;
    quint64 m_freeBytes = 100'000'000'000ull;

private:
    TestRoot m_root;
    QTemporaryDir m_runtime;
    std::unique_ptr<UpdateServer> m_server;
    std::unique_ptr<updater::KXUpdateManager> m_manager;
    QObject *m_alertWatch = nullptr;
    int m_quits = 0;
    int m_alerts = 0;
};
