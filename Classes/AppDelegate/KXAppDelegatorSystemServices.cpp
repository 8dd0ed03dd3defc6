/*
 * Gives the default behaviour of the application and system calls: some go straight to the
 * platform classes, others add glue for alerts, the wake signal and the downloader plugin.
 * Handlers passed in are stored in lambdas owned by the timer, the event manager or an action, and
 * run later from the event loop. The class uses no fields of its own, so what outlasts a call is
 * held by those owners.
 */
#include "AppDelegate/KXAppDelegatorSystemServices.h"

#include "Platform/Application.h"
#include "Platform/Bundle.h"
#include "Platform/EventManager.h"
#include "Platform/ModalSession.h"
#include "Platform/SystemRoot.h"
#include "Platform/Timer.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Define/KXDefine.h"
#include "SystemUtilities/KXSystemUtility.h"

#include <QAction>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>

#include <dlfcn.h>

namespace {

constexpr quint32 kUpdateEventClass = platform::fourCharCode("obEv");
constexpr quint32 kUpdateEventID = platform::fourCharCode("upDt");

QString localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}

// The key's text with each "%@" replaced by the next argument.
QString formatted(const QString &text, const QStringList &arguments)
{
    // Arguments are used up in order, and one that itself contains "%@" is not expanded again.
    // "%@: %@" with "A" and "B" gives "A: B"; with "A" alone it gives "A: ".
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('@')) {
            result += next < arguments.size() ? arguments.at(next++) : QString();
            ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

// Wake from sleep: logind's PrepareForSleep(true) before and PrepareForSleep(false) after a sleep,
// on the system bus. The signal drives a checkable action's setChecked(bool) slot, whose change
// to unchecked is the wake.
QAction *makeWakeObserver(std::function<void()> handler, QObject *owner)
{
    auto *state = new QAction(owner);
    // Must be set for toggled to be emitted at all.
    state->setCheckable(true);
    // The unchecked start state matters: true followed by false runs handler once, while a
    // repeated false is no change and runs nothing.
    QObject::connect(state, &QAction::toggled, state, [handler = std::move(handler)](bool asleep) {
        if (!asleep)
            handler();
    });
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), state, SLOT(setChecked(bool)));
    return state;
}

} // namespace

bool KXAppDelegatorSystemServices::checkOSVersion()
{
    return KXSystemUtility::checkOSVersion();
}

bool KXAppDelegatorSystemServices::defaultCategoryFileExists()
{
    // No separator is added between the parts, so they have to bring their own slashes.
    const QString path = platform::Bundle::mainBundle().resourcePath() + KXCategoryInfoPath + KXDefaultCategoryFileName;
    return QFileInfo(path).isFile();
}

void KXAppDelegatorSystemServices::activateIgnoringOtherApps()
{
    platform::Application::sharedApplication()->activateIgnoringOtherApps(true);
}

void KXAppDelegatorSystemServices::terminate()
{
    platform::Application::sharedApplication()->terminate();
}

bool KXAppDelegatorSystemServices::hasModalWindow()
{
    return platform::Application::sharedApplication()->modalWindow() != nullptr;
}

void KXAppDelegatorSystemServices::showAlert(const QString &informativeKey, const QStringList &arguments)
{
    QMessageBox alert;
    alert.setIcon(QMessageBox::Warning);
    alert.setText(localized(QStringLiteral("LOCAL200_Com_Name2")));
    alert.setInformativeText(formatted(localized(informativeKey), arguments));
    alert.addButton(localized(QStringLiteral("LOCAL200_Com_OK")), QMessageBox::AcceptRole);
    // Its scope encloses exec, so the session ends after the box is closed and before alert is
    // destroyed.
    platform::ModalSession session;
    alert.exec();
}

QString KXAppDelegatorSystemServices::languageCode()
{
    return KXSystemUtility::languageCode();
}

void KXAppDelegatorSystemServices::scheduleTimer(double seconds, std::function<void()> callback)
{
    // The lambda holds its own copy of callback, which must not be empty when the timer fires.
    platform::Timer::scheduledTimer(seconds, false, [callback](platform::Timer *) { callback(); });
}

void KXAppDelegatorSystemServices::installUpdateEventHandler(std::function<void()> handler)
{
    // Uses the same class and ID as removeUpdateEventHandler; handler gets neither the event nor
    // the reply.
    platform::EventManager::sharedManager().setEventHandler(
        kUpdateEventClass, kUpdateEventID,
        [handler](const platform::AppleEvent &, platform::AppleEvent *) { handler(); });
}

void KXAppDelegatorSystemServices::removeUpdateEventHandler()
{
    platform::EventManager::sharedManager().removeEventHandler(kUpdateEventClass, kUpdateEventID);
}

// The returned action is not kept, as its parent owns it. A second call adds a second observer and
// does not replace the first.
void KXAppDelegatorSystemServices::observeWake(std::function<void()> handler)
{
    // Lives as long as the application object.
    makeWakeObserver(std::move(handler), platform::Application::sharedApplication());
}

void KXAppDelegatorSystemServices::removeFolder(const QString &suitePath)
{
    // Removes the folder as well as its contents; the result of the removal is not passed to the
    // caller.
    QDir(platform::SystemRoot::resolve(suitePath)).removeRecursively();
}

void KXAppDelegatorSystemServices::loadDownloaderPlugin()
{
    // The web-printing product's downloader: one class message without argument, bound by name.
    const QString path = platform::SystemRoot::resolve(
        QStringLiteral("/Applications/Morva Utilities/Quoll EX/Download/DownloaderPlugin.bundle"));
    // From here on, a missing folder, executable, library or function ends the call without a
    // message.
    if (!QFileInfo(path).isDir())
        return;
    const QString executable = platform::Bundle(path).executablePath();
    if (executable.isEmpty())
        return;
    void *handle = dlopen(QFile::encodeName(executable).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    using Invoke = void (*)();
    // The name is looked up at run time, so a change of signature in the plugin would not be
    // caught by the compiler.
    if (const auto invoke = reinterpret_cast<Invoke>(dlsym(handle, "QLLDownloaderPlugin_invokeDownloaderForOrbelMenuEX")))
        invoke();
}
