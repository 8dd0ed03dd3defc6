/*
 * Drives modal windows from a timer and gives each test a known login, clock and set of hooks.
 * ModalScript polls for the current modal window, records it and hands it to the next step, which
 * works while the code under test is blocked in its modal run. KuBFixture replaces the opener, the
 * data updater and the clock with versions that record into its members. Tests prepare the web
 * service's answers with script() and read its log with calls().
 */
#include "Tests/KuB/KuBFixture.h"

#include "Define/KXDefine.h"
#include "KuB/KXConnectingWinCtrl.h"
#include "KuB/KXKuBManager.h"
#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/TestSupport/EventLoopWait.h"

#include "Outside/WXL/WXLApi.h"
#include "Platform/Bundle.h"
#include "Platform/Keychain.h"
#include "Platform/ModalSession.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct ModalScript::Timer
{
    QTimer timer;
};

ModalScript::ModalScript(std::deque<Step> steps) : m_steps(std::move(steps)), m_timer(std::make_unique<Timer>())
{
    // The connection ends with the timer, which the script owns, so poll() never runs on a
    // destroyed script.
    QObject::connect(&m_timer->timer, &QTimer::timeout, [this] { poll(); });
    m_timer->timer.start(5);
}

// Defined here, where Timer is complete, as the unique_ptr needs to delete it.
ModalScript::~ModalScript() = default;

void ModalScript::poll()
{
    // An alert run inside a modal dialog is Qt's active modal widget, not the dialog's modal run.
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = platform::ModalSession::modalWindow();
    // The same window is served once however often the timer fires. A dialog that returns after an
    // alert counts as new and takes another step.
    if (!window || !window->isVisible() || window == m_current)
        return;
    m_current = window;
    QString name = window->objectName();
    if (auto *alert = qobject_cast<QMessageBox *>(window))
        name += ":" + alert->informativeText();
    m_seen << name;
    if (m_steps.empty()) {
        // Unexpected: end it so that the test goes on and fails on what it saw.
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        // Ends a modal run that is not a QDialog, which reject() above cannot reach.
        platform::ModalSession::abortModal();
        return;
    }
    // Run from a timer of its own, so that a modal run the step starts is polled too (Qt never
    // fires a timer inside its own handler).
    QTimer::singleShot(0, window, [step = std::move(m_steps.front()), window] { step(window); });
    // The queued step runs only after this, so a window it opens meets the following step.
    m_steps.pop_front();
}

void KuBFixture::SetUp()
{
    // The remembered login lives in the Secret Service; scripts/test provides one and requires it.
    if (!platform::Keychain::isAvailable() && qEnvironmentVariableIsEmpty("VANTO_REQUIRE_SECRET_SERVICE"))
        GTEST_SKIP() << "no Secret Service on the session bus";
    // The domain is chosen before the defaults are fetched, so that the agreement is written to
    // it.
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXWebServiceSendInfoAgree, true);
    defaults.synchronize();
    platform::Bundle::setMainBundlePath(SimulatedPrinters::buildBundlePath());
    platform::Workspace::setOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    KXKuBManager::setLocalDataUpdater([this] { ++m_rebuilds; });
    // Waiting only records the time and moves m_now on, so tests never sleep.
    KXConnectingWinCtrl::setClock({[this] { return m_now; },
                                   [this](qint64 ms) {
                                       m_waits.push_back(ms);
                                       m_now += ms;
                                   }});
    // Drops a login left by an earlier run and makes the manager look again.
    remember(QString(), QString());
    KXKuBManager::defaultManager()->checkAccessLogin();
    // Comes last, so that calls made by the reset above do not show up in calls().
    QFile::remove(m_root.path("/Library/Application Support/Morva/WXL/Calls.log"));
}

void KuBFixture::TearDown()
{
    // The login is cleared while the hooks are still in place; they capture this fixture and must
    // be gone before it is.
    remember(QString(), QString());
    KXKuBManager::defaultManager()->checkAccessLogin();
    KXConnectingWinCtrl::setClock({});
    KXKuBManager::setLocalDataUpdater(nullptr);
    platform::Workspace::setOpener(nullptr);
    platform::Bundle::setMainBundlePath(QString());
    spinFor(10);
}

void KuBFixture::script(const QVariantMap &values)
{
    m_root.write("/Library/Application Support/Morva/WXL/Script.plist", platform::PropertyList::toXml(values));
}

// Leaves out two lookups, so tests compare only the other calls; without a log the list is empty.
QStringList KuBFixture::calls() const
{
    QFile log(m_root.path("/Library/Application Support/Morva/WXL/Calls.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    lines.removeAll("loadRegisteredUserName");
    lines.removeAll("queryUserRegistered");
    return lines;
}

// An empty user id clears the stored login, any other replaces it.
void KuBFixture::remember(const QString &userId, const QString &password)
{
    KXKuBManager::defaultManager()->updateKuBLoginFileUserId(
        userId, password, userId.isEmpty() ? WXLApiInterface::SaveClear : WXLApiInterface::SaveKeep);
}

QString KuBFixture::localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

ModalScript::Step KuBFixture::clickButton(const QString &name)
{
    return [name](QWidget *window) {
        auto *button = window->findChild<QAbstractButton *>(name);
        // A failed assertion leaves only this step, not the test.
        ASSERT_NE(button, nullptr) << qPrintable(name);
        button->click();
    };
}

ModalScript::Step KuBFixture::fillPassword(const QString &userId, const QString &password, bool regist)
{
    // Captures by value, since the step runs after the arguments are gone.
    return [=](QWidget *window) {
        window->findChild<QLineEdit *>("userId")->setText(userId);
        window->findChild<QLineEdit *>("password")->setText(password);
        window->findChild<QCheckBox *>("regist")->setChecked(regist);
        window->findChild<QPushButton *>("ok")->click();
    };
}
