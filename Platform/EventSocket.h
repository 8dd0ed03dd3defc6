#pragma once

#include "Platform/AppleEvent.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

class FrameServer;

// An event on its way to a program, and whether the program is to come to the front.
struct EventDelivery
{
    AppleEvent event;
    bool activate = true;
};

// Each program of the suite listens on an event socket named after its bundle identifier, in the
// per-user runtime folder. An event sent there is acknowledged at once and handed to the program's
// receiver from its event loop; a frame that is short, malformed or too large is dropped.
class EventSocket : public QObject
{
public:
    using Receiver = std::function<void(const EventDelivery &delivery)>;

    explicit EventSocket(QObject *parent = nullptr);
    ~EventSocket() override;

    // False when another instance listens already, or the identifier or folder cannot be used.
    bool listen(const QString &bundleIdentifier, Receiver receiver);
    void close();
    bool isListening() const;

    // Empty for an identifier that is not a plain name.
    static QString socketPath(const QString &bundleIdentifier);
    static bool isRunning(const QString &bundleIdentifier);

    // Hands the event to the running program of the identifier; true once it has taken it, false
    // when none runs or it did not take it within the timeout. Usable from any program and thread.
    static bool send(const QString &bundleIdentifier, const AppleEvent &event, bool activate = false,
                     int timeoutMs = 3000);

    // The wire form of a delivery: a flags byte, then the event's bytes.
    static QByteArray encode(const EventDelivery &delivery);
    static std::optional<EventDelivery> decode(const QByteArray &bytes);

    // A program started for an event finds it in one command-line argument.
    static QString launchArgument(const EventDelivery &delivery);
    static std::optional<EventDelivery> launchDelivery(const QStringList &arguments);

private:
    FrameServer *m_server = nullptr;
    Receiver m_receiver;
};

} // namespace platform
