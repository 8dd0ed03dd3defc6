#pragma once

#include "Catalogue/KXDeviceInfo.h"
#include "LaunchManager/KXLaunchManager.h"
#include "LaunchManager/KXLaunchManagerServices.h"

#include "Platform/EventDescriptor.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Launch-manager services that answer from the test's settings and log every action, one line
// each ("launch <path> <option>", "url <address>", "alert <key>", "mark <kind> <app> <func>", ...).
class FakeLaunchServices : public KXLaunchManagerServices
{
public:
    std::optional<LaunchFunction> launchFunction(const QString &appID, const QString &) override;
    QList<std::shared_ptr<KXDeviceInfo>> devicesOfFunction(const QString &, const QString &) override { return devices; }
    void updateLocalData() override { log << "rebuild"; }
    std::optional<QVariantMap> userRegModelInfo(const QString &deviceID) override;
    bool isAvailableModelType(const QString &modelType, qint32 *loginType) override;

    std::shared_ptr<KXDeviceInfo> chooseDevice(const QList<std::shared_ptr<KXDeviceInfo>> &choices) override;
    bool confirmSendInfo(int mode) override;
    void showMessageAlert(const QString &key) override { log << "alert " + key; }
    void showLaunchAlert() override { log << "launchAlert"; }
    bool askUseCachedInkRegion() override;

    void launchApplication(const QString &path, const QString &option) override;
    void openApplication(const QString &path) override { log << "open " + path; }
    void openURL(const QUrl &url) override { log << "url " + QString::fromUtf8(url.toEncoded()); }
    void openPrinterUtility(const QString &path, const platform::EventDescriptor &request) override;
    void launchUserRegister(const QString &path) override { log << "userReg " + path; }
    void markButton(int kind, const QString &appID, const QString &funcID) override;

    void updateNetworkService() override { log << "networkService"; }
    void showNewsWindow() override { log << "news"; }
    void showEcoMonitorWindow() override { log << "eco"; }
    bool loginKuB(const QString &deviceID, const QString &type) override;
    bool showKuBTopPage(const QString &deviceID, const QString &type) override;
    bool isMainAppInstalled() override { return mainAppInstalled; }
    QString mainAppPath() override { return mainAppPathValue; }
    QString fxpTopLaunchOption() override { return fxpOption; }
    bool launchMainApp() override;
    void installMainApp() override { log << "install"; }
    void launchLumora() override { log << "lumora"; }
    QString inkRegionFromDevice(const QString &queue) override;

    // Answers.
    QMap<QString, LaunchFunction> functions; // by application ID
    QList<std::shared_ptr<KXDeviceInfo>> devices;
    int chooseIndex = 0;                     // -1 cancels the choice
    bool consent = true;
    QString inkRegion;                       // null: the printer cannot be read
    bool useCachedInkRegion = true;
    QMap<QString, qint32> loginTypes;        // admitted model types
    bool serviceAnswer = true;               // login, top page and organiser launch
    QMap<QString, QString> userRegPaths;     // by device ID
    bool mainAppInstalled = true;
    QString mainAppPathValue = QStringLiteral("/Applications/Fernly.app");
    QString fxpOption = QStringLiteral("FXP_TOP");

    // The printer utility and applications are really started (through the base class).
    bool startPrograms = false;

    QStringList log;
    QList<platform::EventDescriptor> requests;
};

// A private root and home, VantoMenu's defaults, a main bundle with the redirect bases, and fake
// services (installed as the shared ones while the test runs).
class LaunchFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A device of the catalogue: ID, display name, category type and device-type bits.
    static std::shared_ptr<KXDeviceInfo> device(const QString &deviceID, int deviceType, const QString &type = "MFP");
    // An executable file under the root; answers its real path.
    QString executable(const QString &suitePath);
    void setDefault(const QString &key, const QVariant &value);
    QString bundlePath() const { return m_bundle.filePath("VantoMenu.app"); }

    TestRoot m_root;
    QTemporaryDir m_bundle;
    FakeLaunchServices m_services;
    KXLaunchManager m_manager{&m_services};
};
