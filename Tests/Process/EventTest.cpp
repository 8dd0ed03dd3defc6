/*
 * Follows an event from its parts to its handler: descriptors, the byte form of an event, dispatch
 * by class and ID, and the local socket that carries events between programs. A delivery is
 * encoded, framed and sent; the listener takes it apart and calls back, and a callback can pass
 * the event on to EventManager. That manager is shared by the whole process, so handlers set by a
 * test are removed again. Socket tests first set up a private runtime folder, where the sockets
 * live, and make the sends that must arrive from another thread, while this one serves the
 * listener.
 */
#include "Tests/TestSupport/EventLoopWait.h"
#include "Platform/AppleEvent.h"
#include "Platform/EventManager.h"
#include "Platform/EventSocket.h"
#include "Platform/FrameCodec.h"
#include "Tests/Process/ProcessFixture.h"
#include "Platform/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr quint32 kUpdateClass = fourCharCode("obEv");
constexpr quint32 kUpdateID = fourCharCode("upDt");

AppleEvent sampleEvent()
{
    AppleEvent event(kCoreEventClass, kAEOpenApplication);
    event.setParamDescriptor(keyAEPropData, EventDescriptor::fromText("LaunchFromVantoMenu"));
    // The length is given because the data starts with a NUL; without it the QByteArray would end
    // there and be empty.
    event.setParamDescriptor(fourCharCode("orbm"), EventDescriptor(fourCharCode("appa"), QByteArray("\0\1\2", 3)));
    return event;
}

} // namespace

TEST(EventDescriptor, CarriesTheLaunchOptionAsUtf8AndOneNul)
{
    const EventDescriptor ascii = EventDescriptor::fromText("LaunchFromVantoMenu");
    EXPECT_EQ(ascii.descriptorType(), typeChar);
    // The text has 19 letters, and the closing NUL makes 20. text() has to drop that byte again.
    EXPECT_EQ(ascii.data().size(), 20);
    EXPECT_EQ(ascii.data().back(), '\0');
    EXPECT_EQ(ascii.text(), "LaunchFromVantoMenu");

    // Two characters of three bytes, a hyphen and one character of two bytes: 4 characters become
    // 9 bytes, or 10 with the NUL, so a length counted in characters would cut the text.
    const QString option = QString::fromUtf8("\xE5\x86\x99\xE7\x9C\x9F-\xC3\xA9");
    const EventDescriptor wide = EventDescriptor::fromText(option);
    EXPECT_EQ(wide.data(), option.toUtf8() + QByteArray(1, '\0'));
    EXPECT_EQ(wide.text(), option);

    EXPECT_TRUE(EventDescriptor().isNull());
    EXPECT_EQ(EventDescriptor().text(), "");
    EXPECT_EQ(fourCharString(typeChar), "TEXT");
}

TEST(AppleEvent, RoundTripsAndRefusesEveryTruncationAndForgery)
{
    const AppleEvent event = sampleEvent();
    const QByteArray bytes = event.toBytes();
    const std::optional<AppleEvent> back = AppleEvent::fromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, event);
    EXPECT_EQ(back->returnID(), kAutoGenerateReturnID);

    // Cuts the event at each possible length, the empty input included, so no field may be read
    // before its bytes are known to be there.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(AppleEvent::fromBytes(bytes.left(n))) << "prefix of " << n << " bytes";
    EXPECT_FALSE(AppleEvent::fromBytes(bytes + "x")) << "trailing bytes";
    QByteArray magic = bytes;
    magic[0] = 'X';
    EXPECT_FALSE(AppleEvent::fromBytes(magic));
    // A parameter claiming more bytes than there are.
    QByteArray longer = bytes;
    // The first parameter's length lies at byte 32 and its data at 36. The claimed 2147483632 plus
    // 36 exceeds the largest signed 32-bit number, so a bounds check that adds in 32 bits would
    // wrap and let it through.
    qToBigEndian(quint32(0x7FFFFFF0), longer.data() + 32);
    EXPECT_FALSE(AppleEvent::fromBytes(longer));
    // A parameter count beyond the limit.
    QByteArray many = bytes;
    // The parameter count lies at byte 20. A change to the layout must move both offsets, or these
    // checks would hit other fields.
    qToBigEndian(quint32(AppleEvent::MaximumParameters + 1), many.data() + 20);
    EXPECT_FALSE(AppleEvent::fromBytes(many));
    // One byte over the size limit.
    EXPECT_FALSE(AppleEvent::fromBytes(QByteArray(AppleEvent::MaximumSize + 1, '\0')));
}

