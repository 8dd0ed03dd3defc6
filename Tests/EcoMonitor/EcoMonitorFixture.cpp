/*
 * Supplies the eco monitor tests with a fake printer manager and a controlled environment. SetUp
 * installs a factory whose managers all share the fixture's one FakePrinter, so a test sets
 * counters there beforehand and reads the call log afterwards. TearDown removes the controller
 * before it resets the factory and the bundle path.
 */
#include "Tests/EcoMonitor/EcoMonitorFixture.h"

#include "Define/KXDefine.h"
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Platform/Bundle.h"
#include "Platform/ModalSession.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The error and the handle are set independently, so a test can have a null handle without any
// error. The handle is just a non-null address that is never read through.
void *FakeLCManager::LCOpenPrinter(const QString &queueID)
{
    m_printer.log << "open " + queueID;
    if (m_printer.openError)
        m_error = m_printer.openError;
    return m_printer.opens ? &m_handle : nullptr;
}

bool FakeLCManager::LCClosePrinter(void *printer)
{
    m_printer.log << (printer ? "close" : "close null");
    if (!printer)
        m_error = 0x2007000A;
    return printer != nullptr;
}

// A null handle and an unknown counter type leave different errors, and in both cases *count stays
// untouched.
bool FakeLCManager::LCGetDuplexPrintCount(void *printer, uint32_t type, int32_t *count)
{
    m_printer.log << QStringLiteral("count %1").arg(type);
    if (!printer) {
        m_error = 0x2007000A;
        return false;
    }
    if (!m_printer.counters.contains(type)) {
        m_error = 0x20070010;
        return false;
    }
    *count = m_printer.counters.value(type);
    return true;
}

void EcoMonitorFixture::SetUp()
{
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
    platform::Bundle::setMainBundlePath(SimulatedPrinters::buildBundlePath());
    KXEcoMonitorWinCtrl::setManagerFactory([this] {
        ++m_printer.made;
        return std::make_unique<FakeLCManager>(m_printer);
    });
}

void EcoMonitorFixture::TearDown()
{
    closeController();
    KXEcoMonitorWinCtrl::setManagerFactory(nullptr);
    platform::Bundle::setMainBundlePath(QString());
}

void EcoMonitorFixture::closeController()
{
    KXEcoMonitorWinCtrl::closeWindow();
    // Closing the window may leave the controller alive, for instance when no window was shown, so
    // it is deleted here.
    if (KXEcoMonitorWinCtrl *left = KXEcoMonitorWinCtrl::existingController())
        delete left;
    spinFor(20);
}

void EcoMonitorFixture::setDefault(const QString &key, const QVariant &value)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(key, value);
    defaults.synchronize();
}

QVariant EcoMonitorFixture::defaultValue(const QString &key)
{
    return platform::UserDefaults::standardUserDefaults().objectForKey(key);
}

void EcoMonitorFixture::storeValues(const QString &queue, qint64 print, qint64 copy, qint64 etc)
{
    setDefault(KXEcoMonitorPrinterQueueNamePrefKey, queue);
    setDefault(KXEcoMonitorPrintNumPrefKey, qlonglong(print));
    setDefault(KXEcoMonitorCopyNumPrefKey, qlonglong(copy));
    setDefault(KXEcoMonitorEtcNumPrefKey, qlonglong(etc));
}

// open() may block in a modal loop, so the alert is found and answered by a timer that fires
// inside that loop. Only the first visible alert is handled.
QString EcoMonitorFixture::alertDuring(const std::function<void()> &open)
{
    QString text;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *alert = qobject_cast<QMessageBox *>(platform::ModalSession::modalWindow());
        if (!alert || !alert->isVisible() || seen)
            return;
        // Set before the click, because the click can run further events and the timer could fire
        // again.
        seen = true;
        text = alert->informativeText();
        const QList<QAbstractButton *> buttons = alert->buttons();
        if (!buttons.isEmpty())
            buttons.first()->click();
    });
    poll.start(5);
    open();
    poll.stop();
    // Null means that no alert came, which callers test with isNull().
    return seen ? text : QString();
}
