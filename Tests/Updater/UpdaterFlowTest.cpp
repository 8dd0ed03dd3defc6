/*
 * Runs the Updater's flow from start to quit against the loopback server and checks what it leaves
 * behind: preferences, mounts, temporary files, alerts and the installed organiser. Most tests
 * drive the delegator or a manager inside this process, where quitting only raises a counter; the
 * last two start the real program. Starts and downloads go on in the event loop, so the tests spin
 * it until a counter or a file changes. The proxy tests add a password dialog answered by a timer
 * and look into the keychain afterwards.
 */
#include "UpdaterFixture.h"

#include "KXAppDelegator.h"
#include "KXProgressBarCtrl.h"

#include "Companion/KXMainAppDataManagerLaunchCategory.h"
#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/ProxyCredentials/KXKeyChainManager.h"
#include "Tests/Download/TestProxy.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/AppleEvent.h"
#include "Platform/DiskImage.h"
#include "Platform/PropertyList.h"
#include "Platform/EventManager.h"
#include "Platform/EventSocket.h"
#include "Platform/Keychain.h"
#include "Platform/LaunchServices.h"
#include "Platform/NamedConnection.h"
#include "Platform/URLDownload.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

using updater::KXAppDelegator;
using updater::KXProgressBarCtrl;

namespace {

// The start option travels as a text parameter of the open-application event, which is where the
// delegator finds out who started it.
platform::AppleEvent launchEvent(const QString &option)
{
    platform::AppleEvent event(platform::kCoreEventClass, platform::kAEOpenApplication);
    event.setParamDescriptor(platform::keyAEPropData, platform::EventDescriptor::fromText(option));
    return event;
}

} // namespace

// Adds the application delegator on top of the manager. Its quit counter is separate from quits():
// the manager counts the end of a flow there, while m_delegatorQuits counts the delegator's own
// decisions to quit.
class UpdaterFlow : public UpdaterFixture
{
protected:
    void SetUp() override
    {
        UpdaterFixture::SetUp();
        m_delegator = std::make_unique<KXAppDelegator>(&manager());
        m_delegator->setQuitHandler([this] { ++m_delegatorQuits; });
    }
    void TearDown() override
    {
        // The delegator holds a pointer to the fixture's manager, so it is shut down and destroyed
        // before the base class destroys that.
        m_delegator->applicationWillTerminate();
        m_delegator.reset();
        UpdaterFixture::TearDown();
    }

    // The Updater's start as VantoMenu makes it.
    void startFromVantoMenu()
    {
        // The event is current only while the scope object lives, so the delegator has to be
        // started inside it.
        const platform::AppleEvent event = launchEvent("LaunchFromVantoMenu");
        platform::EventManager::CurrentEventScope current(event);
        m_delegator->applicationDidFinishLaunching();
    }

    std::unique_ptr<KXAppDelegator> m_delegator;
    int m_delegatorQuits = 0;
};

// The preferences start with a success and a mount that no longer exists. The start must clear
// both, and the finished flow must write them anew with the real mount point.
TEST_F(UpdaterFlow, TheImageIsDownloadedWithProgressMountedAndItsPackageOpened)
{
    writeUpdaterDefaults({{"MountFRN", true}, {"MountPath", "/Volumes/gone"}});
    startFromVantoMenu();
    EXPECT_FALSE(updaterDefaults().contains("MountPath")) << "a mount point that is gone is forgotten";
    EXPECT_EQ(updaterDefaults().value("MountFRN"), false);
    ASSERT_TRUE(m_delegator->isConnectionVended());
    // The connection is served by this same process, so the question is put from another thread.
    EXPECT_TRUE(onThread([] { return KXCompanionConnection::canExit(KXCompanionConnection::updaterConnectionName); }))
        << "only the progress window is up";
    KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController();
    ASSERT_NE(progress, nullptr);
    const qint64 imageSize = organiserImage().size();
    quint64 largestShown = 0;
    // Keeps the last value the bar reported, because the window is gone by the time of the check.
    // The bar counts in units of 1024 bytes: an image of 10485760 bytes would end at 10240.
    QObject::connect(progress->progressBar(), &QProgressBar::valueChanged, [&](int value) { largestShown = quint64(value); });

    ASSERT_TRUE(waitForQuit());
    EXPECT_EQ(alerts(), 0);
    EXPECT_EQ(server().imageRequests(), 1);
    EXPECT_EQ(largestShown, quint64(imageSize) / 1024) << "the bar reached the whole size";
    EXPECT_EQ(KXProgressBarCtrl::existingController(), nullptr);
    EXPECT_EQ(updaterDefaults().value("MountFRN"), true);
    const QString mountPath = updaterDefaults().value("MountPath").toString();
    EXPECT_TRUE(mountPath.startsWith("/Volumes/Morva Vanto Menu Install")) << mountPath.toStdString();
    EXPECT_TRUE(QFile::exists(root().path(mountPath + "/SetupInfo.plist")));
    // The package is opened as the flow quits, and the installation goes on after that, so its
    // result has to be waited for.
    EXPECT_TRUE(spinUntil([this] { return organiserInstalled(); }, 20000));
    EXPECT_TRUE(temporaryFiles().filter(".part").isEmpty());
}

