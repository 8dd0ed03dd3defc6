#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <optional>

class QLocalSocket;

namespace platform {

// Length-prefixed frames on a local socket: a 32-bit big-endian length, then that many bytes.
// A frame longer than MaximumFrame is malformed: the stream cannot be trusted past it.
class FrameCodec
{
public:
    static constexpr quint32 MaximumFrame = 16 * 1024 * 1024;

    enum class Result { NeedMore, Frame, Malformed };

    static QByteArray encode(const QByteArray &payload);

    // Incremental reading of what arrives.
    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    Result next(QByteArray *payload);
    bool hasPartialFrame() const { return !m_buffer.isEmpty(); }
    qsizetype bufferedBytes() const { return m_buffer.size(); }

    // Blocking writes and reads on a socket of the calling thread, up to the deadline.
    static bool writeFrame(QLocalSocket &socket, const QByteArray &payload, QDeadlineTimer deadline);
    std::optional<QByteArray> readFrame(QLocalSocket &socket, QDeadlineTimer deadline);

private:
    QByteArray m_buffer;
};

} // namespace platform
