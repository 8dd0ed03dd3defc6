/*
 * Splits a byte stream into frames and offers blocking calls on top. Arriving bytes collect in a
 * buffer, from which next() takes one whole frame at a time; readFrame() alternates between that
 * and waiting on the socket until a frame, an error or the deadline comes.
 */
#include "Platform/FrameCodec.h"

#include <QLocalSocket>
#include <QtEndian>

namespace platform {

namespace {

int waitMs(const QDeadlineTimer &deadline)
{
    // Qt takes -1 as no limit, so a finite deadline is kept between 1 ms and one hour; callers
    // loop and test the deadline themselves.
    return deadline.isForever() ? -1 : int(qBound(qint64(1), deadline.remainingTime(), qint64(60 * 60 * 1000)));
}

} // namespace

QByteArray FrameCodec::encode(const QByteArray &payload)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    frame.append(payload);
    return frame;
}

FrameCodec::Result FrameCodec::next(QByteArray *payload)
{
    if (m_buffer.size() < 4)
        return Result::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // Judged from the header alone, before the payload is collected.
    if (length > MaximumFrame)
        return Result::Malformed;
    if (quint64(m_buffer.size()) < 4 + quint64(length))
        return Result::NeedMore;
    *payload = m_buffer.mid(4, length);
    // What remains is the start of the next frame.
    m_buffer.remove(0, 4 + qsizetype(length));
    return Result::Frame;
}

bool FrameCodec::writeFrame(QLocalSocket &socket, const QByteArray &payload, QDeadlineTimer deadline)
{
    if (payload.size() > qsizetype(MaximumFrame) || socket.write(encode(payload)) < 0)
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(waitMs(deadline)) || deadline.hasExpired())
            return socket.bytesToWrite() == 0;
    }
    return true;
}

std::optional<QByteArray> FrameCodec::readFrame(QLocalSocket &socket, QDeadlineTimer deadline)
{
    for (;;) {
        append(socket.readAll());
        QByteArray payload;
        switch (next(&payload)) {
        case Result::Frame:
            return payload;
        case Result::Malformed:
            return std::nullopt;
        case Result::NeedMore:
            break;
        }
        if (deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        // A failed wait ends the read only when no bytes are available; otherwise the loop
        // collects them first.
        if (!socket.waitForReadyRead(waitMs(deadline)) && socket.bytesAvailable() == 0
            && (deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState))
            return std::nullopt;
    }
}

} // namespace platform
