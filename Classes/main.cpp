#include "Platform/Application.h"
#include "Platform/Bundle.h"
#include "Platform/CommandLine.h"
#include "Platform/EventSocket.h"
#include "AppDelegate/KXAppDelegator.h"
#include "Define/KXDefine.h"
#include "Launcher/KXLauncherCtrl.h"
#include "Launcher/KXLauncherMdl.h"
#include "MenuBar/KXStatusItemCtrl.h"
#include "Platform/UserDefaults.h"
#include "Platform/Window.h"
#include "Screenshot/KXScreenshotWindows.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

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

bool launcherStands(const KXLauncherCtrl *launcher)
{
    return launcher && launcher->window()->isVisible()
           && launcher->winModel()->isOpen(launcher->winModel()->horizonalToggleDirection())
           && launcher->winModel()->isOpen(launcher->winModel()->verticalToggleDirection())
           && !isAnimating(launcher);
}

// Set once the run's outcome is on stderr; a screenshot run that ends before fails (endsWithoutPicture).
bool s_reported = false;
QByteArray s_pictureFile;
const char *s_endReason = "VantoMenu ended before the window was ready";

void writePicture(const QImage &picture, const QString &file, const QString &name)
{
    s_reported = true;
    if (picture.isNull()) {
        std::fprintf(stderr, "No picture of the %s written to %s: the window was not ready within 60 s\n",
                     qPrintable(name), qPrintable(file));
        std::exit(1);
    }
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "No picture of the %s written to %s: the file cannot be written\n", qPrintable(name),
                     qPrintable(file));
        std::exit(1);
    }
    std::fprintf(stderr, "Picture of the %s written to %s\n", qPrintable(name), qPrintable(file));
    // A modal window that was pictured is closed first, so that quitting is not refused.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
    QTimer::singleShot(0, qApp, [] {
        platform::Application::sharedApplication()->terminate();
        std::fprintf(stderr, "VantoMenu refused to quit after the picture\n");
        std::exit(1);
    });
}

// The program ended (a refused start-up, a terminate from elsewhere) before the picture was taken:
// the run fails instead of answering 0.
void endsWithoutPicture()
{
    if (s_reported)
        return;
    std::fprintf(stderr, "No picture written to %s: %s\n", s_pictureFile.constData(), s_endReason);
    std::fflush(stderr);
    ::_exit(1);
}

// --screenshot FILE [--show NAME]: once the launcher's strips are open, the named window (the
// launcher by default) is opened and its picture written to FILE, and the program quits. Start-up
// dialogs are answered with their cancel button on the way, since nobody is there to answer them.
void armScreenshot(const QString &file, const KXScreenshotWindow &window)
{
    auto *poll = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    auto *opened = new bool(false);
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, opened, file, &window] {
        const bool late = clock->elapsed() > 60000;
        if (!*opened) {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
            if (!launcherStands(KXLauncherCtrl::existingController()) && !late)
                return;
            *opened = true;
            // From its own turn of the loop, so that a modal window does not hold up this poll.
            QTimer::singleShot(0, qApp, window.open);
            return;
        }
        const QImage picture = window.picture();
        if (picture.isNull() && !late)
            return;
        poll->stop();
        delete clock;
        delete opened;
        writePicture(picture, file, window.name);
    });
    poll->start(20);
}

QString argumentAfter(const QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    const platform::CommandLine commandLine{
        .program = "VantoMenu",
        .summary = "The launcher and menu of the maker's printers and scanners.",
        .options = {
        {"--screenshot", "FILE", "Picture a window into FILE (PNG) and quit."},
        {"--show", "NAME", "The window to picture (with --screenshot); the launcher by default."},
        },
        .takesQtOptions = true};
    if (const std::optional<int> status = commandLine.answer(argc, argv))
        return *status;
    QApplication app(argc, argv);
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
    if (!platform::Bundle::mainBundle().isValid()) {
        qCritical("VantoMenu must run from its bundle (VantoMenu.app/Contents/MacOS/VantoMenu)");
        return 1;
    }
    KXStatusItemCtrl statusItem;
    KXAppDelegator delegator;
    delegator.setMacMenuWinCtrl(statusItem.macMenuCtrl());
    delegator.setDockMenuWinCtrl(statusItem.dockMenuCtrl());
    statusItem.show();
    const QStringList arguments = QApplication::arguments();
    const QString screenshot = argumentAfter(arguments, QStringLiteral("--screenshot"));
    if (!screenshot.isEmpty()) {
        const QString name = argumentAfter(arguments, QStringLiteral("--show"));
        const KXScreenshotWindow *window = KXScreenshotWindows::windowNamed(name.isEmpty() ? QStringLiteral("launcher") : name);
        if (!window) {
            std::fprintf(stderr, "No window named \"%s\"; known: %s\n", qPrintable(name),
                         qPrintable(KXScreenshotWindows::names().join(QStringLiteral(", "))));
            return 2;
        }
        s_pictureFile = screenshot.toLocal8Bit();
        std::atexit(endsWithoutPicture);
        armScreenshot(screenshot, *window);
    }
    platform::Application::sharedApplication()->setDelegate(&delegator);
    const int status = platform::Application::sharedApplication()->run();
    if (platform::EventSocket::isRunning(platform::Bundle::mainBundle().bundleIdentifier()))
        s_endReason = "another VantoMenu is running";
    return status;
}