// The image is attached by hand and its mount point written to the preferences, as an earlier run
// would have left them. The flow then ends inside the start call itself: quits() is 1 without any
// spinning, and the server has seen no request.
TEST_F(UpdaterFlow, AnEarlierMountIsOpenedAgainWithoutADownload)
{
    const QString mount = "/Volumes/Morva Vanto Menu Install20131105143012";
    QDir().mkpath(root().path("/Volumes"));
    root().write("/tmp/image.tar", organiserImage());
    ASSERT_TRUE(platform::DiskImage::attach(root().path("/tmp/image.tar"), root().path(mount)));
    writeUpdaterDefaults({{"MountPath", mount}});

    startFromVantoMenu();
    EXPECT_EQ(quits(), 1);
    EXPECT_FALSE(m_delegator->isConnectionVended());
    EXPECT_EQ(updaterDefaults().value("MountFRN"), true);
    EXPECT_TRUE(server().requests().isEmpty());
    EXPECT_TRUE(spinUntil([this] { return organiserInstalled(); }, 20000)) << "the package was opened";

    // Without a package the Updater quits silently, and the installer was not opened.
    manager().setQuitHandler([] {});
    updater::KXUpdateManager second;
    int secondQuits = 0;
    second.setQuitHandler([&] { ++secondQuits; });
    QFile::remove(root().path(mount + "/SetupInfo.plist"));
    // The first flow left true here. Resetting it shows that the second flow does not write
    // success when it finds no package.
    updater::KXUpdateManager::writeMountFRN(false);
    second.updateFRN();
    EXPECT_EQ(secondQuits, 1);
    EXPECT_EQ(alerts(), 0);
    EXPECT_EQ(updaterDefaults().value("MountFRN"), false);
    // The mount still exists, so its path is kept although nothing could be opened from it.
    EXPECT_EQ(updaterDefaults().value("MountPath"), mount);
    EXPECT_TRUE(server().requests().isEmpty());
}

// Two reasons to quit, told apart by the preference: a foreign start option leaves "MountFRN" as
// it was, while an installed organiser sets it to false. Both quits come from the delegator,
// before any connection is vended or request sent.
TEST_F(UpdaterFlow, WithoutVantoMenusOptionOrWithTheOrganiserInstalledTheUpdaterQuitsAtOnce)
{
    writeUpdaterDefaults({{"MountFRN", true}});
    {
        const platform::AppleEvent event = launchEvent("LaunchFromFinder");
        platform::EventManager::CurrentEventScope current(event);
        m_delegator->applicationDidFinishLaunching();
    }
    EXPECT_EQ(m_delegatorQuits, 1);
    EXPECT_EQ(updaterDefaults().value("MountFRN"), true) << "not touched";

    // For the Updater's check the bundle's Info.plist and the entry in the path list are enough;
    // no executable is written, so organiserInstalled() would still say no.
    root().write("/Applications/Morva/Fernly.app/Contents/Info.plist", "<plist/>");
    root().write("/Library/Application Support/Morva/Orbel Menu EX path.plist",
                 platform::PropertyList::toXml(QVariantMap{
                     {"Applications", QVariantMap{{"Fernly", QVariantMap{{"AppPath", "/Applications/Morva/Fernly.app"}}}}}}));
    startFromVantoMenu();
    EXPECT_EQ(m_delegatorQuits, 2);
    EXPECT_EQ(updaterDefaults().value("MountFRN"), false);
    EXPECT_FALSE(m_delegator->isConnectionVended());
    EXPECT_TRUE(server().requests().isEmpty());
}

