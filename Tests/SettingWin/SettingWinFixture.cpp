#include "Tests/SettingWin/SettingWinFixture.h"

#include "Tests/Catalogue/CatalogueFixture.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Data/KXDataManager.h"
#include "Define/KXDefine.h"
#include "Region/KXLoginListManager.h"

#include "Platform/Authorization.h"
#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <unistd.h>

using namespace CatalogueXml;

namespace {

QByteArray fixtureFile(const QString &name)
{
    QFile file(QStringLiteral(REGION_FIXTURES "/root/Library/Application Support/Morva/RZPrinter/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void SettingWinFixture::SetUp()
{
    DataFixture::SetUp();
    ASSERT_EQ(::geteuid(), 0u) << "the record write runs the root helper, as in CI";
    writeCategoryFile("CategoryInfo_N.xml",
                      categoryFile("N-1", "<type>MFP</type><driver_set>" + driver("printer", {"Morva N-700"})
                                              + driver("scanner", {"N-700"}, "ica") + "</driver_set>",
                                   deviceFunc("printer", "") + deviceFunc("scanner", "")));
    setStoredList({{"N-700", true}, {"N-700", false}});
    useNoScanners();

    m_root.write(KXResidenceInfoPath, fixtureFile("WResList"));
    m_root.write(KXResidenceInfoPath + ".na", fixtureFile("WResList.na"));
    setRegion("asia", "JP");
    // Read only now, after the residence files and the stored region are in place.
    KXDataManager::sharedManager()->readResidenceInfo();
    platform::Authorization::setRegionRecordHelper(QStringLiteral(REGION_RECORD_HELPER));

    QFile::copy(QStringLiteral(VANTO_SOURCE_DIR "/Resources/LoginList"),
                platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/LoginList"));
    // Has to follow the copy, which supplies the list to be read.
    KXLoginListManager::shareManager()->updateData();
    // The shared pointer refers to a member of this fixture, so TearDown must reset it before the
    // fixture is destroyed.
    KXKuBManager::setShared(&m_kuB);
}

void SettingWinFixture::TearDown()
{
    KXKuBManager::setShared(nullptr);
    platform::Authorization::setPolkitPrograms(QString(), QString());
    platform::Authorization::setRegionRecordHelper(QString());
    DataFixture::TearDown();
}

::testing::AssertionResult SettingWinFixture::startPrinters()
{
    const ::testing::AssertionResult started = startPrintServer();
    if (!started)
        return started;
    // The same model over USB and over the network, so that pairing by connection kind can be
    // tested.
    if (!m_cups.addQueue("Q_N700_USB", "usb://Morva/N-700", "Morva N-700")
        || !m_cups.addQueue("Q_N700_NET", "dqnp://192.0.2.7/N-700", "Morva N-700"))
        return ::testing::AssertionFailure() << qPrintable(m_cups.errorString());
    return ::testing::AssertionSuccess();
}

QString SettingWinFixture::storedString(const QString &key) const
{
    return platform::UserDefaults(KXVantoMenuPreferenceDomain).stringForKey(key);
}

void SettingWinFixture::waitForNoModal()
{
    // The wait is bounded and its result dropped; tests use shown() to learn whether a window came
    // up.
    spinUntil([] { return !platform::ModalSession::isActive(); }, 5000);
}

WhenModal::WhenModal(std::function<void(QWidget *)> act, const QString &name)
    : m_act(std::move(act)), m_name(name)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(5);
}

void WhenModal::poll()
{
    QWidget *window = platform::ModalSession::modalWindow();
    // A window with another name is left alone, so nested dialogs can each have their own handler.
    if (!window || !window->isVisible() || (!m_name.isEmpty() && window->objectName() != m_name)) {
        // At 5 ms a poll, this gives up after about 5 seconds.
        if (++m_polls > 1000)
            m_timer.stop();
        return;
    }
    // Stopped before act runs: act may open another modal window, whose event loop would let the
    // timer fire and call act a second time.
    m_timer.stop();
    m_shown = true;
    m_act(window);
}

QPushButton *buttonNamed(QWidget *window, const QString &name)
{
    // Searches all levels below the window and gives null when no push button has that object
    // name.
    return window->findChild<QPushButton *>(name);
}
