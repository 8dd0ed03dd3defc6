#include "Platform/AppleEvent.h"
#include "Platform/EventSocket.h"

#include <cstdlib>

// Any bytes as the payload of an event frame from a local peer: decoding never faults, and an
// event that decodes encodes back to bytes that decode to the same event.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<platform::EventDelivery> delivery = platform::EventSocket::decode(bytes)) {
        const std::optional<platform::EventDelivery> again =
            platform::EventSocket::decode(platform::EventSocket::encode(*delivery));
        if (!again || again->event.toBytes() != delivery->event.toBytes() || again->activate != delivery->activate)
            std::abort();
    }
    if (const std::optional<platform::AppleEvent> event = platform::AppleEvent::fromBytes(bytes)) {
        const std::optional<platform::AppleEvent> again = platform::AppleEvent::fromBytes(event->toBytes());
        if (!again || again->toBytes() != event->toBytes())
            std::abort();
    }
    return 0;
}