// The need is multiplied by 1000000 and may equal the free space: 500 needs 500000000 bytes, and
// one byte less is refused. A negative need is refused as well. For 2^62 the product wrapped to 64
// bits would be 0 and would fit any disk, so the overflow itself must be caught.
TEST_F(UpdaterFlow, TheDiskCheckComparesTheNeedInMillionsOfBytesWithTheFreeSpace)
{
    const struct
    {
        qint64 needCapacity;
        quint64 freeBytes;
        bool downloads;
    } cases[] = {
        {500, 499'999'999, false},
        {500, 500'000'000, true},
        {-1, 500'000'000, false},
        {qint64(1) << 62, ~quint64(0), false}, // overflows when multiplied
    };
    // With this, both outcomes end in exactly one alert, and only the count of image requests
    // tells whether the download began.
    server().setImageDropAfter(10); // a download that starts ends in its own failure
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.needCapacity << " needed, " << c.freeBytes << " free");
        updater::KXUpdateManager flow;
        int flowQuits = 0;
        flow.setQuitHandler([&] { ++flowQuits; });
        flow.setDiskFreeCapacityHandler([&] { return c.freeBytes; });
        server().setNeedCapacity(c.needCapacity);
        const int before = server().imageRequests();
        const int alertsBefore = alerts();
        flow.updateFRN();
        ASSERT_TRUE(spinUntil([&] { return flowQuits > 0; }));
        EXPECT_EQ(server().imageRequests() > before, c.downloads);
        EXPECT_EQ(alerts() - alertsBefore, 1);
        // flowQuits is declared after flow and so destroyed before it. The empty handler keeps a
        // late quit from touching the dead counter.
        flow.setQuitHandler([] {});
    }
}

