#include "Platform/Application.h"
#include "Platform/Bundle.h"
#include "AppDelegate/KXAppDelegator.h"
#include "Define/KXDefine.h"
#include "Launcher/KXLauncherCtrl.h"
#include "Launcher/KXLauncherMdl.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <cstdio>

namespace {

// The strips' opening and their buttons' fade-in have run to their end.
bool isAnimating(const KXLauncherCtrl *launcher)
{
    for (const platform::Animator *animation :
         {launcher->horizonalToggleAnimation(), launcher->verticalToggleAnimation(),
          launcher->horizonalFadeAnimation(), launcher->verticalFadeAnimation()}) {
        if (animation && animation->isAnimating())
            return true;
    }
    return false;
}

// --screenshot FILE: once the launcher's strips are open, its picture is written to FILE and the
// program quits. Start-up dialogs are answered with their cancel button on the way, since nobody
// is there to answer them.
void armScreenshot(const QString &file)
{
    auto *poll = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, file] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        KXLauncherCtrl *launcher = KXLauncherCtrl::existingController();
        const bool open = launcher && launcher->window()->isVisible()
                          && launcher->winModel()->isOpen(launcher->winModel()->horizonalToggleDirection())
                          && launcher->winModel()->isOpen(launcher->winModel()->verticalToggleDirection())
                          && !isAnimating(launcher);
        const bool late = clock->elapsed() > 60000;
        if (!open && !late)
            return;
        poll->stop();
        bool written = false;
        if (launcher)
            written = launcher->window()->renderContent().save(file, "PNG");
        std::fprintf(stderr, written ? "Launcher picture written to %s\n" : "No launcher picture written to %s\n",
                     qPrintable(file));
        delete clock;
        if (!written)
            std::exit(1);
        platform::Application::sharedApplication()->terminate();
        std::exit(1); // quitting was refused
    });
    poll->start(200);
}

QString screenshotArgument(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
    if (!platform::Bundle::mainBundle().isValid()) {
        qCritical("VantoMenu must run from its bundle (VantoMenu.app/Contents/MacOS/VantoMenu)");
        return 1;
    }
    KXAppDelegator delegator;
    const QString screenshot = screenshotArgument(QApplication::arguments());
    if (!screenshot.isEmpty())
        armScreenshot(screenshot);
    platform::Application::sharedApplication()->setDelegate(&delegator);
    return platform::Application::sharedApplication()->run();
}
