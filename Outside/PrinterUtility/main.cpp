// The maker's printer utility, stood in: every request record it is opened or reopened with (the
// direct object of the event) is listed in its window and, when PRINTER_UTILITY_RECORD_FILE names a
// file, appended to it as one JSON line: {"pid", "phase", "fields": [{"key", "type", "data" (base64)}]}.
#include "Platform/AppleEvent.h"
#include "Platform/Application.h"
#include "Platform/ApplicationDelegate.h"
#include "Platform/EventManager.h"
#include "Platform/EventRecord.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QtEndian>

#include <unistd.h>

namespace {

using namespace platform;

// A typeType descriptor holds a four-character code as a big-endian number, so four bytes are read
// and put in host order before the code is spelled out. Other types give their own text.
QString fieldText(const EventDescriptor &descriptor)
{
    if (descriptor.descriptorType() == typeType)
        return fourCharString(qFromBigEndian<quint32>(descriptor.data().constData()));
    return descriptor.text();
}

// Keeps the history of requests while the program runs. Launch and reopen both go through take,
// which adds one entry, redraws the whole list, brings the window forward and then writes to the
// record file if one is named.
class Utility : public ApplicationDelegate
{
public:
    Utility()
    {
        m_window.setWindowTitle(QStringLiteral("Morva RZ Printer Utility"));
        m_window.setMinimumWidth(420);
        // Passing the window installs the layout on it and makes the window its owner, so it is
        // not deleted here.
        auto *layout = new QVBoxLayout(&m_window);
        m_requests = new QLabel(QStringLiteral("No request yet."), &m_window);
        m_requests->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(m_requests);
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
        // Without an event, or with a direct object that is not a record, this is nothing; the
        // window then says so, and the JSON line carries an empty "fields" array.
        const std::optional<EventRecord> record =
            event ? EventRecord::fromDescriptor(event->paramDescriptor(keyDirectObject)) : std::nullopt;
        QJsonArray fields;
        QStringList shown;
        if (record) {
            for (const auto &[key, descriptor] : record->fields()) {
                fields.append(QJsonObject{{"key", fourCharString(key)},
                                          {"type", fourCharString(descriptor.descriptorType())},
                                          {"data", QString::fromLatin1(descriptor.data().toBase64())}});
                shown << fourCharString(key) + QStringLiteral(": ") + fieldText(descriptor);
            }
        }
        // One entry holds all fields of a request, one to a line, and a blank line parts the
        // entries in the label.
        m_lines << (shown.isEmpty() ? QStringLiteral("Opened without a request.") : shown.join(QLatin1Char('\n')));
        m_requests->setText(m_lines.join(QStringLiteral("\n\n")));
        m_window.show();
        m_window.raise();

        const QString path = qEnvironmentVariable("PRINTER_UTILITY_RECORD_FILE");
        QFile file(path);
        // The path is tested first, so with the variable unset no open is tried.
        if (!path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QJsonObject line{{"pid", qint64(::getpid())}, {"phase", QString::fromLatin1(phase)}, {"fields", fields}};
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
    }

    QWidget m_window;
    // A child of m_window, which deletes it.
    QLabel *m_requests = nullptr;
    // One entry for each launch or reopen, oldest first; nothing is removed from it.
    QStringList m_lines;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Has to come after QApplication, since it holds a QWidget, and as a later local it is also
    // destroyed before the application object.
    Utility utility;
    Application::sharedApplication()->setDelegate(&utility);
    return Application::sharedApplication()->run();
}
