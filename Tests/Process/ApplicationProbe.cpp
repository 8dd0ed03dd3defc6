// A program of the application object for the lifecycle tests: it prints each delegate call on a
// line of its own and terminates where its argument says:
//   before   terminate() in will-finish, before the event loop runs
//   inside   terminate() from a timer inside the event loop
//   refused  should-terminate refuses the first request, then a second one goes ahead
// "after" is printed when code after a terminate that went ahead ran, which must never happen.
#include "Platform/Application.h"
#include "Platform/ApplicationDelegate.h"
#include "Platform/EventManager.h"
#include "Platform/Timer.h"

#include <QApplication>

#include <cstdio>

using namespace platform;

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class Probe : public ApplicationDelegate
{
public:
    explicit Probe(QByteArray mode) : m_mode(std::move(mode)) {}

    void applicationWillFinishLaunching() override
    {
        say("willFinish");
        if (m_mode == "before") {
            Application::sharedApplication()->terminate();
            say("after");
        }
    }
    void applicationDidFinishLaunching() override
    {
        say(EventManager::sharedManager().currentAppleEvent() ? "didFinish" : "didFinish without event");
        Timer::scheduledTimer(0.01, false, [this](Timer *) {
            Application::sharedApplication()->terminate();
            say(m_mode == "refused" ? "refused" : "after");
            if (m_mode == "refused") {
                Application::sharedApplication()->terminate();
                say("after");
            }
        });
    }
    TerminateReply applicationShouldTerminate() override
    {
        say("shouldTerminate");
        return m_mode == "refused" && m_asked++ == 0 ? TerminateCancel : TerminateNow;
    }
    void applicationWillTerminate() override { say("willTerminate"); }

private:
    QByteArray m_mode;
    int m_asked = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Probe probe(argc > 1 ? QByteArray(argv[1]) : QByteArray("inside"));
    Application::sharedApplication()->setDelegate(&probe);
    Application::sharedApplication()->run();
    say("after");
    return 3;
}
