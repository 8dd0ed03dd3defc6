/*
 * Builds binary property lists for tests, byte by byte. Each add method encodes one object,
 * appends it and returns its index, which arrays and dictionaries take as a reference. data()
 * writes the header, the objects in the order they were added, their offsets and the trailer,
 * naming the last object as the root, so the outermost container has to be added last.
 */
#include "Tests/Platform/BinaryPlist.h"

#include <cstring>

namespace {

QByteArray bigEndian(quint64 value, int width)
{
    QByteArray bytes(width, '\0');
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    return bytes;
}

} // namespace

QByteArray BinaryPlist::marker(int type, quint64 count)
{
    // A count below 15 fits the low half of the byte: an ASCII string of 5 gives 0x55. From 15 on
    // that half is 0xF and the count follows as an 8-byte integer object.
    if (count < 15)
        return QByteArray(1, char((type << 4) | int(count)));
    return QByteArray(1, char((type << 4) | 0xF)) + char(0x13) + bigEndian(count, 8);
}

int BinaryPlist::add(const QByteArray &object)
{
    m_objects.append(object);
    return int(m_objects.size() - 1);
}

int BinaryPlist::addAsciiString(const QByteArray &bytes)
{
    return add(marker(0x5, quint64(bytes.size())) + bytes);
}

int BinaryPlist::addUtf16String(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes += bigEndian(c.unicode(), 2);
    // The count is in UTF-16 units, not bytes.
    return add(marker(0x6, quint64(text.size())) + bytes);
}

int BinaryPlist::addInteger(qint64 value)
{
    return add(QByteArray(1, char(0x13)) + bigEndian(quint64(value), 8));
}

int BinaryPlist::addUInt128(quint64 high, quint64 low)
{
    return add(QByteArray(1, char(0x14)) + bigEndian(high, 8) + bigEndian(low, 8));
}

int BinaryPlist::addDate(double secondsFrom2001)
{
    quint64 bits = 0;
    std::memcpy(&bits, &secondsFrom2001, sizeof bits);
    return add(QByteArray(1, char(0x33)) + bigEndian(bits, 8));
}

int BinaryPlist::addArray(const QList<int> &refs)
{
    QByteArray object = marker(0xA, quint64(refs.size()));
    for (int ref : refs)
        object += bigEndian(quint64(ref), 4);
    return add(object);
}

int BinaryPlist::addDict(const QList<int> &keys, const QList<int> &values)
{
    QByteArray object = marker(0xD, quint64(keys.size()));
    for (int ref : keys)
        object += bigEndian(quint64(ref), 4);
    for (int ref : values)
        object += bigEndian(quint64(ref), 4);
    return add(object);
}

QByteArray BinaryPlist::data() const
{
    QByteArray out = "bplist00";
    QList<quint64> offsets;
    for (const QByteArray &object : m_objects) {
        offsets.append(quint64(out.size()));
        out += object;
    }
    const quint64 table = quint64(out.size());
    for (quint64 offset : offsets)
        out += bigEndian(offset, 8);
    // Offsets are 8 bytes wide and references 4; both must match the widths written above.
    out += QByteArray(6, '\0') + char(8) + char(4);
    out += bigEndian(quint64(m_objects.size()), 8) + bigEndian(quint64(m_objects.size() - 1), 8) + bigEndian(table, 8);
    return out;
}
