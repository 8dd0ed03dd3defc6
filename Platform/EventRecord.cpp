/*
 * Turns a list of keyed descriptors into one flat descriptor and back. Writing puts the numbers
 * and bytes one after another; reading walks the same layout with a running offset and gives up at
 * the first thing that does not fit. Both directions must keep the same field order and byte
 * order.
 */
#include "Platform/EventRecord.h"

#include <QtEndian>

namespace platform {

namespace {

void appendNumber(QByteArray *bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes->append(reinterpret_cast<const char *>(&big), sizeof big);
}

// Reads a number at *offset and moves past it; false when fewer than four bytes remain.
bool readNumber(const QByteArray &bytes, qsizetype *offset, quint32 *value)
{
    if (bytes.size() - *offset < qsizetype(sizeof(quint32)))
        return false;
    *value = qFromBigEndian<quint32>(bytes.constData() + *offset);
    *offset += sizeof(quint32);
    return true;
}

} // namespace

EventDescriptor EventRecord::descriptorForKeyword(quint32 keyword) const
{
    // A linear search in field order: with duplicate keywords, the later ones are reachable
    // through fields() only.
    for (const auto &[key, descriptor] : m_fields) {
        if (key == keyword)
            return descriptor;
    }
    return {};
}

EventDescriptor EventRecord::toDescriptor() const
{
    QByteArray bytes;
    // The count takes 4 bytes and each field 12 plus its data: a single field with 5 bytes of data
    // gives 4 + 12 + 5 = 21 bytes.
    appendNumber(&bytes, quint32(m_fields.size()));
    for (const auto &[key, descriptor] : m_fields) {
        appendNumber(&bytes, key);
        appendNumber(&bytes, descriptor.descriptorType());
        appendNumber(&bytes, quint32(descriptor.data().size()));
        bytes += descriptor.data();
    }
    return EventDescriptor(typeAERecord, bytes);
}

std::optional<EventRecord> EventRecord::fromDescriptor(const EventDescriptor &descriptor)
{
    const QByteArray bytes = descriptor.data();
    if (descriptor.descriptorType() != typeAERecord || bytes.size() > MaximumSize)
        return std::nullopt;
    qsizetype offset = 0;
    quint32 count = 0;
    if (!readNumber(bytes, &offset, &count) || count > quint32(MaximumFields))
        return std::nullopt;
    EventRecord record;
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        quint32 type = 0;
        quint32 length = 0;
        // The length is compared with what is left after the three numbers, before any bytes are
        // taken. The offset never passes the end, so the difference is not negative.
        if (!readNumber(bytes, &offset, &key) || !readNumber(bytes, &offset, &type)
            || !readNumber(bytes, &offset, &length) || length > quint32(bytes.size() - offset))
            return std::nullopt;
        record.append(key, EventDescriptor(type, bytes.mid(offset, length)));
        offset += length;
    }
    // Bytes left over after the last field make the whole record malformed.
    if (offset != bytes.size())
        return std::nullopt;
    return record;
}

EventDescriptor EventRecord::utf8Descriptor(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return EventDescriptor(typeUTF8Text, bytes);
}

EventDescriptor EventRecord::typeDescriptor(quint32 code)
{
    QByteArray bytes;
    appendNumber(&bytes, code);
    return EventDescriptor(typeType, bytes);
}

} // namespace platform
