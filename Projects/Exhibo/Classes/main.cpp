/*
 * Starts the Lumora picture viewer in one of two ways. The command line gets its chance to answer
 * before a QApplication exists; then the preference domain is set and the delegator's static
 * set-up runs, which both ways share. After that the program either pictures one window into a
 * file and returns, or stays in the shared application's event loop.
 */
#include "Others/KXAppDelegator.h"
#include "Others/KXExhiboDefine.h"
#include "Screenshot/KXExhiboScreenshotWindows.h"

#include "Platform/Application.h"
#include "Platform/CommandLine.h"
#include "Platform/UserDefaults.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const platform::CommandLine commandLine{.program = "Lumora", .summary = "The picture viewer.",
                                            .options = {
        {"--screenshot", "FILE", "Picture a window into FILE (PNG) and quit."},
        {"--show", "NAME", "The window to picture (with --screenshot)."},
                                            },
                                            .takesQtOptions = true};
    // A status given here ends the program before Qt starts and becomes its exit code.
    if (const std::optional<int> status = commandLine.answer(argc, argv))
        return *status;
    QApplication app(argc, argv);
    platform::UserDefaults::setStandardDomain(exhibo::KXExhiboPreferenceDomain);
    exhibo::KXAppDelegator::initialize();
    // --screenshot FILE --show NAME pictures one window into FILE instead of the normal run.
    const QStringList arguments = QApplication::arguments();
    const qsizetype screenshot = arguments.indexOf(QStringLiteral("--screenshot"));
    // indexOf() gives -1 for a missing option, and the second test makes sure that a word follows,
    // so "--screenshot" as the last argument leads to the normal run.
    if (screenshot >= 0 && screenshot + 1 < arguments.size()) {
        const qsizetype show = arguments.indexOf(QStringLiteral("--show"));
        return exhibo::KXExhiboScreenshotWindows::run(arguments.at(screenshot + 1),
                                                      show >= 0 && show + 1 < arguments.size() ? arguments.at(show + 1)
                                                                                               : QString());
    }
    // The application gets a plain pointer; the delegator lives on main's stack and so outlasts
    // run().
    exhibo::KXAppDelegator delegator;
    platform::Application::sharedApplication()->setDelegate(&delegator);
    return platform::Application::sharedApplication()->run();
}
