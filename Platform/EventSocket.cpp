/*
 * Carries events between programs over a local socket, or to a program being started in a
 * command-line argument. Both ways share encode() and decode(). On the receiving side a
 * FrameServer hands over each frame, which is decoded, acknowledged and then queued for the
 * receiver; on the sending side send() connects, writes one frame and waits for the
 * acknowledgement. That answer says the event was decoded, not that the receiver has handled it.
 */
#include "Platform/EventSocket.h"

#include "Platform/FrameCodec.h"
#include "Platform/FrameServer.h"
#include "Platform/RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

constexpr char ActivateFlag = 0x01;
const QByteArray Accepted = QByteArrayLiteral("\x01");
constexpr QLatin1StringView LaunchArgumentPrefix{"--vanto-launch-event="};

} // namespace

EventSocket::EventSocket(QObject *parent)
    : QObject(parent)
{
}

EventSocket::~EventSocket() = default;

QString EventSocket::socketPath(const QString &bundleIdentifier)
{
    return RuntimeFolder::socketPath(bundleIdentifier, QStringLiteral("events"));
}

bool EventSocket::listen(const QString &bundleIdentifier, Receiver receiver)
{
    // Ends an earlier listen first, so that this object holds one server at a time.
    close();
    m_receiver = std::move(receiver);
    m_server = new FrameServer(
        [this](QLocalSocket *peer, const QByteArray &payload) {
            std::optional<EventDelivery> delivery = decode(payload);
            if (!delivery) {
                peer->abort(); // not an event: the peer is dropped
                return;
            }
            FrameServer::send(peer, Accepted);
            // Handled from the event loop, after the sender has its answer.
            QTimer::singleShot(0, this, [this, delivery = *delivery] {
                // The receiver is looked up when the timer fires. With this object as the timer's
                // context, the call is dropped if the object is destroyed before that.
                if (m_receiver)
                    m_receiver(delivery);
            });
        },
        this);
    if (m_server->listen(socketPath(bundleIdentifier)))
        return true;
    close();
    return false;
}

void EventSocket::close()
{
    delete m_server;
    m_server = nullptr;
}

bool EventSocket::isListening() const
{
    return m_server && m_server->isListening();
}

bool EventSocket::isRunning(const QString &bundleIdentifier)
{
    return FrameServer::answers(socketPath(bundleIdentifier));
}

bool EventSocket::send(const QString &bundleIdentifier, const AppleEvent &event, bool activate, int timeoutMs)
{
    const QString path = socketPath(bundleIdentifier);
    if (path.isEmpty())
        return false;
    // Started before connecting, so that time spent connecting also counts against the write and
    // the read.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    FrameCodec codec;
    // An empty result from readFrame() compares unequal to the accepted byte, so a timeout or a
    // closed connection counts as not taken.
    const bool taken = FrameCodec::writeFrame(socket, encode({event, activate}), deadline)
        && codec.readFrame(socket, deadline) == Accepted;
    socket.abort();
    return taken;
}

QByteArray EventSocket::encode(const EventDelivery &delivery)
{
    return QByteArray(1, delivery.activate ? ActivateFlag : char(0)) + delivery.event.toBytes();
}

std::optional<EventDelivery> EventSocket::decode(const QByteArray &bytes)
{
    // Flag bits other than the known one are refused: 0x00 and 0x01 pass, while 0x03 leaves 0x02
    // after the mask and fails.
    if (bytes.isEmpty() || (bytes.at(0) & ~ActivateFlag) != 0)
        return std::nullopt;
    std::optional<AppleEvent> event = AppleEvent::fromBytes(bytes.mid(1));
    if (!event || event->isNull())
        return std::nullopt;
    return EventDelivery{*event, (bytes.at(0) & ActivateFlag) != 0};
}

QString EventSocket::launchArgument(const EventDelivery &delivery)
{
    // This alphabet has no characters that need quoting in a shell, and no padding.
    return LaunchArgumentPrefix
        + QString::fromLatin1(encode(delivery).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<EventDelivery> EventSocket::launchDelivery(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(LaunchArgumentPrefix))
            continue;
        // The abort option makes a foreign character an error; by default the decoder would skip
        // it.
        const auto decoded = QByteArray::fromBase64Encoding(argument.mid(LaunchArgumentPrefix.size()).toLatin1(),
                                                            QByteArray::Base64UrlEncoding
                                                                | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        // The first argument with the prefix decides, whether or not it decodes; later ones are
        // not looked at.
        return decode(*decoded);
    }
    return std::nullopt;
}

} // namespace platform