TEST(EventManager, DispatchesByClassAndIDWithTheEventCurrent)
{
    EventManager &manager = EventManager::sharedManager();
    EXPECT_EQ(manager.currentAppleEvent(), nullptr);
    int handled = 0;
    QString seenOption;
    // The handler holds references to this test's locals, so it must be removed before the test
    // returns. An ASSERT in it leaves only the handler, which is why the results are checked again
    // after the dispatch.
    manager.setEventHandler(kUpdateClass, kUpdateID, [&](const AppleEvent &event, AppleEvent *reply) {
        ++handled;
        ASSERT_NE(reply, nullptr);
        ASSERT_NE(manager.currentAppleEvent(), nullptr);
        EXPECT_EQ(*manager.currentAppleEvent(), event);
        seenOption = manager.currentAppleEvent()->paramDescriptor(keyAEPropData).text();
    });
    AppleEvent update(kUpdateClass, kUpdateID);
    update.setParamDescriptor(keyAEPropData, EventDescriptor::fromText("x"));
    // dispatch() calls the handler before it returns, so the counter can be read at once, without
    // running an event loop.
    EXPECT_TRUE(manager.dispatch(update));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(seenOption, "x");
    // The current event is set only for the time of the call; code that runs later must not count
    // on it.
    EXPECT_EQ(manager.currentAppleEvent(), nullptr);

    // The class matches but the ID does not, and both are needed.
    EXPECT_FALSE(manager.dispatch(AppleEvent(kUpdateClass, fourCharCode("othr"))));
    manager.removeEventHandler(kUpdateClass, kUpdateID);
    EXPECT_FALSE(manager.hasEventHandler(kUpdateClass, kUpdateID));
    EXPECT_FALSE(manager.dispatch(update));
    EXPECT_EQ(handled, 1);
}

TEST(EventSocket, TheUpdateEventSentFromOutsideReachesItsHandler)
{
    PrivateRuntime runtime;
    const QString id = "ork.morva.RZ.VantoMenu";
    EventSocket socket;
    ASSERT_TRUE(socket.listen(id, [](const EventDelivery &d) { EventManager::sharedManager().dispatch(d.event); }));
    EXPECT_TRUE(EventSocket::isRunning(id));
    EXPECT_EQ(QFileInfo(EventSocket::socketPath(id)).absolutePath(), runtime.path() + "/morva/events");

    int updates = 0;
    EventManager::sharedManager().setEventHandler(kUpdateClass, kUpdateID, [&](const AppleEvent &, AppleEvent *) {
        ++updates;
    });
    EXPECT_TRUE(onThread([&] { return EventSocket::send(id, AppleEvent(kUpdateClass, kUpdateID)); }));
    // The send and the handler run on different threads, so the loop is run until the count has
    // arrived.
    EXPECT_TRUE(spinUntil([&] { return updates == 1; }));
    EventManager::sharedManager().removeEventHandler(kUpdateClass, kUpdateID);

    // One listener per identifier; another identifier, or none running, is not reached.
    EventSocket second;
    // The first socket is still listening, so a second listener must fail and not take over its
    // path.
    EXPECT_FALSE(second.listen(id, {}));
    EXPECT_FALSE(EventSocket::send("ork.morva.Nobody", AppleEvent(kUpdateClass, kUpdateID), false, 500));
    // As a file name this identifier would lead out of the events folder. It gets an empty path,
    // and the send fails.
    EXPECT_FALSE(EventSocket::send("../escape", AppleEvent(kUpdateClass, kUpdateID), false, 500));
    EXPECT_TRUE(EventSocket::socketPath("../escape").isEmpty());
}

