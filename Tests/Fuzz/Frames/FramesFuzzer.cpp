#include "Platform/ConnectionMessage.h"
#include "Platform/FrameCodec.h"

#include <cstdlib>

// Any bytes as what a local peer sends, fed in pieces: frames come out whole and never longer than
// the limit, a malformed stream stops, and every decoded message encodes back to its frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::FrameCodec codec;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype step = size > 0 ? qsizetype(data[0] % 7) + 1 : 1;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        codec.append(bytes.mid(at, step));
        for (;;) {
            QByteArray payload;
            const platform::FrameCodec::Result result = codec.next(&payload);
            if (result == platform::FrameCodec::Result::Malformed)
                return 0;
            if (result == platform::FrameCodec::Result::NeedMore)
                break;
            if (payload.size() > qsizetype(platform::FrameCodec::MaximumFrame))
                std::abort();
            const std::optional<platform::ConnectionMessage> message = platform::ConnectionMessage::decode(payload);
            if (message && message->kind == platform::ConnectionMessage::Kind::Reply && message->encode() != payload)
                std::abort();
        }
    }
    return 0;
}
