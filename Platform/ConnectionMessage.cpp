/*
 * Turns a connection message into the bytes of one frame and back. Both directions share a
 * five-byte head of kind and serial, after which the kind decides the layout. The payload carries
 * no length of its own: it is whatever remains of the frame, so decode() must be given exactly one
 * whole frame.
 */
#include "Platform/ConnectionMessage.h"

#include <QtEndian>

namespace platform {

// Call: kind, serial (32-bit), method length (16-bit), UTF-8 method, payload.
// Reply: kind, serial, status, payload. Integers are big-endian.
QByteArray ConnectionMessage::encode() const
{
    QByteArray bytes(5, Qt::Uninitialized);
    bytes[0] = char(kind);
    qToBigEndian(serial, bytes.data() + 1);
    if (kind == Kind::Call) {
        // Cut to 65535 bytes so that the size fits the 16-bit length field.
        const QByteArray name = method.toUtf8().left(0xFFFF);
        QByteArray length(2, Qt::Uninitialized);
        qToBigEndian(quint16(name.size()), length.data());
        bytes += length + name;
    } else {
        bytes += char(status);
    }
    return bytes + payload;
}

std::optional<ConnectionMessage> ConnectionMessage::decode(const QByteArray &bytes)
{
    if (bytes.size() < 5)
        return std::nullopt;
    ConnectionMessage message;
    message.serial = qFromBigEndian<quint32>(bytes.constData() + 1);
    switch (quint8(bytes.at(0))) {
    case quint8(Kind::Call): {
        if (bytes.size() < 7)
            return std::nullopt;
        const quint16 length = qFromBigEndian<quint16>(bytes.constData() + 5);
        // The claimed length is checked before it is used: for the method "ping" the frame needs 7
        // + 4 = 11 bytes, and the payload starts at 11.
        if (bytes.size() < 7 + length)
            return std::nullopt;
        message.kind = Kind::Call;
        message.method = QString::fromUtf8(bytes.mid(7, length));
        message.payload = bytes.mid(7 + length);
        return message;
    }
    case quint8(Kind::Reply): {
        // NoSuchMethod is the highest status, so a larger byte is refused before the cast to
        // Status.
        if (bytes.size() < 6 || quint8(bytes.at(5)) > quint8(Status::NoSuchMethod))
            return std::nullopt;
        message.kind = Kind::Reply;
        message.status = Status(quint8(bytes.at(5)));
        message.payload = bytes.mid(6);
        return message;
    }
    default:
        return std::nullopt;
    }
}

} // namespace platform
