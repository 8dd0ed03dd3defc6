/*
 * Feeds raw bytes to a FrameCodec and checks what next() answers: a frame is a 4-byte big-endian
 * length followed by that many payload bytes.
 */
#include "Platform/FrameCodec.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

QByteArray header(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

} // namespace

// The header's length at the limit and one past it; a frame of exactly the limit is whole.
TEST(FrameCodec, TheLargestFrameIsNeedMoreUntilWholeAndOnePastIsMalformed)
{
    using platform::FrameCodec;
    QByteArray payload;
    // A length past the limit is refused from the header alone, without waiting for payload.
    // Length 0 is already a whole frame, and three header bytes give no length yet.
    const struct
    {
        QByteArray bytes;
        FrameCodec::Result result;
    } cases[] = {
        {header(FrameCodec::MaximumFrame), FrameCodec::Result::NeedMore},
        {header(FrameCodec::MaximumFrame) + "abc", FrameCodec::Result::NeedMore},
        {header(FrameCodec::MaximumFrame + 1), FrameCodec::Result::Malformed},
        {header(0), FrameCodec::Result::Frame},
        {header(1).left(3), FrameCodec::Result::NeedMore},
    };
    for (const auto &c : cases) {
        // A new codec for each case keeps unread bytes of one from joining the next.
        FrameCodec codec;
        codec.append(c.bytes);
        EXPECT_EQ(codec.next(&payload), c.result) << c.bytes.size();
    }
    FrameCodec codec;
    codec.append(header(FrameCodec::MaximumFrame) + QByteArray(FrameCodec::MaximumFrame, 'x'));
    ASSERT_EQ(codec.next(&payload), FrameCodec::Result::Frame);
    EXPECT_EQ(payload.size(), qsizetype(FrameCodec::MaximumFrame));
}