// Each bad answer of the server gives one alert, no image at the destination, and "MountFRN" NO.
TEST_F(UpdaterFlow, EveryFailureGivesOneAlertAndLeavesNoImage)
{
    const QByteArray image = organiserImage();
    const QByteArray digest = QCryptographicHash::hash(image, QCryptographicHash::Sha256);
    // The faulty answers keep the real address, size and digest except for the value under test,
    // so each case fails for its own reason.
    const QString imageURL = server().url(UpdateServer::ImagePath).toString();
    const QByteArray noSetupInfo = archive({{"InstallFernly.pkg/Contents/Info.plist", "<plist/>"}});
    const QByteArray noPackage = archive({{"SetupInfo.plist", setupInfo("InstallFernly.pkg")}});
    // This path climbs out of the mounted image to a folder of the root, and must not be opened.
    const QByteArray outside = archive({{"SetupInfo.plist", setupInfo("../../Applications")}});
    const struct
    {
        const char *name;
        QByteArray image;
        // An engaged but empty value is a case of its own: the server then answers with an empty
        // body.
        std::optional<QByteArray> info; // none: the server's own
        // Bytes sent before the server cuts the connection; -1 sends the whole image.
        qint64 dropAfter;
        bool imageRefused; // the download itself is not kept
        bool mounts = false; // the image was mounted, its package is refused
    } cases[] = {
        {"malformed information", image, QByteArray("<plist><dict><key>fileSize</key>"), -1, false},
        {"missing information", image, QByteArray(), -1, false},
        {"no download address", image, UpdateServer::downloadInfo(1, image.size(), "", digest), -1, false},
        {"address that is no URL", image, UpdateServer::downloadInfo(1, image.size(), "http://[::1", digest), -1, false},
        {"plain http to another host", image,
         UpdateServer::downloadInfo(1, image.size(), "http://update.morva.example/i.tar", digest), -1, false},
        {"file size 0", image, UpdateServer::downloadInfo(1, 0, imageURL, digest), -1, false},
        {"negative file size", image, UpdateServer::downloadInfo(1, -5, imageURL, digest), -1, false},
        {"digest mismatch", image, UpdateServer::downloadInfo(1, image.size(), imageURL, QByteArray(32, 'x')), -1, true},
        {"truncated download", image, std::nullopt, 1000, true},
        {"archive without SetupInfo.plist", noSetupInfo, std::nullopt, -1, false, true},
        {"missing package", noPackage, std::nullopt, -1, false, true},
        {"package outside the image", outside, std::nullopt, -1, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A case that mounts leaves "MountPath" behind, and the next flow would open that mount
        // again instead of asking the server.
        writeUpdaterDefaults({}); // no earlier mount, and a free mount point within the same second
        QDir(root().path("/Volumes")).removeRecursively();
        updater::KXUpdateManager flow;
        int flowQuits = 0;
        flow.setQuitHandler([&] { ++flowQuits; });
        server().setImage(c.image);
        server().setImageDropAfter(c.dropAfter);
        // The default answer is computed from this case's own image, so the altered archives pass
        // the size and digest checks and fail only at their package.
        if (c.info)
            server().setInfoBody(*c.info);
        else
            server().setInfoBody(UpdateServer::downloadInfo(1, c.image.size(), imageURL,
                                                            QCryptographicHash::hash(c.image, QCryptographicHash::Sha256)));
        // The fixture counts alerts over the whole test, so each case looks at the difference.
        const int alertsBefore = alerts();
        flow.updateFRN();
        ASSERT_TRUE(spinUntil([&] { return flowQuits > 0; }));
        // Gives a second quit or alert the time to show up before the counts are compared.
        spinFor(50);
        EXPECT_EQ(flowQuits, 1);
        EXPECT_EQ(alerts() - alertsBefore, 1);
        EXPECT_EQ(updaterDefaults().value("MountFRN", false), false);
        EXPECT_EQ(updaterDefaults().contains("MountPath"), c.mounts);
        // Only a refused download must leave no image file. An image that was mounted came through
        // its checks and is not looked for here.
        if (c.imageRefused) {
            const QStringList images = temporaryFiles().filter(".tar");
            EXPECT_TRUE(images.isEmpty()) << images.join(", ").toStdString();
        }
        EXPECT_TRUE(temporaryFiles().filter(".part").isEmpty());
        EXPECT_EQ(KXProgressBarCtrl::existingController(), nullptr);
        flow.setQuitHandler([] {});
    }
    EXPECT_FALSE(organiserInstalled());
}

TEST_F(UpdaterFlow, AnUnreachableServerGivesTheAlertAndCancelInTheProgressWindowToo)
{
    {
        // Listening without a port number picks a free one. The server closes at the end of the
        // block, which leaves an address where connections are refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        qputenv("VANTO_REDIRECT_ORIGIN", QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()).toUtf8());
    }
    manager().updateFRN();
    ASSERT_TRUE(waitForQuit());
    EXPECT_EQ(alerts(), 1);

    // Cancel while the information is awaited: the window closes, one alert, nothing downloaded.
    qputenv("VANTO_REDIRECT_ORIGIN", server().origin().toUtf8());
    updater::KXUpdateManager flow;
    int flowQuits = 0;
    flow.setQuitHandler([&] { ++flowQuits; });
    flow.updateFRN();
    KXProgressBarCtrl *progress = KXProgressBarCtrl::existingController();
    ASSERT_NE(progress, nullptr);
    // The alert is modal and answered by the fixture's timer, so click() returns only after the
    // flow has ended and both counters can be checked at once.
    progress->cancelButtonControl()->click();
    EXPECT_EQ(flowQuits, 1);
    EXPECT_EQ(alerts(), 2);
    EXPECT_EQ(KXProgressBarCtrl::existingController(), nullptr);
    // An answer to the cancelled request could still arrive in this time; it must neither start a
    // download nor quit a second time.
    spinFor(200);
    EXPECT_EQ(server().imageRequests(), 0);
    EXPECT_EQ(flowQuits, 1);
}

TEST_F(UpdaterFlow, WhileTheAlertIsUpVantoMenuMayNotQuitAndItsExitEndsTheUpdater)
{
    server().setInfoBody("not a property list");
    // Starts true, so that the test also fails when no alert comes up.
    bool canExitDuringAlert = true;
    m_whileAlert = [&] {
        canExitDuringAlert = onThread([] { return KXCompanionConnection::canExit(KXCompanionConnection::updaterConnectionName); });
    };
    startFromVantoMenu();
    ASSERT_TRUE(waitForQuit());
    EXPECT_FALSE(canExitDuringAlert);

    // The flow has ended through the manager's handler, but the delegator itself has not quit yet.
    // That happens only when the exit call arrives over the connection.
    EXPECT_EQ(m_delegatorQuits, 0);
    onThread([] {
        KXCompanionConnection::exit(KXCompanionConnection::updaterConnectionName);
        return true;
    });
    EXPECT_TRUE(spinUntil([this] { return m_delegatorQuits == 1; }));
    // TearDown calls this again, so it has to stand being called twice.
    m_delegator->applicationWillTerminate();
    EXPECT_FALSE(platform::NamedConnection::resolves(KXCompanionConnection::updaterConnectionName));
}

// Proxy credentials are asked for in the password dialog and kept only once a request succeeded.
class UpdaterProxy : public UpdaterFixture
{
protected:
    void SetUp() override
    {
        UpdaterFixture::SetUp();
        // Both FAIL and GTEST_SKIP return from here, before the proxy and the timer exist.
        // TearDown still runs, so it has to cope with null members.
        if (!platform::Keychain::isAvailable()) {
            if (!qEnvironmentVariableIsEmpty("VANTO_REQUIRE_SECRET_SERVICE"))
                FAIL() << "the Secret Service of the test session is not answering";
            GTEST_SKIP() << "no Secret Service on the session bus (run through scripts/test)";
        }
        // A user of its own, so that what other tests keep for a proxy of the same port is not taken for ours.
        m_user = "user-" + QUuid::createUuid().toString(QUuid::Id128);
        m_proxy = std::make_unique<TestProxy>(m_user.toUtf8() + ":proxypass");
        // The network access manager is shared by the whole process, so TearDown must take the
        // proxy out again or later tests would go through a port that is closed.
        platform::URLDownload::networkAccessManager()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxy->port()));
        m_dialogWatch = new QTimer;
        // The dialog is modal, and the timer fires inside its event loop. It fills in the fields,
        // ticks the box for saving and presses the default button, found by its role and not by
        // its text. A dialog still up at the next tick is answered and counted again, so the tests
        // ask for at least one.
        QObject::connect(m_dialogWatch, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("PasswordDialog") || !dialog->isVisible())
                return;
            ++m_dialogs;
            dialog->findChild<QLineEdit *>("userText")->setText(m_user);
            dialog->findChild<QLineEdit *>("passwordText")->setText("proxypass");
            dialog->findChild<QCheckBox *>("savePasswordCheck")->setChecked(true);
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->isDefault())
                    button->click();
            }
        });
        m_dialogWatch->start(10);
    }
    void TearDown() override
    {
        delete m_dialogWatch;
        if (m_proxy)
            platform::URLDownload::networkAccessManager()->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        UpdaterFixture::TearDown();
    }

    // The lookup fills user and password, and the comparison comes after it in the same
    // expression, so an entry that is missing or differs in either value counts as not remembered.
    bool remembered() const
    {
        QString user;
        QString password;
        return KXKeyChainManager::getAccountWithHostName("127.0.0.1", m_proxy->port(), "ProxyTypeHttp", "AuthMethodDefault",
                                                         &user, &password)
               && user == m_user && password == "proxypass";
    }

    QString m_user;
    std::unique_ptr<TestProxy> m_proxy;
    QTimer *m_dialogWatch = nullptr;
    int m_dialogs = 0;
};

