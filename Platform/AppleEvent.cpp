/*
 * Builds events and converts them to and from a flat byte form. toBytes() and fromBytes() mirror
 * each other field by field, so a change to one needs the same change in the other. The reader
 * checks each part before using it and gives up at the first mismatch, never returning a partly
 * filled event.
 */
#include "Platform/AppleEvent.h"

#include <QDataStream>
#include <QIODevice>

namespace platform {

namespace {

constexpr quint32 Magic = fourCharCode("VEv1");

} // namespace

AppleEvent::AppleEvent(quint32 eventClass, quint32 eventID)
    : m_class(eventClass)
    , m_id(eventID)
{
}

void AppleEvent::setParameters(const Parameters &parameters)
{
    // Merges into the present parameters: equal keywords are overwritten, others stay.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        m_params.insert(it.key(), it.value());
}

AppleEvent AppleEvent::withEventID(quint32 eventID) const
{
    AppleEvent event = *this;
    event.m_id = eventID;
    return event;
}

// Big-endian: magic, class, ID, return ID, transaction ID, count, then per parameter its keyword,
// type, length and bytes.
QByteArray AppleEvent::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << Magic << m_class << m_id << m_returnID << m_transactionID << quint32(m_params.size());
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        const QByteArray &data = it.value().data();
        out << it.key() << it.value().descriptorType() << quint32(data.size());
        // Raw, because the stream's own operator for byte arrays would add a second length.
        out.writeRawData(data.constData(), int(data.size()));
    }
    return bytes;
}

std::optional<AppleEvent> AppleEvent::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() > MaximumSize)
        return std::nullopt;
    QDataStream in(bytes);
    quint32 magic = 0;
    quint32 count = 0;
    AppleEvent event;
    in >> magic >> event.m_class >> event.m_id >> event.m_returnID >> event.m_transactionID >> count;
    // The count is checked before the loop, so a bad header can't cause a long run of reads.
    if (in.status() != QDataStream::Ok || magic != Magic || count > quint32(MaximumParameters))
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        quint32 keyword = 0;
        quint32 type = 0;
        quint32 length = 0;
        in >> keyword >> type >> length;
        // Checked before the buffer is allocated. With 41 bytes in all, the 24-byte header and one
        // 12-byte parameter head leave 5, so a length of 6 is refused.
        if (in.status() != QDataStream::Ok || length > quint32(bytes.size() - in.device()->pos()))
            return std::nullopt;
        QByteArray data(qsizetype(length), Qt::Uninitialized);
        if (in.readRawData(data.data(), int(length)) != int(length))
            return std::nullopt;
        // A repeated keyword replaces the earlier value.
        event.m_params.insert(keyword, EventDescriptor(type, data));
    }
    if (!in.atEnd())
        return std::nullopt; // trailing bytes: not an event of this form
    return event;
}

} // namespace platform