TEST(EventSocket, DropsShortMalformedAndOversizedFramesAndKeepsServing)
{
    PrivateRuntime runtime;
    const QString id = "ork.morva.test.Frames";
    int received = 0;
    EventSocket socket;
    ASSERT_TRUE(socket.listen(id, [&](const EventDelivery &) { ++received; }));
    const QString path = EventSocket::socketPath(id);

    // The delivery is encoded first and the frame put around it, in the order a sender uses.
    const QByteArray valid = FrameCodec::encode(EventSocket::encode({sampleEvent(), false}));
    QByteArray oversized(4, '\0');
    // A frame starts with its length as four big-endian bytes. Here it is one above the limit with
    // just four bytes behind it, so the claimed length alone must be enough to refuse.
    qToBigEndian(quint32(FrameCodec::MaximumFrame + 1), oversized.data());
    const QByteArray cases[] = {
        valid.left(3),                                     // short header, then hang up
        valid.left(valid.size() - 1),                      // short body, then hang up
        oversized + "xxxx",                                // beyond the frame limit
        FrameCodec::encode("not an event"),                // a frame of garbage
        FrameCodec::encode(QByteArray("\x02") + sampleEvent().toBytes()), // unknown flags
        FrameCodec::encode(QByteArray()),                  // an empty frame
    };
    for (const QByteArray &bytes : cases) {
        const QByteArray answer = onThread([&] {
            QLocalSocket client;
            client.connectToServer(path);
            if (!client.waitForConnected(2000))
                return QByteArray("no connect");
            client.write(bytes);
            client.waitForBytesWritten(2000);
            // True for the two cut frames only, where the client itself hangs up. The empty frame
            // is short too, but its zero length is no prefix of the valid one, so it takes the
            // waiting path.
            if (bytes.size() < valid.size() && valid.startsWith(bytes)) {
                client.disconnectFromServer();
                return QByteArray();
            }
            // Malformed input: the server hangs up without taking anything.
            client.waitForReadyRead(1500);
            const QByteArray got = client.readAll();
            return got;
        });
        EXPECT_TRUE(answer.isEmpty()) << bytes.toHex().left(40).toStdString();
    }
    // The condition never holds, so this just runs the event loop for a while and gives a wrongly
    // accepted frame time to be counted.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(received, 0);
    // The same listener must still take a good event after all the bad ones.
    EXPECT_TRUE(onThread([&] { return EventSocket::send(id, sampleEvent()); }));
    EXPECT_TRUE(spinUntil([&] { return received == 1; }));
}

TEST(EventSocket, AStaleSocketMeansNotRunningAndIsReplaced)
{
    PrivateRuntime runtime;
    const QString id = "ork.morva.test.Stale";
    const QByteArray path = EventSocket::socketPath(id).toUtf8();
    // A socket file whose program died: bound, never served.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first, so the path copied in below is followed by a NUL. The path has to be shorter
    // than sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    // Closing a bound socket does not remove its file, which is what makes it stale.
    ASSERT_TRUE(QFileInfo::exists(path));

    // The file's existence is not enough to count as running; somebody has to answer on it.
    EXPECT_FALSE(EventSocket::isRunning(id));
    EXPECT_FALSE(EventSocket::send(id, sampleEvent(), false, 500));
    EventSocket socket;
    EXPECT_TRUE(socket.listen(id, {}));
    EXPECT_TRUE(EventSocket::isRunning(id));
}

TEST(EventSocket, LaunchArgumentCarriesTheDeliveryAndNothingElseReadsAsOne)
{
    // The flag is false here so that the check below can tell a carried value from one that was
    // simply switched on.
    const EventDelivery delivery{sampleEvent(), false};
    const QString argument = EventSocket::launchArgument(delivery);
    const std::optional<EventDelivery> back = EventSocket::launchDelivery({"/path/to/program", argument});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->event, delivery.event);
    EXPECT_FALSE(back->activate);
    EXPECT_FALSE(EventSocket::launchDelivery({"/path/to/program", "-psn_0_1"}));
    // A shortened argument, or one with a character too many, gives no delivery at all and not a
    // partly read one.
    EXPECT_FALSE(EventSocket::launchDelivery({"/p", argument.left(argument.size() - 3)}));
    EXPECT_FALSE(EventSocket::launchDelivery({"/p", argument + "*"}));
}