// The proxy accepted the credentials, since the request reached the server, but the answer was
// unusable. Passing the proxy is therefore not enough for them to be kept.
TEST_F(UpdaterProxy, CredentialsAreNotKeptWhenTheInformationRequestFails)
{
    server().setInfoBody("not a property list");
    manager().updateFRN();
    ASSERT_TRUE(waitForQuit());
    EXPECT_GE(m_dialogs, 1);
    ASSERT_FALSE(server().requests().isEmpty());
    EXPECT_TRUE(server().requests().first().contains("FNC=VM_INSTALL_FRN")) << "the information came through the proxy";
    EXPECT_EQ(alerts(), 1);
    EXPECT_FALSE(remembered());
}

// The download fails here, yet the credentials stay: the usable information before it is what
// counts.
TEST_F(UpdaterProxy, CredentialsAreKeptOnceTheInformationHasArrived)
{
    server().setImageDropAfter(10); // the flow ends after the information, at the download
    manager().updateFRN();
    ASSERT_TRUE(waitForQuit());
    EXPECT_GE(m_dialogs, 1);
    EXPECT_EQ(server().imageRequests(), 1);
    EXPECT_TRUE(remembered());
}

// Runs the real program in a process of its own. The root comes first because its constructor sets
// the environment variables that systemEnvironment() then copies for the child. The child's own
// runtime folder keeps its connection names apart from those of this process.
TEST(UpdaterProgram, StartedWithoutVantoMenusOptionItQuitsAndLeavesItsPreferences)
{
    TestRoot root;
    const QString preferences = root.write("~/Library/Preferences/ork.morva.RZ.VantoMenu.Updater.plist",
                                           platform::PropertyList::toXml(QVariantMap{{"MountFRN", true}}));
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess updater;
    updater.setProcessEnvironment(environment);
    updater.start(QStringLiteral(VANTO_UPDATER_APP "/Contents/MacOS/Updater"), {});
    ASSERT_TRUE(updater.waitForFinished(20000));
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(platform::PropertyList::readDictionary(preferences).value("MountFRN"), true);
}

