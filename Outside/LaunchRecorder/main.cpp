// Records the events this program is started, reopened and updated with, one JSON object a line,
// into the file named by LAUNCH_RECORDER_FILE: {"pid", "phase" (launch, reopen, update), "class",
// "id", "params": {keyword: {"type", "data" (base64)}}}.
#include "Platform/AppleEvent.h"
#include "Platform/Application.h"
#include "Platform/ApplicationDelegate.h"
#include "Platform/EventManager.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

namespace {

using namespace platform;

// Without a current event the line is still written, with empty class and id texts and no
// parameters, so a plain start leaves a trace too.
void record(const char *phase)
{
    const AppleEvent *event = EventManager::sharedManager().currentAppleEvent();
    QJsonObject params;
    if (event) {
        for (auto it = event->parameters().cbegin(); it != event->parameters().cend(); ++it) {
            // Base64 is used because a descriptor's bytes need not be text, which a JSON string
            // requires.
            params.insert(fourCharString(it.key()),
                          QJsonObject{{"type", fourCharString(it.value().descriptorType())},
                                      {"data", QString::fromLatin1(it.value().data().toBase64())}});
        }
    }
    const QJsonObject line{
        {"pid", qint64(::getpid())},
        {"phase", QString::fromLatin1(phase)},
        {"class", event ? fourCharString(event->eventClass()) : QString()},
        {"id", event ? fourCharString(event->eventID()) : QString()},
        {"params", params},
    };
    // With the variable unset the file name is empty, open fails and nothing is recorded.
    QFile file(qEnvironmentVariable("LAUNCH_RECORDER_FILE"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

class Recorder : public ApplicationDelegate
{
public:
    void applicationDidFinishLaunching() override
    {
        record("launch");
        // The handler uses neither of its arguments: record takes the event from the event
        // manager, as it does for the other two phases. It captures nothing, so it does not depend
        // on the Recorder object.
        EventManager::sharedManager().setEventHandler(fourCharCode("obEv"), fourCharCode("upDt"),
                                                      [](const AppleEvent &, AppleEvent *) { record("update"); });
    }
    bool applicationShouldHandleReopen(bool) override
    {
        record("reopen");
        return true;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lives on main's stack until run returns, so the delegate pointer stays valid for the whole
    // loop.
    Recorder recorder;
    Application::sharedApplication()->setDelegate(&recorder);
    return Application::sharedApplication()->run();
}
