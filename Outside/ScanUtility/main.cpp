// The maker's scanner utility, stood in (and, in the demo root, the maker's other applications):
// every launch option it is started or reopened with is listed in a window titled with its bundle's
// name and, when SCAN_UTILITY_RECORD_FILE names a file, appended to it as one JSON line:
// {"pid", "phase", "option"}.
#include "Platform/AppleEvent.h"
#include "Platform/Application.h"
#include "Platform/ApplicationDelegate.h"
#include "Platform/Bundle.h"
#include "Platform/EventManager.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

namespace {

using namespace platform;

class Utility : public ApplicationDelegate
{
public:
    Utility()
    {
        const QString name = Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleName")).toString();
        m_window.setWindowTitle(name.isEmpty() ? QStringLiteral("RZ Scan Utility") : name);
        m_window.setMinimumWidth(420);
        auto *layout = new QVBoxLayout(&m_window);
        m_options = new QLabel(&m_window);
        m_options->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(m_options);
    }

    void applicationDidFinishLaunching() override { take("launch"); }
    bool applicationShouldHandleReopen(bool) override
    {
        take("reopen");
        return true;
    }

private:
    void take(const char *phase)
    {
        const AppleEvent *event = EventManager::sharedManager().currentAppleEvent();
        const EventDescriptor option = event ? event->paramDescriptor(keyAEPropData) : EventDescriptor();
        const QString text = option.descriptorType() == typeChar ? option.text() : QString();
        m_lines << (text.isEmpty() ? QStringLiteral("Started without an option.") : text);
        m_options->setText(m_lines.join(QLatin1Char('\n')));
        m_window.show();
        m_window.raise();

        const QString path = qEnvironmentVariable("SCAN_UTILITY_RECORD_FILE");
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QJsonObject line{{"pid", qint64(::getpid())}, {"phase", QString::fromLatin1(phase)}, {"option", text}};
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
    }

    QWidget m_window;
    QLabel *m_options = nullptr;
    QStringList m_lines;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Utility utility;
    Application::sharedApplication()->setDelegate(&utility);
    return Application::sharedApplication()->run();
}