// The program as VantoMenu starts it, against the loopback update server: the organiser ends up
// installed, the installer's update event reaches VantoMenu, which carries out the launch it
// remembered, and the Updater has ended.
using UpdaterProgramFlow = UpdaterFixture;

// This process plays VantoMenu: it remembers a launch, listens under VantoMenu's name and starts
// the Updater as a separate program. The fixture's manager takes no part, so progress shows only
// in the connection name, the events and the files.
TEST_F(UpdaterProgramFlow, TheOrganiserIsInstalledAndVantoMenusRememberedLaunchFollows)
{
    const QString option = R"(-f="OB" -p="" -s="")";
    KXMainAppDataManager::shareManager()->registerLaunchOption(option);
    bool carriedOut = false;
    platform::EventSocket vantoMenu;
    // The callback runs while the test spins its event loop. Only the update event sets the flag,
    // and only when the remembered launch could be carried out.
    ASSERT_TRUE(vantoMenu.listen("ork.morva.RZ.VantoMenu", [&](const platform::EventDelivery &delivery) {
        if (delivery.event.eventClass() == platform::fourCharCode("obEv") && delivery.event.eventID() == platform::fourCharCode("upDt"))
            carriedOut = KXMainAppDataManagerLaunchCategory::launchMainAppAtRegisterLaunchOption();
    }));

    const platform::AppleEvent::Parameters launchOption{
        {platform::keyAEPropData, platform::EventDescriptor::fromText("LaunchFromVantoMenu")}};
    ASSERT_EQ(platform::LaunchServices::openApplication(VANTO_UPDATER_APP, launchOption, {}), platform::LaunchServices::NoError);
    EXPECT_TRUE(spinUntil([] { return platform::NamedConnection::resolves(KXCompanionConnection::updaterConnectionName); }, 20000))
        << "the connection is vended while the image downloads";

    // The longest wait, as it spans the download, the mount and the whole installation.
    ASSERT_TRUE(spinUntil([&] { return carriedOut; }, 60000)) << "the installer's update event";
    EXPECT_TRUE(organiserInstalled());
    EXPECT_EQ(server().imageRequests(), 1);
    EXPECT_EQ(updaterDefaults().value("MountFRN"), true);
    // The record is written by the launched organiser itself, some time after the launch call has
    // returned.
    ASSERT_TRUE(spinUntil([this] { return !organiserRecords().isEmpty(); }));
    EXPECT_EQ(organiserRecords().first().value("option").toString(), option);
    EXPECT_TRUE(KXMainAppDataManager::shareManager()->option().isNull()) << "carried out once";
    EXPECT_TRUE(spinUntil([] { return !platform::NamedConnection::resolves(KXCompanionConnection::updaterConnectionName); }, 20000))
        << "the Updater has quit";
}
