/*
 * Starts the Updater in one of two ways: it saves a picture of the progress window and quits, or
 * it hands control to the application delegate. Options that need no window are answered first,
 * then the preference domain is set and the bundle checked, and both ways depend on these steps.
 */
#include "KXAppDelegator.h"
#include "KXProgressBarCtrl.h"
#include "KXUpdaterDefine.h"

#include "Platform/Application.h"
#include "Platform/Bundle.h"
#include "Platform/CommandLine.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Null when the option is absent or is the last argument; the first occurrence counts.
QString argumentAfter(const QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// --screenshot FILE --show updater: the progress window a quarter into a 50 MB download, pictured
// into FILE; nothing is downloaded or installed.
int pictureProgressWindow(const QString &file, const QString &name)
{
    if (name != QLatin1String("updater")) {
        std::fprintf(stderr, "No window named \"%s\"; known: updater\n", qPrintable(name));
        return 2;
    }
    updater::KXProgressBarCtrl *progress = updater::KXProgressBarCtrl::shareController();
    progress->openWindow();
    progress->setMaxValue(52428800);
    progress->addValue(13107200);
    // The grab waits 200 ms inside the event loop, because the window has to be laid out and
    // painted first. The exit code given here becomes the result of exec() below.
    QTimer::singleShot(200, qApp, [progress, file] {
        const bool written = progress->window()->grab().toImage().save(file, "PNG");
        std::fprintf(stderr, written ? "Picture of the updater written to %s\n" : "No picture of the updater written to %s\n",
                     qPrintable(file));
        QApplication::exit(written ? 0 : 1);
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const platform::CommandLine commandLine{.program = "Updater", .summary = "Downloads and installs the suite's updates.",
                                            .options = {
        {"--screenshot", "FILE", "Picture a window into FILE (PNG) and quit."},
        {"--show", "NAME", "The window to picture (with --screenshot): updater."},
                                            },
                                            .takesQtOptions = true};
    // A status means that the command line is already dealt with, so the program ends before a
    // QApplication is created.
    if (const std::optional<int> status = commandLine.answer(argc, argv))
        return *status;
    QApplication app(argc, argv);
    platform::UserDefaults::setStandardDomain(updater::KXUpdaterPreferenceDomain);
    if (!platform::Bundle::mainBundle().isValid()) {
        qCritical("The Updater must run from its bundle (Updater.app/Contents/MacOS/Updater)");
        return 1;
    }
    const QStringList arguments = QApplication::arguments();
    const QString screenshot = argumentAfter(arguments, QStringLiteral("--screenshot"));
    if (!screenshot.isEmpty())
        return pictureProgressWindow(screenshot, argumentAfter(arguments, QStringLiteral("--show")));
    // Lives on main's stack, so it outlasts run(), which works with a plain pointer to it.
    updater::KXAppDelegator delegator;
    platform::Application::sharedApplication()->setDelegate(&delegator);
    return platform::Application::sharedApplication()->run();
}
